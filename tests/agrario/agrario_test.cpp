/*
 * Drives the AGRARIO transfer window with written steps and compares what a run leaves behind: its
 * messages, the payment file a/Ach.txt, the CHQT ledger and the run log. A test arranges rows and
 * parameters first, then calls transfer(), which fills in the usual period and company account
 * before the steps that the test adds. The window is started under two product lines, QVBC0 and
 * RXBC0, whose results differ in places, so several tests run both. Rows that one run enters in
 * the ledger are still there for the next run of the same test.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class Agrario : public PayrollTest {
protected:
    // `fields` follows the usual steps, so it can override them: "set GLO:BCO 51\n" replaces the
    // bank 07 just looked up. Its last step must end in a line break, or the button press would
    // join that line.
    Seen transfer(const std::string& fields = "", const std::string& line = "QVBC0") {
        return drive("clock 2026-03-05 10:20:30\nstart " + line + ":AGRARIO@F\n" + choosePeriod +
                     "lookup GLO:BCO\npick 07 01\n" + fields + "press Realiza Transferencia");
    }

    // With the digits that a product line gives a savings account and any other.
    static std::string payments(const std::string& savings, const std::string& other) {
        // The file has whole amounts with a fixed ".00": 1500000.5 becomes 1500001 and 700000.4
        // becomes 700000. Columns have fixed widths, so the blanks count: 15 characters for the
        // document, 17 for the account, 30 for the name and 12 for the amount.
        const std::string reference = "NOMINA" + blanks(36);
        // clang-format off
        return crlf({
            "0701" "       71234567" "1" "      12345678901" + savings + "Muñoz Peña José Ángel         " "     1500001" ".00" + reference,
            "0701" "       52999888" "1" "            77702" + other +   "Pérez Ríos Ana                " "      700000" ".00" + reference,
            "5600" "       43111222" "1" "        987654321" + other +   "Álvarez Gómez María           " "     2000000" ".00" + reference});
        // clang-format on
    }
};

// E3's own row says savings, but the account that is paid is not. E2's branch has no office code.
TEST_F(Agrario, WritesEachAccountWithItsOwnTypeAndOffice) {
    const Seen seen = transfer();

    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_EQ(file("a/Ach.txt"), payments("4", "3"));
    // The ledger keeps the exact amounts, 2000000.25 where the file has 2000000.
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G, VALOR, FECHA"),
                ElementsAre("E1|07|01|400123456|1500000.5|20260315", "E2|07|01|400123456|2000000.25|20260315",
                            "E3|07|01|400123456|700000.4|20260315"));

    // The first run's three rows are still in the ledger; being of the same bank, they do not stop
    // this run from paying again.
    transfer("", "RXBC0");
    EXPECT_EQ(file("a/Ach.txt"), payments("3", "4"));
}

TEST_F(Agrario, DebitsNoAccountOfAnotherBank) {
    // The bank is changed after the lookup chose an account of bank 07. That account is not of the
    // run's bank, so the ledger gets a blank branch and account.
    transfer("set GLO:BCO 51\n");
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G"), ElementsAre("E3|51||", "E4|51||"));
}

TEST_F(Agrario, OnlyOneLineCanBeToldToPayThoseWhomAnotherBankPaid) {
    sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G, EMPLEADO, VALOR)"
        " VALUES ('01', '01', '2026', '03', '01', '51', 'E3', 300000)");
    const auto refusal = ElementsAre("REVISE\tEL EMPLEADO E3 YA TIENE UNA TRANSFERENCIA EN ESTE PERIODO ");

    EXPECT_THAT(transfer("set LOC:DEBUGEMP E3\n", "RXBC0").messages(), refusal);
    EXPECT_THAT(runLog(), Contains("EL EMPLEADO E3 YA TIENE UNA TRANSFERENCIA EN ESTE PERIODO REVISE"));

    setParameter("Qvbc:ValidaChqt", "N");
    // QVBC0 refuses E3 even with the parameter on N; RXBC0, run next, pays.
    EXPECT_THAT(transfer().messages(), refusal);
    EXPECT_THAT(file("a/Ach.txt"), Not(HasSubstr("Ana")));
    EXPECT_THAT(transfer("", "RXBC0").messages(), IsEmpty());
    EXPECT_THAT(file("a/Ach.txt"), HasSubstr("Ana"));
}

TEST_F(Agrario, AddsTheExtraPeriodAndLeavesOutTheGrouping) {
    sql("INSERT INTO CAD (AGRUPACION, CONCEPTO) VALUES ('G1', '2000')");
    setParameter("CH:AGRUP", "G1");
    transfer("set LOC:CHQPRD 1\nlookup GLO:ANO_H\npick 2026 03 02\n");
    // E1's amount is 1500000.5, plus 100000 from the second period, plus the 100000.25 that
    // concept 2000 no longer takes off.
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1700000.75", "E2|07|2000000.25", "E3|07|700000.4", "E6|07|50000"));
}

// E1 has 1,500,000.50 in the first period of March, 100,000 in the second and 200,000 in April's first.
TEST_F(Agrario, PaysTheExtraPeriodOnceWithItsPayrollsFirstPeriod) {
    sql("DELETE FROM EMP WHERE EMPLEADO <> 'E1';"
        "INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INICIAL, F_FINAL) VALUES"
        " ('01', '01', '2026', '04', '01', '20260401', '20260415');"
        "INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR, CONCEPTO)"
        " VALUES ('01', '01', '2026', '04', '01', 'E1', ' ', '1', 200000, '1000')");
    // Runs the window over a list of periods, with March's second as the extra one. The ledger is
    // emptied first, so the rows returned are this run's alone.
    const auto severalPeriods = [this](const Lines& periods) {
        sql("DELETE FROM CHQT");
        std::string steps = "start QVBC0:AGRARIO@F\nset GLO:SLCMULTNOM 1\npress Seleccionar\n";
        for (const std::string& period : periods) {
            steps += "press Seleccionar Nóminas\npress ?CallLookup\npick 01 01\npress ?CallLookup:2\npick " +
                     period + "\npress Seleccionar\n";
        }
        drive(steps +
              "press Salir\nlookup GLO:BCO\npick 07 01\nset LOC:CHQPRD 1\nset GLO:ANO_H 2026\n"
              "set GLO:MES_H 03\nset GLO:PRD_H 02\npress Realiza Transferencia");
        return ledger("MES, PERIODO, VALOR");
    };
    // The extra 100000 joins March's first period, 1500000.5 + 100000, and is not added to
    // April's.
    EXPECT_THAT(severalPeriods({"2026 03 01", "2026 04 01"}), ElementsAre("03|01|1600000.5", "04|01|200000"));
    // Here the extra period is itself in the list: it gets its own row and is not added to the
    // first one as well.
    EXPECT_THAT(severalPeriods({"2026 03 01", "2026 03 02"}), ElementsAre("03|01|1500000.5", "03|02|100000"));
}

// The button of the application date has no caption, yet it still opens the calendar.
TEST_F(Agrario, ChoosesTheApplicationDateWithACalendarButtonWithoutText) {
    const Seen seen = drive("start QVBC0:AGRARIO@F\npress ?Button7\nchoose 20.03.2026\ndump");
    EXPECT_THAT(seen.lines("control"), Contains("?Button7\t\t\t"));
    EXPECT_EQ(seen.value("?LOC:F_APLICA"), "20.03.2026");
}

TEST_F(Agrario, NeedsAReferenceAndSaysNothingWhenNobodyIsPaid) {
    EXPECT_THAT(transfer("set LOC:DESCRIPCION\n").messages(),
                ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));
    sql("DELETE FROM MLQ");
    // Having no movements brings no message in this window, and the file is still made, with
    // nothing in it.
    EXPECT_THAT(transfer().messages(), IsEmpty());
    EXPECT_EQ(file("a/Ach.txt"), "");
}

TEST_F(Agrario, TracesTheScanAndTheWriting) {
    sql("DELETE FROM EMP WHERE EMPLEADO <> 'E3'");
    // E3's net is split over two accounts: 300000 at bank 51 and 700000.4 at bank 07. Both parts
    // are traced, but only the one at the run's bank reaches the last line.
    Lines expected{
        "Para la Transferencia Agrario - El proceso Rxbc:Agrario 5.03.2026 multiples nominas 0",
        "        El Usuario ANA De la Empresa Compañía Andina S.A. loc:credipago 0",
        " EMPLEADO E3 EMP:FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1 EMP:Banco 51 GLO:BCO 07 glo:slcEmp 0",
        "FILTRADO MLQ SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = '01' AND  MLQ.ANO = '2026'"
        " AND  MLQ.MES = '03' AND  MLQ.PERIODO = '01' AND  MLQ.ESTADO = ' ' AND  MLQ.EMPLEADO = 'E3'",
        " EMPLEADO E3 QEMPT:NETO 300000 QEMPT:Banco 51 GLO:BCO 07",
        " EMPLEADO E3 QEMPT:NETO 700000.4 QEMPT:Banco 07 GLO:BCO 07",
        " EMPLEADO E3 VALOR 700000.4 TipCuenta A"};
    transfer("set LOC:DEBUG 1\n");
    EXPECT_EQ(runLog(), expected);

    // Following one employee stops before the writing.
    expected.resize(4);
    transfer("set LOC:DEBUGEMP E3\n");
    // Four entries remain, up to the MLQ query; runLog() gives the lines of the latest run only.
    EXPECT_EQ(runLog(), expected);

    transfer("global GLO:IND_CONVENIO 1\n", "RXBC0");
    EXPECT_THAT(runLog(), ElementsAre(HasSubstr("proceso Rxbc0:Agrario 5.03.2026"), expected[1],
                                      " ---EMPLEADO E3 EMP:Tipo_nom 01 EMP:clase_nom 01 GLO:Ano 2026 GLO:Mes 03"
                                      " GLO:PRD 01 LOC:ESTRUCTURA " +
                                          blanks(20) + " glo:desde "));
}

}  // namespace
}  // namespace qvbc::test
