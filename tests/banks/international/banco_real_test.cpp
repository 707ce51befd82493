/*
 * Checks a file whose control record carries the total and comes before the details, and the care
 * taken with the ledger when several banks are paid in one period. Expected records are built from
 * pairs of column and text, counted from 1, so a wrong column shows up as a difference in the
 * whole record.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class BancoReal : public InternationalTest {
protected:
    // This window keeps file and bank in fields of its own, not in the GLO ones that other windows
    // share.
    const std::string filledIn = opened("WINBCOREAL") + "set ENL:ARH_CITI real.txt\nset ENL:BCO_CITI 07\n";
};

TEST_F(BancoReal, PutsHeaderAndControlBeforeTheDetails) {
    // The account field holds ten characters, so the stored accounts of eleven are cut first. E2's
    // new amount makes the rounded total 1500001 + 700000 + 2000001 = 4200002, where the exact
    // 4200001.4 would give 4200001.
    sql("UPDATE EMP SET CTA_BCO = SUBSTR(CTA_BCO, 1, 10); UPDATE MLQ SET VALOR = 2000000.5 WHERE EMPLEADO = 'E2'");
    setParameter("BcoR:TipoPago", "NM");
    setParameter("BcoR:CodCia", "17");
    setParameter("BcoR:CtaBco", "400123456");
    const auto detail = [](const char* account, const char* identity, const char* name, const char* value) {
        return record(102, {{1, "2"},
                            {2, account},
                            {12, identity},
                            {28, name},
                            {68, value},
                            {83, zeros(2 + 9)},
                            {94, "100000000"}});
    };

    drive(filledIn + "set LOC:NIT 890123456-7\nset LOC:TPONIT C\nset LOC:F_TRANS 05.03.2026\n" + transfer);

    EXPECT_EQ(file("real.txt"),
              crlf({record(102, {{1, "11720260305"},
                                 {12, zeros(8)},
                                 {20, "C890123456-7"},
                                 {36, "400123456"},
                                 {46, "NM"},
                                 {50, zeros(52)}}),
                    record(102, {{1, "43"}, {7, "4200002"}, {22, zeros(43)}}),
                    detail("1234567890", "C71234567", "Muñoz Peña José Ángel", "000000001500001"),
                    detail("77702", "E52999888", "Pérez Ríos Ana", "000000000700000"),
                    detail("0098765432", "C43111222", "Álvarez Gómez María", "000000002000001")}));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07|400123456|1500000.5", "E2|07|400123456|2000000.5", "E3|07|400123456|700000.4"));
    // The file name typed in the window must not stay behind as a row of the table.
    EXPECT_THAT(query("SELECT ARH_CITI FROM ENL"), IsEmpty());
}

TEST_F(BancoReal, WritesNothingForALongAccountOrForNobody) {
    // E1's account still has eleven characters here, and the refusal comes before any file is
    // made. Below, a run that finds nobody does leave a file, but an empty one.
    EXPECT_THAT(drive(filledIn + transfer).messages(), refusal("E1", "DET:NROCTA"));
    EXPECT_EQ(file("real.txt"), "<missing>");

    EXPECT_THAT(drive(filledIn + "set GLO:MES 04\n" + transfer).messages(),
                ElementsAre("Revise\tEnlace de Banco Real  no generado"));
    EXPECT_EQ(file("real.txt"), "");
}

// Another window left its bank in the globals: that bank's rows of the period are not this run's to replace.
TEST_F(BancoReal, ReplacesOnlyItsOwnBanksLedgerRows) {
    sql("UPDATE EMP SET CTA_BCO = SUBSTR(CTA_BCO, 1, 10)");

    // The first window books E3 and E4 at bank 51 and leaves 51 in the globals. The transfer for
    // bank 07 then runs twice, so doubled rows would show if it did not clear its own.
    drive(opened("BANCOHONDURAS") + "set GLO:BCO 51\n" + transfer + filledIn + transfer + filledIn + transfer);

    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|51|300000", "E3|07|700000.4",
                                      "E4|51|800000"));
}

}  // namespace
}  // namespace qvbc::test
