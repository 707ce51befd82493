/*
 * Covers the Colmena export, whose lines hold an account of thirteen columns, an amount in whole
 * units and two zeros. The bank is typed straight into its global field, and no company account is
 * needed. Runs are compared through the file, the exact ledger amounts and the captions of the
 * messages.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Colmena : public Colombia2Test {
protected:
    Colmena() : Colombia2Test("RXBC0:COLMENA@F") {}

    const std::string bank = "set GLO:BCO 07\n";
};

TEST_F(Colmena, WritesByOwnBankAndIgnoresTheHiddenEmployeeCheck) {
    // The check is ticked while its selection is active and then hidden by "No Aplica". It must
    // not narrow the run, so all three employees are still paid.
    const Seen seen =
        transfer(bank + "set GLO:TPSELECCION Empleado\nset GLO:SLCEMP 1\nset GLO:TPSELECCION No Aplica\ndump\n");

    EXPECT_EQ(seen.state("?GLO:SLCEMP"), "hidden");
    EXPECT_THAT(seen.messages(), IsEmpty());
    // clang-format off
    EXPECT_EQ(file("a/Pagos.Dat"), crlf({
        "12345678901  " "001500001" "00",
        "00987654321  " "002000000" "00",
        "77702        " "000700000" "00"}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
}

TEST_F(Colmena, AnAccountThatFillsItsFieldMayEndInATab) {
    sql("UPDATE EMP SET CTA_BCO = '1234567890123\t' WHERE EMPLEADO = 'E1'");
    EXPECT_THAT(transfer(bank).messages(), IsEmpty());
    EXPECT_THAT(file("a/Pagos.Dat"), testing::StartsWith("1234567890123"
                                                         "001500001"
                                                         "00\r\n"));
}

TEST_F(Colmena, AClassifiedRunReplacesOnlyTheRowsWithinItsFilter) {
    transfer(bank);
    // Marks the rows of the first run with 1. Only E2, in department D2, regains its amount, which
    // shows that the filtered run left the others alone.
    sql("UPDATE CHQT SET VALOR = 1");
    sql("INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Depto', 'D2')");
    drive(open + bank + "set GLO:TPSELECCION Clasificado\n" + press +
          "pick Depto\nset QCL:CNS 1\nset QCL:DESDE D2\npress Aceptar\npress Continuar con Informe");

    EXPECT_EQ(file("a/Pagos.Dat"), "00987654321  00200000000\r\n");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1", "E2|07|2000000.25", "E3|07|1"));
}

TEST_F(Colmena, HasItsOwnCaptions) {
    EXPECT_THAT(transfer(press + bank + emptyMonth).messages(),
                ElementsAre("Atencion" + incomplete, "Revise\tEnlace de Colmena no generado"));
    sql("DELETE FROM MLQ");
    EXPECT_THAT(transfer(bank).messages(), ElementsAre("Atencion\tNO EXISTE MOVIMIENTO LIQUIDADO"));
}

}  // namespace
}  // namespace qvbc::test
