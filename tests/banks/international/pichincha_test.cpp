/*
 * Drives the WINPICHINCHA window and reads back Davi.txt, where details begin with 1 and a closing
 * control record with 9, together with the ledger rows. The fixture's filledIn picks the account
 * and types the description, and later script lines override what it set. The file carries rounded
 * amounts, the ledger the exact ones.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class Pichincha : public InternationalTest {
protected:
    const std::string filledIn =
        opened("WINPICHINCHA") + lookUpBank("ENL:BCO_DVV_PLT") + "set LOC:DESCRIPCION Nómina\n";

    // The count takes 9 digits and the total 13: 000000003 and 0000004200001 are three payments of
    // 1500001, 700000 and 2000000.
    static std::string control(const std::string& countAndTotal, const char* date) {
        return record(168, {{1, "9" + countAndTotal},
                            {24, "00"},
                            {26, "00000008901234567"},
                            {43, date},
                            {51, zeros(9)},
                            {60, "400123456"}});
    }
};

TEST_F(Pichincha, EndsItsDetailsWithAControlRecordOfTheChosenDate) {
    sql("UPDATE EMP SET EMAIL = 'jose@andina.co' WHERE EMPLEADO = 'E1'");
    const auto detail = [](const char* name, const char* identity, const char* value, const char* account,
                           const char* mail = "") {
        return record(168, {{1, "1"},
                            {2, name},
                            {32, identity},
                            {49, value},
                            {62, "00Nómina"},
                            {94, "060"},
                            {97, account},
                            {119, mail}});
    };

    // The second lookup is closed without a pick, so the account chosen in filledIn must survive
    // into the control record and the ledger.
    const Seen seen = drive(filledIn + "lookup ENL:BCO_DVV_PLT\nclose\nset LOC:FECHA 20.03.2026\n" + transfer);

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_EQ(file("Davi.txt"),
              crlf({detail("Muñoz Peña José Ángel", "00000000071234567", "0000001500001", "CA12345678901",
                           "jose@andina.co"),
                    detail("Pérez Ríos Ana", "00000000052999888", "0000000700000", "CC77702"),
                    detail("Álvarez Gómez María", "00000000043111222", "0000002000000", "CC00987654321"),
                    control("0000000030000004200001", "20260320")}));
    EXPECT_EQ(ledger(), exactLedger);
    EXPECT_THAT(ledger("SUCURSAL_G, CUENTA_G"), testing::Each("01|400123456"));
}

TEST_F(Pichincha, CanPayEveryBankByItsBranchsCode) {
    drive(filledIn + "set LOC:CTLBCOEMP 0\nset LOC:SUC_ACH 1\n" + transfer);

    Lines banks;
    for (const std::string& line : split(file("Davi.txt"), '\n')) {
        // The control record begins with 9 and has no bank at 94, so it is left out.
        if (line.starts_with('1')) banks.push_back(slice(line, 94, 96));
    }
    EXPECT_THAT(banks, ElementsAre("070", "510", "070", "510", "000"));
}

TEST_F(Pichincha, AnEmptyRunStillWritesItsControlRecord) {
    // Month 04 has nobody to pay, and with LOC:FECHA emptied the control record is dated 20260316.
    EXPECT_THAT(drive(filledIn + "set GLO:MES 04\nset LOC:FECHA\n" + transfer).messages(),
                ElementsAre("\tEnlace del Davivienda no generado"));
    EXPECT_EQ(file("Davi.txt"), crlf({control(zeros(9 + 13), "20260316")}));
}

// Another window left its bank in the globals: that bank's rows of the period are not this run's to replace.
TEST_F(Pichincha, ReplacesOnlyItsOwnBanksLedgerRows) {
    // One script, so the globals carry over from window to window. The repeated transfer must
    // replace the rows at 07, not double them.
    drive(opened("BANCOHONDURAS") + "set GLO:BCO 51\n" + transfer + filledIn + transfer + filledIn + transfer);

    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|51|300000", "E3|07|700000.4",
                                      "E4|51|800000"));
}

}  // namespace
}  // namespace qvbc::test
