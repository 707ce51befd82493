/*
 * Checks the two Davivienda layouts: the platform file, with one line per employee, and the modem
 * file, which frames its deposits between a header and a trailer. Each case types its fields over
 * a common set, presses the transfer button and compares the file, the ledger and, for the modem,
 * the dates stored in ENL. The last case starts generators directly, without the window that would
 * give them a file name.
 */
#include "link_test.h"

namespace qvbc::test {
namespace {

class DaviviendaLinks : public LinkTest {
protected:
    const std::string platform = "set ENL:ARH_DVV_PLT dvv.txt\nset ENL:BCO_DVV_PLT 07\nset ENL:NROSMN 5\n";
    const std::string modem =
        "set ENL:ARH_DAVI dvv.txt\nset ENL:BCO_DAVI 07\nset ENL:CTA_DAVI 400123456\nset ENL:FCH_PAG 07.03.2026\n";
};

// For E1 the dash is dropped between office 1234 and number 567890123. Earnings, deductions and
// net are each rounded to whole units: 1600001 - 100000 = 1500001.
TEST_F(DaviviendaLinks, PlatformDropsTheAccountsSeparatorAndCarriesEarningsAndDeductions) {
    sql("UPDATE EMP SET CTA_BCO = '1234-567890123' WHERE EMPLEADO = 'E1'");

    EXPECT_THAT(transfer("QVBC0:NEN0851@F", platform + "set ENL:FCH_PAG 07.03.2026").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("dvv.txt"), crlf({
        "07" "1234" "567890123 " "71234567   " "0001600001" "0000100000" "0001500001" "5 " "260307" "Muñoz Peña              " "José Ángel      ",
        "07" "7770" "          " "52999888   " "0001000000" "0000000000" "0000700000" "5 " "260307" "Pérez Ríos              " "Ana             ",
        "07" "0098" "654321    " "43111222   " "0002000000" "0000000000" "0002000000" "5 " "260307" "Álvarez Gómez           " "María           "}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|700000.4"));
}

TEST_F(DaviviendaLinks, PlatformRefusesAnAccountOrABankThatGoesOnPastItsFields) {
    // Eleven digits follow the dash, one more than the number field holds.
    sql("UPDATE EMP SET CTA_BCO = '1234-56789012345' WHERE EMPLEADO = 'E1'");
    expectRefusal(transfer("QVBC0:NEN0851@F", platform), "E1", "DVI:CTACTE", "dvv.txt");

    // Its first two characters would be another bank's code. The bank is the company's, whoever is paid there.
    sql("UPDATE EMP SET CTA_BCO = '12345678901', BANCO = '0710' WHERE EMPLEADO = 'E1';"
        "INSERT INTO BCO (BANCO, DESCRIPCION) VALUES ('0710', 'Banco de cuatro')");
    // The pick replaces the 07 that `platform` typed, because fields are applied in order.
    const Seen seen = transfer("QVBC0:NEN0851@F", platform + "lookup ENL:BCO_DVV_PLT\npick 0710");
    EXPECT_THAT(seen.messages(),
                ElementsAre(testing::AllOf(HasSubstr("DVI:CDGBCO (Banco)"), Not(HasSubstr("E1")))));
    EXPECT_EQ(file("dvv.txt"), "<missing>");
}

TEST_F(DaviviendaLinks, ModemFramesTheDepositsAndStoresOnlyItsDates) {
    sql("INSERT INTO ENL (ARH_DAVI, FCH_APL) VALUES ('stored.txt', '20250101')");

    // The typed file name differs from the stored one to show that only the dates reach ENL. The
    // 4001 in each line and in the ledger is the start of the debit account.
    transfer("QVBC0:NEN0852@F", modem + "set ENL:FCH_APL 09.03.2026\nset GLO:NRO_ENV 7");

    // clang-format off
    EXPECT_EQ(file("dvv.txt"), crlf({
        "02" " " "260307" "000000000000" "4001" "0001" "00004200001" "00" "0003" "00004200001" "00" + blanks(21),
        "34" " " "260307" "012345678901" "4001" "0001" "0000000000000" "00001500001" "00" "06" "0001" "260309" "0000071234567",
        "34" " " "260307" "000000077702" "4001" "0002" "0000000000000" "00000700000" "00" "06" "0002" "260309" "0000052999888",
        "34" " " "260307" "000987654321" "4001" "0003" "0000000000000" "00002000000" "00" "06" "0003" "260309" "0000043111222",
        "55" " " "260307" "000400123456" "4001" "0007" "0000000000000" "00004200001" "00" "06" "0001" "260309" "0008901234567"}));
    // clang-format on
    EXPECT_THAT(ledger("BANCO_G, SUCURSAL_G, CUENTA_G"), testing::Each("07|4001|000400123456"));
    EXPECT_THAT(query("SELECT ARH_DAVI, FCH_PAG, FCH_APL FROM ENL"), ElementsAre("stored.txt|20260307|20260309"));

    // `modem` types no application date. The stored one must survive, so a run that generates
    // nothing may not save the window's dates.
    EXPECT_THAT(transfer("QVBC0:NEN0852@F", modem + "set GLO:MES 04").messages(),
                ElementsAre("\tEnlace de Davivienda no generado"));
    EXPECT_THAT(query("SELECT FCH_APL FROM ENL"), ElementsAre("20260309"));
}

TEST_F(DaviviendaLinks, ModemNeedsNeitherALinkRowNorAnApplicationDate) {
    EXPECT_THAT(transfer("QVBC0:NEN0852@F", modem).messages(), IsEmpty());

    // Without an application date, its six digits are zeros.
    EXPECT_THAT(file("dvv.txt"), testing::EndsWith("060001" + zeros(6) + "0008901234567\r\n"));
    // The dates are written only to an existing link row; none is added for them.
    EXPECT_THAT(query("SELECT FCH_PAG FROM ENL"), IsEmpty());
}

TEST_F(DaviviendaLinks, AGeneratorStartedWithoutItsWindowHasNoFileToWrite) {
    // Each name must end in a single message about the file.
    for (const std::string name : {"OGENDAVI", "OGENDVPL", "OGENCAVI", "OGENLINBIC"}) {
        EXPECT_THAT(drive("start QVBC0:" + name + "@F").messages(), ElementsAre(HasSubstr("archivo"))) << name;
    }
}

}  // namespace
}  // namespace qvbc::test
