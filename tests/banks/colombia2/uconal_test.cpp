/*
 * Checks a file that starts with a control line of date, count and total, followed by one detail
 * for each payment. The tests follow that line through a new file, a file kept from an earlier run
 * and a run that pays nobody. They also cover the refusals, which must leave both file and ledger
 * as they were.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Uconal : public Colombia2Test {
protected:
    Uconal() : Colombia2Test("RXBC0:WINUCONAL@F") {
        sql("UPDATE BCO SET CDGACH = '51' WHERE BANCO = '07'");
        setParameter("Uco:bco", "07");
    }

    static std::string detail(const std::string& account, const std::string& date, const std::string& units) {
        return padded(account, 15) + date + "D" + units + "00" + zeros(28) + "000051";
    }

    // With BORRA N the run adds to the file that is already there instead of starting a new one.
    const std::string kept = "set GLO:OUPUT u.txt\nset GLO:BORRA N\n";
};

TEST_F(Uconal, NamesItsFileAndRoundsEachNetOnce) {
    setParameter("Uco:archivo", "c:\\");
    sql("UPDATE MLQ SET VALOR = 100000.5 WHERE EMPLEADO = 'E1' AND NATURALEZA = '2'");

    EXPECT_THAT(transfer("").messages(), IsEmpty());

    // The name is made of the date, 260314, and the bank's code, 51. The control line reads
    // 20260314, 0003 payments, 0004200000 units and 00.
    EXPECT_EQ(file("c/CO260314.51"),
              crlf({"202603140003000420000000", detail("12345678901", "20260314", "0001500000"),
                    detail("77702", "20260314", "0000700000"), detail("00987654321", "20260314", "0002000000")}));
    // Unlike the other transfers, this one books the rounded amounts: E3 has 700000, not 700000.4.
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000", "E2|07|2000000", "E3|07|700000"));
}

TEST_F(Uconal, TheNetIsRoundedBeforeItIsSplit) {
    // Half of 101 rounds up; half of 100.60 would not.
    sql("UPDATE MLQ SET VALOR = 100.6 WHERE EMPLEADO = 'E3'; UPDATE EMPT SET TIPOVLR = 'P', VALOR = 50");

    transfer("");

    EXPECT_THAT(ledger(), Contains("E3|07|51"));
}

TEST_F(Uconal, AKeptFilesControlLineCoversAllOfIt) {
    const std::string earlier = detail("1", "20260227", "0000000500");
    writeFile("u.txt", crlf({"202602270001000000050000", earlier}));
    // Without F_PROCESO the control line takes the last day of the period, 31 March for period 02
    // and 15 March in the run after it.
    sql("UPDATE CPR SET F_PROCESO = NULL");

    transfer("set GLO:PRD 02\n" + kept);
    const std::string grown = crlf({earlier, detail("12345678901", "20260227", "0000100000")});
    // The earlier 500 and the new 100000 make 100500, in 2 details.
    EXPECT_EQ(file("u.txt"), "202603310002000010050000\r\n" + grown);

    sql("UPDATE MLQ SET ESTADO = 'C'");
    // Nobody is paid, yet the control line is written anew with the run's date; count and total
    // stay.
    EXPECT_THAT(transfer(kept).messages(), ElementsAre("Revise\tEnlace del Banco UCONAL no generado"));
    EXPECT_EQ(file("u.txt"), "202603150002000010050000\r\n" + grown);
}

TEST_F(Uconal, RefusesAnAchCodeOrAnAccountThatDoesNotFit) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UPDATE BCO SET CDGACH = '5600078' WHERE BANCO = '07'", "RDT:CDGACH"},
        {"UPDATE BCO SET CDGACH = '5-1' WHERE BANCO = '07'", "RDT:CDGACH"},
        // The bank's code as it should be, and an account one character too long.
        {"UPDATE BCO SET CDGACH = '51' WHERE BANCO = '07';"
         "UPDATE EMP SET CTA_BCO = '1234567890123456' WHERE EMPLEADO = 'E1'",
         "RDT:NROCTA"},
    };
    // The changes pile up in one database, so the last case has to restore the code before it can
    // reach the account check.
    for (const auto& [change, field] : cases) {
        SCOPED_TRACE(change);
        sql(change);
        expectRefused(transfer("set GLO:OUPUT u.txt\n"), field, "u.txt");
    }
}

TEST_F(Uconal, KeepsOnlyAFileOfItsOwn) {
    writeFile("u.txt", "otra cosa\r\n");
    EXPECT_THAT(transfer(kept).messages(), ElementsAre(HasSubstr("registro de control")));
    EXPECT_EQ(file("u.txt"), "otra cosa\r\n");
    EXPECT_THAT(ledger(), IsEmpty());

    // An empty file holds nothing foreign, so it is accepted and gets a control line of zeros.
    writeFile("u.txt", "");
    sql("UPDATE MLQ SET ESTADO = 'C'");
    transfer(kept);
    EXPECT_EQ(file("u.txt"), "202603140000000000000000\r\n");
}

}  // namespace
}  // namespace qvbc::test
