// What every generator gets from the shared window and run, seen through Cootrafa's.
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class EveryTransfer : public PayrollTest {
protected:
    const std::string filledIn = "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n";
    const std::string transfer = "press Realiza Transferencia\n";
    // From the transfer button to the end of the selection window: area A2, which has E2.
    const std::string onlyAreaA2 =
        "set GLO:CLASIFICA Area\nset GLO:DESDE A2\npress Definir Transferencia\npress Todos\n";

    EveryTransfer() { sql("INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A2')"); }
};

TEST_F(EveryTransfer, ChecksItsFieldsAndStaysOpen) {
    sql("DELETE FROM MLQ");
    const Seen seen = drive("start RXBC0:COOTRAFA@F\n" + choosePeriod + transfer + "set GLO:BCO 07\n" + transfer);

    EXPECT_THAT(seen.messages(),
                ElementsAre("\tDiligencie Campos de la Pantalla", "\tNO EXISTE MOVIMIENTO LIQUIDADO"));
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
}

TEST_F(EveryTransfer, ReplacesOnlyItsOwnBanksRowsAndAppendsWhenAsked) {
    drive(filledIn + "set GLO:BCO 51\nset GLO:BORRA N\n" + transfer);
    drive(filledIn + "set GLO:BORRA N\n" + transfer + filledIn + "set GLO:BORRA N\n" + transfer);

    EXPECT_EQ(file("a/Cootrafa.txt").size(), (2 + 3 + 3) * 32);
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CTA_BCO, DPTO"),
                ElementsAre("E1|07|12345678901|D1", "E2|07|00987654321|D2", "E3|51|55501|D3", "E3|07|77702|D3",
                            "E4|51|66601|D1"));
}

TEST_F(EveryTransfer, AChoiceLimitsItsOwnRunAndNoLaterOne) {
    const std::string chosen = filledIn + "set GLO:SLCEMP 1\n" + transfer + onlyAreaA2 + "press Aceptar\n";
    drive(filledIn + transfer + chosen);
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 32);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));

    drive(chosen + filledIn + transfer);
    EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
}

TEST_F(EveryTransfer, ACancelledChoicePaysNobody) {
    const Seen seen = drive(filledIn + "set GLO:SLCEMP 1\n" + transfer + "press Salir\ndump");

    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tNo Selecciono Empleado"));
    EXPECT_EQ(seen.value("?GLO:SLCEMP"), "0");
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
}

TEST_F(EveryTransfer, ACancelledLookupChangesNoField) {
    const Seen seen = drive(
        filledIn + "set GLO:MES 09\nset GLO:CLASE_NOM 77\nlookup GLO:ANO\nclose\nlookup GLO:TIPO_NOM\nclose\ndump");

    EXPECT_EQ(seen.value("?GLO:MES"), "09");
    EXPECT_EQ(seen.value("?GLO:CLASE_NOM"), "77");
}

TEST_F(EveryTransfer, UsesWhatItsOwnWindowShows) {
    // The extraction window blanks the shared payroll and period as it opens.
    drive(filledIn + "start QVBC0:WINEXTCHQT@F\npress Salir\n" + transfer);

    EXPECT_THAT(ledger("EMPLEADO, ANO, MES"), ElementsAre("E1|2026|03", "E2|2026|03", "E3|2026|03"));
}

TEST_F(EveryTransfer, OtherProceduresWaitFromItsButtonToItsEnd) {
    const Seen seen = drive(filledIn + "set GLO:SLCEMP 1\n" + transfer + "start QVBC0:WINEXTCHQT@F\n" + onlyAreaA2 +
                            "press Aceptar\n");

    EXPECT_THAT(seen.output, HasSubstr("closed\tTransferencia Cootrafa\nwindow\tGenerar Pagos\n"));
    EXPECT_THAT(ledger("EMPLEADO, ANO"), ElementsAre("E2|2026"));
}

TEST_F(EveryTransfer, WritesUnderTheWholeOfALongName) {
    const std::string name = std::string(70, 'n') + ".txt";
    setParameter("Bctfa:ouput", name);
    drive(filledIn + transfer);

    EXPECT_EQ(file(name).size(), 3 * 32);
}

// A priority left empty is 0 on either engine, as an amount left empty: E3's share of all that is left goes first.
TEST_F(EveryTransfer, AnAccountWhosePriorityIsEmptyIsSplitAsOneOfZero) {
    Lines empty = {"0", "NULL"};
    if (!onServer()) empty.insert(empty.end(), {"''", "' '"});  // the server holds no text in a number
    for (const std::string& priority : empty) {
        sql("UPDATE EMPT SET PRIORIDAD = " + priority + " WHERE CNSEMPT = 2");
        drive(filledIn + transfer);
        EXPECT_THAT(ledger("EMPLEADO, CTA_BCO, VALOR"),
                    ElementsAre("E1|12345678901|1500000.5", "E2|00987654321|2000000.25", "E3|77702|1000000.4"))
            << priority;
    }
}

// Everybody's accounts are read at once; one that holds no amount stops only the run that pays its employee.
TEST_F(EveryTransfer, AnAccountThatHoldsNoAmountStopsOnlyItsOwnEmployeesRun) {
    if (onServer()) GTEST_SKIP() << "the server keeps its amounts to numbers";
    sql("INSERT INTO EMPT (CNSEMPT, EMPLEADO, BANCO, CTA_BCO, TIPOVLR, VALOR) VALUES (9, 'X9', '07', '1', 'V', 'mil')");
    drive(filledIn + transfer);
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));

    sql("UPDATE EMPT SET EMPLEADO = 'E3' WHERE CNSEMPT = 9");
    EXPECT_THAT(drive(filledIn + transfer).output, HasSubstr("\"mil\" de EMPT.VALOR"));
}

}  // namespace
}  // namespace qvbc::test
