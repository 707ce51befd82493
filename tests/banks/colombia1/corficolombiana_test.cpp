/*
 * Checks the CORFICOLOMBIANA window on two sides: the semicolon-separated file with its ledger
 * rows, and the trace it writes when debugging is on. Each test first changes the seeded employees
 * with SQL, then runs the transfer, so the expectations depend on both.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Corficolombiana = Colombia1Test;

// The paying bank is 51, so E2's branch, which has no entity code, must fall back on his own bank's code.
TEST_F(Corficolombiana, PaysEveryAccountWithItsOwnBankAndType) {
    // The semicolon separates fields, so one inside a name must not reach the file: it becomes a
    // space and the name splits into "Luis" and "de Jesús". E4 also gets E1's identity number, yet
    // both keep their own line.
    sql("UPDATE EMP SET DOCTO_IDENT = '71234567', NOMBRE = 'Luis  de;Jesús' WHERE EMPLEADO = 'E4'");

    EXPECT_THAT(transfer("CORFICOLOMBIANA", "set GLO:BCO 51\npress ?Button6\nchoose 05.04.2026\n").messages(),
                IsEmpty());

    EXPECT_EQ(file("c/Panama.txt"),
              crlf({"GE;1500000;05/04/2026;C;71234567;José;Ángel;Muñoz;Peña;;;070;CH;12345678901",
                    "GE;2000000;05/04/2026;C;43111222;María;;Álvarez;Gómez;;;560;CC;00987654321",
                    "GE;300000;05/04/2026;C;1020304050;Ana;;Pérez;Ríos;;;510;CH;55501",
                    "GE;700000;05/04/2026;C;1020304050;Ana;;Pérez;Ríos;;;070;CC;77702",
                    "GE;800000;05/04/2026;C;71234567;Luis;de Jesús;Quintero;;;;510;CH;66601"}));
    // The chosen date goes to the file alone; the ledger's date stays blank.
    EXPECT_THAT(payingSide(), ElementsAre("E1|51|||1500000.5|", "E2|51|||2000000.25|", "E3|51|||300000|",
                                          "E3|51|||700000.4|", "E4|51|||800000|"));
}

// E5's form needs no bank (FPF:Req_Banco N), so he is scanned but gets no net line.
TEST_F(Corficolombiana, TracesScanAndLedger) {
    setParameter("Corfi:Debug", "1");
    sql("DELETE FROM EMP WHERE EMPLEADO NOT IN ('E1', 'E5')");
    transfer("CORFICOLOMBIANA", "set GLO:BCO 07\n");
    EXPECT_THAT(
        traced(),
        ElementsAre(
            "*****EMPLEADO E1 EMP:FORMAPAGO T FPF:MULTIPLESCTAS 0 FPF:Req_Banco S EMP:Banco 07 GLO:BCO 07 glo:slcEmp 0",
            "*****EMPLEADO E1 VlrNet$ 1500000.5",
            "*****EMPLEADO E5 EMP:FORMAPAGO E FPF:MULTIPLESCTAS 0 FPF:Req_Banco N EMP:Banco 07 GLO:BCO 07 glo:slcEmp 0",
            "RECORDS(QEMPT)  1", " GRABANDO CHQT EMPLEADO E1 LOC:VALOR 1500000.5"));
}

}  // namespace
}  // namespace qvbc::test
