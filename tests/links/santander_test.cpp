/*
 * Checks the Santander files from three windows: the current layout, the previous one, and the
 * link, which writes the previous layout with a blank reference. The cases compare file and ledger
 * after a run on the usual period, and look at how each window treats the bank, the debit account
 * and the company's data. Line order differs too: the first two windows list by employee, and the
 * link follows previousLayout.
 */
#include "link_test.h"

namespace qvbc::test {
namespace {

class SantanderFiles : public LinkTest {
protected:
    const std::string fields = "set ENL:ARH_BCA sder.txt\nset ENL:BCO_BCA 07\n";

    // clang-format off
    static Lines previousLayout(const std::string& reference) {
        // The reference fills 80 characters even when blank, so what follows it keeps its place.
        const std::string tail = padded(reference, 80) + "05100";
        return {"1" "Muñoz Peña José Ángel         " "345678901" "1" "000" "0000001500001" "00" + tail + "000071234567",
                "1" "Pérez Ríos Ana                " "000077702" "2" "000" "0000000700000" "00" + tail + "000052999888",
                "1" "Álvarez Gómez María           " "987654321" "2" "000" "0000002000000" "00" + tail + "000043111222"};
    }
    // clang-format on
};

TEST_F(SantanderFiles, CurrentLayoutGoesByOwnBankAndReplacesOnlyItsOwnLedgerRows) {
    // E6's row shares the period and bank 07 with the run and must go, while E4's row of bank 51
    // must stay.
    sql("UPDATE EMP SET CLASE_DOCTO = 'PA' WHERE EMPLEADO = 'E2';"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR) VALUES"
        " ('01', '01', '2026', '03', '01', 'E4', '51', 5), ('01', '01', '2026', '03', '01', 'E6', '07', 6)");

    // The global names bank 51, but the window's own 07 decides who is paid and which rows are
    // replaced.
    const Seen seen = transfer("QVBC0:WINTRANSSDER@F", "global GLO:BCO 51\n" + fields);

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("closed"), Contains("Transferencia SANTANDER"));
    const std::string reference = padded("N", 80);
    // clang-format off
    EXPECT_EQ(file("sder.txt"), crlf({
        "000000071234567" "Muñoz Peña José Ángel " "12345678901      " "0000001500001" "00" + reference + " 1" "1" "0006" "0001" "0",
        "000000043111222" "Álvarez Gómez María   " "00987654321      " "0000002000000" "00" + reference + " 0" "2" "0006" "0001" "0",
        "000000052999888" "Pérez Ríos Ana        " "77702            " "0000000700000" "00" + reference + " 2" "2" "0006" "0001" "0"}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07||1500000.5", "E2|07||2000000.25", "E3|07||700000.4", "E4|51||5"));
}

TEST_F(SantanderFiles, PreviousLayoutTakesAccountsOfNineDigits) {
    // E1's account has eleven digits. E2's has as many but passes, since the two in excess are
    // leading zeros.
    expectRefusal(transfer("QVBC0:WINTRANSSDERANT@F", fields), "E1", "CTABNF", "sder.txt");

    sql("UPDATE EMP SET CTA_BCO = '345678901' WHERE EMPLEADO = 'E1'");
    setParameter("Sntd:Referencia", "Nómina de marzo");
    transfer("QVBC0:WINTRANSSDERANT@F", fields);

    const Lines bySurname = previousLayout("Nómina de marzo");
    // The last two lines are swapped because this window lists E2 before E3.
    EXPECT_EQ(file("sder.txt"), crlf({bySurname[0], bySurname[2], bySurname[1]}));
}

TEST_F(SantanderFiles, LinkWritesNoReferenceAndEntersTheDebitAccount) {
    sql("UPDATE EMP SET CTA_BCO = '345678901' WHERE EMPLEADO = 'E1'; INSERT INTO ENL (ARH_BCA) VALUES ('stored')");

    // The dump comes before anything is typed and shows that the stored file name is not offered.
    const Seen seen = transfer("QVBC0:NEN087@F", "dump\n" + fields + "set ENL:CTA_BCA 4001");

    EXPECT_EQ(seen.value("?ENL:ARH_BCA"), "");
    EXPECT_EQ(seen.value("?LOC:NOMBRE"), "Compañía Andina S.A.");
    EXPECT_EQ(seen.value("?LOC:NIT"), "890123456-7");
    EXPECT_EQ(file("sder.txt"), crlf(previousLayout("")));
    EXPECT_THAT(ledger("EMPLEADO, CUENTA_G, DPTO"),
                ElementsAre("E1|000004001|D1", "E2|000004001|D2", "E3|000004001|D3"));

    // A numeric account is padded to nine digits, as 4001 becomes 000004001, but one with a dash
    // is kept as typed.
    transfer("QVBC0:NEN087@F", fields + "set ENL:CTA_BCA 40-1");
    EXPECT_THAT(ledger("CUENTA_G"), ElementsAre("40-1", "40-1", "40-1"));
}

TEST_F(SantanderFiles, LinkShowsTheCompanyAsStoredAndAStoredBlankAsNone) {
    // A parameter of blanks counts as none, so the company's own name is shown instead.
    setParameter("Sntd:Empresa", "   ");
    setParameter("Sntd:Nit", "900111222");

    const Seen seen = drive("start QVBC0:NEN087@F\ndump");

    EXPECT_EQ(seen.value("?LOC:NOMBRE"), "Compañía Andina S.A.");
    EXPECT_EQ(seen.value("?LOC:NIT"), "900111222");
}

TEST_F(SantanderFiles, ABlankBankIsNotRefusedAndPaysNobody) {
    // No bank is typed. The run still goes through and leaves an empty file, not a missing one.
    EXPECT_THAT(transfer("QVBC0:WINTRANSSDER@F", "set ENL:ARH_BCA sder.txt").messages(),
                ElementsAre("REVISE\tEnlace de Santander  no generado"));
    EXPECT_THAT(transfer("QVBC0:NEN087@F", "set ENL:ARH_BCA sder.txt").messages(),
                ElementsAre("revise\tEnlace de Santander  no generado"));
    EXPECT_EQ(file("sder.txt"), "");
}

}  // namespace
}  // namespace qvbc::test
