/*
 * Drives the TARJETAEFEC transfer through scripted window steps and compares what it leaves: the
 * text file, the ledger rows and the trace. The fixture stores the operation type before the
 * window opens. The database changes of a test come before its transfer, because the run reads
 * them.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

class TarjetaEfectiva : public Colombia1Test {
protected:
    TarjetaEfectiva() { setParameter("Efect:TIPO_OPER", "2"); }
};

TEST_F(TarjetaEfectiva, WritesWholeUnitsAndWarnsOfAClassOfDocumentWithoutCode) {
    // Class C gets the code '35', of which the file shows only "3". Class E stays without one, so
    // E3 is written with "1" and two warnings are traced. The file rounds 1500000.5 to 1500001,
    // while the ledger keeps the fraction.
    sql("INSERT INTO DCT (CLASE_DOCTO, CLASE_ALT2) VALUES ('C', '35'); UPDATE EMP SET BANCO = '07' WHERE EMPLEADO = 'E3'");

    EXPECT_THAT(transfer("TARJETAEFEC", pickAccount("LOC:BCO")).messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("c/FiduciariaEfect.txt"), crlf({
        "3" "000000071234567" "2" "000000001500001",
        "1" "000001020304050" "2" "000000000700000",
        "3" "000000043111222" "2" "000000002000000"}));
    // clang-format on
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|01|400123456|1500000.5|", "E2|07|01|400123456|2000000.25|",
                                          "E3|07|01|400123456|700000.4|"));
    EXPECT_THAT(traced(), ElementsAre(" Para el Empleado E3 Revise la Clase de documento E Codigo Alterno 2 ",
                                      " Para el Empleado E3 Se asume 1-Cedula para todos "));
}

// E3 has an account at bank 07, but his own bank is another.
TEST_F(TarjetaEfectiva, ATypedBankIsTheLedgersAndTheOnlyOneCleared) {
    // E4's row at bank 51 must outlive a run whose global and picked bank were 51 before 07 was
    // typed.
    sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR) VALUES ('01', '01', '2026', '03', '01', 'E4', '51', 1)");
    transfer("TARJETAEFEC", "global GLO:BCO 51\nlookup LOC:BCO\npick 51\nset LOC:BCO 07\n");
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|||1500000.5|", "E2|07|||2000000.25|", "E4|51|||1|"));
}

TEST_F(TarjetaEfectiva, FiltersByBranchAndTraces) {
    // E1 belongs to branch 01, so only E2 is paid.
    transfer("TARJETAEFEC", "set LOC:BCO 07\nset LOC:FILSUC 1\nset LOC:SUCURSAL 02\nset LOC:DEBUG 1\n");
    EXPECT_THAT(ledger(), ElementsAre("E2|07|2000000.25"));
    EXPECT_THAT(
        traced(),
        testing::IsSupersetOf(
            {"*****EMPLEADO E1           EMP:FORMAPAGO T FPF:MULTIPLESCTAS 0 LOC:CTLBCOEMP 0 LOC:FILSUC 1 EMP:BANCO 07 BANCO 07 EMP:SUCURSAL 01 SUCURSAL 02",
             " EMPLEADO E2           VlrNet$ 2000000.25", " ******RECORDS(QEMPT) 1",
             "*****EMPLEADO E2 LOC:FILTSUC 0 QEMPt:BANCO 07 BANCO 07 QEMPt:SUCURSAL 02 SUCURSAL 02 QEMPt:CTA_BCO 00987654321 CUENTA "}));
}

}  // namespace
}  // namespace qvbc::test
