/*
 * Covers two windows, ESPECIAL and ESPECIAL2, that write different layouts to the same path. The
 * first writes comma-separated lines with whole amounts, the second a header and plain decimal
 * amounts between bars. The tests compare the file with the ledger, and also cover blank dates, a
 * run without payments and the trace.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Especial = Colombia1Test;

const std::string output = "c/Especial.txt";

// Amounts are rounded here, not cut: 1500000.5 becomes 1500001 and 700000.4 becomes 700000. The
// ledger keeps the exact values.
TEST_F(Especial, WritesWholeUnitsBetweenCommas) {
    const std::string fields = "set GLO:BCO 07\nset LOC:NIT 890123456\n";
    EXPECT_THAT(transfer("ESPECIAL", fields).messages(),
                ElementsAre("Proceso Terminado\tEnlace Coogranada generado con 3 Registros"));

    EXPECT_EQ(file(output), crlf({"000000890123456,000000071234567,001500001,2026-03-16",
                                  "000000890123456,000001020304050,000700000,2026-03-16",
                                  "000000890123456,000000043111222,002000000,2026-03-16"}));
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|||1500000.5|20260316", "E2|07|||2000000.25|20260316",
                                          "E3|07|||700000.4|20260316"));

    // This line follows `fields`, so it clears the date the window would otherwise use.
    transfer("ESPECIAL", fields + "set LOC:FECHA_PAG\n");
    EXPECT_THAT(file(output), testing::EndsWith(",0000-00-00\r\n"));
}

// The header holds the count and the exact sum: 1500000.5 + 700000.4 + 2000000.25 = 4200001.15.
// Its date, 20260315, differs from the ledger's 20260316.
TEST_F(Especial, TheSecondLayoutHeadsPlainAmountsWithThePeriodsLastDay) {
    EXPECT_THAT(transfer("ESPECIAL2", "set GLO:BCO 07\n").messages(),
                ElementsAre("Proceso Terminado\tEnlace Especial generado con 3 Registros"));

    EXPECT_EQ(file(output), crlf({"01|2|3|4200001.15|20260315", "02|71234567|1500000.5", "02|1020304050|700000.4",
                                  "02|43111222|2000000.25"}));
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|||1500000.5|20260316", "E2|07|||2000000.25|20260316",
                                          "E3|07|||700000.4|20260316"));
}

// The file is written although nobody is paid, and the cleared LOC:F_APLIC gives a date of eight
// zeros.
TEST_F(Especial, TheSecondLayoutWritesItsHeaderWhenAllAccountsAreAtOtherBanks) {
    leaveOnlyAnotherBank();
    EXPECT_THAT(transfer("ESPECIAL2", "set GLO:BCO 07\nset LOC:F_APLIC\n").messages(),
                ElementsAre("revise\tEnlace Especial no generado"));
    EXPECT_EQ(file(output), "01|2|0|0|00000000\r\n");
}

// Two records are counted for E3, but only his account at bank 07 is written.
TEST_F(Especial, TheSecondLayoutStopsAtEachLineThatItTraces) {
    setParameter("BcoEsp:Debug", "1");
    sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E3'");
    const Lines lines{" RECORDS(QEMPT) 2", " QEMPT:EMPLEADO E3 EMP:EMPLEADO E3 DOCTO_IDENT 1020304050",
                      " GRABA EMP:DOCTO_IDENT 1020304050 VlrNet$ 700000.4"};
    EXPECT_EQ(transfer("ESPECIAL2", "set GLO:BCO 07\n").lines("stop"), lines);
    EXPECT_EQ(traced(), lines);
}

}  // namespace
}  // namespace qvbc::test
