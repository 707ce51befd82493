/*
 * Drives the window that settles who goes into a transfer: a criterion with two bounds, then a
 * tagging browse or a window of several criteria, and at last Aceptar. The fixture's rows say
 * which codes each criterion accepts. The choice and its range are handed on in globals, so the
 * tests append showChosen or showRange, which start another window in the same run and list what
 * it finds. Steps after Definir Transferencia act on the window it opened until that one is left.
 */
#include "selection_test.h"

namespace qvbc::test {
namespace {

class TransferSelection : public SelectionTest {
protected:
    // The criterion is written AREA, area and Area in the rows and scripts, and these have to
    // match whatever the capitals. POR_CIA 1 makes the codes of Depto depend on the company: under
    // K1 only D1 and D3 are valid, and D2 belongs to K2.
    TransferSelection() {
        sql(R"(INSERT INTO DTR (CRITERIO, ETIQUETA, POR_CIA) VALUES ('AREA', 'Gerencia', 0), ('Depto', 'Oficina', 1);
            INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('area', 'A1'), ('area', 'A2'), ('Ubicacion', 'U2');
            INSERT INTO DTX (CRITERIO, CODIGO, COMPANIA) VALUES
                ('Depto', 'D1', 'K1'), ('Depto', 'D2', 'K2'), ('Depto', 'D3', 'K1'))");
    }

    const std::string open = inPeriod + "global GLO:CIAUSR K1\nstart RXBC0:WINTPSLC@F\n";
    // Only the lower bound is given, as the upper one is filled from it. The script ends inside
    // the tagging browse, where the next steps act.
    const std::string areaTwo = open + "set GLO:CLASIFICA Area\nset GLO:DESDE A2\npress Definir Transferencia\n";
    // Lists the employees of the range that the window left behind.
    const std::string showRange = "start RXBC0:TAGEMPBCO@F\ndump\n";
};

TEST_F(TransferSelection, OpensOnlyForAPeriodThatExists) {
    const Seen seen = drive(open + "dump");
    EXPECT_EQ(seen.value("?NOM:DESCRIPCION"), "Quincenal");
    EXPECT_EQ(seen.value("?CPR:DESCRIPCION"), "Primera de marzo");
    EXPECT_EQ(seen.value("?GLO:CLASIFICA"), "Ubicacion");
    EXPECT_EQ(seen.state("?Ok"), "hidden");
    EXPECT_EQ(seen.state("?Button6"), "hidden") << "the installation has not defined this criterion";
    // This run leaves the window without Aceptar and finds these lines in the log.
    // OnlyAceptarKeepsTheChoice finds the log empty after Aceptar.
    EXPECT_THAT(runLog(), ElementsAre("Para la Politica   16.03.2026",
                                      "        El Usuario ANA De la Empresa Compañía Andina S.A."));

    // There is no period 09, so no window opens and the run puts out nothing at all.
    EXPECT_EQ(drive(inPeriod + "global GLO:PRD 09\nstart RXBC0:WINTPSLC@F").output, "");
}

TEST_F(TransferSelection, BoundsAreCheckedAgainstTheCriterionsCodes) {
    // These three criteria check their codes against tables of their own, not against the codes of
    // DTS and DTX.
    sql("INSERT INTO OFI (OFICIO) VALUES ('O1'); INSERT INTO RSI (REL_SINDICA) VALUES ('S1');"
        "INSERT INTO REL (REL_LABORAL) VALUES ('L1')");
    // A valid lower code fills an empty upper bound, but an upper code leaves the lower one empty,
    // as in " S1". The order of the two is not enforced: A2 A1 stays. Closing the list keeps what
    // was typed, even A', which is no code. Empleado behaves differently: picking E4 also replaces
    // the upper bound E1.
    const std::pair<std::string, std::string> cases[] = {
        {"set GLO:DESDE U2", "U2 U2"},
        {"set GLO:CLASIFICA Area\nset GLO:DESDE A2\nset GLO:HASTA A1", "A2 A1"},
        {"set GLO:CLASIFICA Area\nset GLO:DESDE A2\nset GLO:HASTA A1\nlookup GLO:DESDE\nclose", "A2 A1"},
        {"set GLO:CLASIFICA Area\nset GLO:HASTA A2\nlookup GLO:DESDE\npick A1", "A1 A2"},
        {"set GLO:CLASIFICA Area\nset GLO:DESDE A'\nclose", "A' "},
        {"set GLO:CLASIFICA Depto\nset GLO:DESDE D1\nset GLO:HASTA D2\npick D3", "D1 D3"},
        {"set GLO:CLASIFICA Empleado\nset GLO:HASTA E1\nset GLO:DESDE E8\npick E4", "E4 E4"},
        {"set GLO:CLASIFICA Oficio\nset GLO:DESDE X\npick O1", "O1 O1"},
        {"set GLO:CLASIFICA Relacion Sindical\nlookup GLO:HASTA\npick S1", " S1"},
        {"set GLO:CLASIFICA Relacion Laboral\nset GLO:DESDE L1", "L1 L1"},
    };
    for (const auto& [steps, bounds] : cases) {
        const Seen seen = drive(open + steps + "\ndump");
        EXPECT_EQ(seen.value("?GLO:DESDE") + " " + seen.value("?GLO:HASTA"), bounds) << steps;
    }
}

TEST_F(TransferSelection, ShowsWhoWasChosenAndWhetherHeHasOpenMovements) {
    // Closing E4's movements turns his last column to 0, while E2, who still has an open one,
    // shows 1.
    sql("UPDATE MLQ SET ESTADO = 'C' WHERE EMPLEADO = 'E4'; UPDATE EMP SET F_ANTIGUEDAD = '20200131'");
    EXPECT_THAT(drive(areaTwo + "press Todos\npress Consultar a Quienes\ndump").rows(),
                ElementsAre("E2|Álvarez Gómez María|31.01.2020||07|1", "E4|Quintero Luis|31.01.2020||51|0"));

    // Without MLQ the movements cannot be looked up. One stop reports it, and the two chosen
    // employees are listed all the same.
    sql("ALTER TABLE MLQ RENAME TO OTRA");
    const Seen refused = drive(areaTwo + "press Todos\npress Consultar a Quienes\ndump");
    EXPECT_EQ(refused.lines("stop").size(), 1U);
    EXPECT_THAT(cells(refused, {0}), ElementsAre("E2", "E4"));
}

TEST_F(TransferSelection, OnlyAceptarKeepsTheChoice) {
    // The Salir in this script only leaves the tagging browse. The button pressed after it, in the
    // window below, decides whether E4 is kept.
    const std::string chosen = areaTwo + "pick E4\npress Procesar Marcados\npress Salir\n";
    EXPECT_THAT(cells(drive(chosen + "press Aceptar\n" + showChosen), {0}), ElementsAre("E4"));
    EXPECT_THAT(runLog(), IsEmpty());
    EXPECT_THAT(drive(chosen + "press Salir\n" + showChosen).rows(), IsEmpty());
    EXPECT_THAT(drive(chosen + "close\n" + showChosen).rows(), IsEmpty());
    // Defining the transfer again begins a new choice. Leaving that browse without processing
    // anybody also loses E4, so Aceptar finds nothing to accept and says so.
    EXPECT_THAT(drive(chosen + "press Definir Transferencia\npress Salir\npress Aceptar").messages(),
                ElementsAre("!!! Antencion !!! \tTranferencia No Definida"));
}

TEST_F(TransferSelection, HandsBackTheRangeThatTheEmployeesCameFrom) {
    // The criterion is changed to Empleado after the employees were taken. What is handed back is
    // still the Area range that they came from, so the second window lists E4 and E2, by surname.
    const Seen range =
        drive(areaTwo + "press Todos\nset GLO:CLASIFICA Empleado\nset GLO:HASTA E6\npress Aceptar\n" + showRange);
    EXPECT_THAT(cells(range, {1}), ElementsAre("E4", "E2"));

    // The classification by Gerencia A2 yields the same two employees. Asking for Area afterwards
    // without a bound brings the message and no new choice, and Aceptar then hands back the
    // criteria of the earlier one.
    const Seen criteria = drive(open + R"(
        set GLO:CLASIFICA Clasificado
        press Definir Transferencia
        pick Gerencia
        set QCL:CNS 1
        set QCL:DESDE A2
        press Aceptar
        press Continuar con Informe
        press Todos
        set GLO:CLASIFICA Area
        press Definir Transferencia
        press Aceptar
    )" + showRange);
    EXPECT_THAT(criteria.messages(),
                ElementsAre("!!! Antencion !!! \tDiligencie Requeridos campos de la Pantalla"));
    EXPECT_THAT(cells(criteria, {1}), ElementsAre("E4", "E2"));
}

TEST_F(TransferSelection, ClassifiedWarnsOfNoCriterionAndStopsWhenCancelled) {
    // Clasificado opens its window of criteria before the tagging browse. Cancelling there opens
    // no browse, and going on without a criterion warns and then lists the six employees of the
    // payroll.
    const std::string classified = open + "set GLO:CLASIFICA Clasificado\npress Definir Transferencia\n";
    const Seen cancelled = drive(classified + "press Cancelar\ndump");
    EXPECT_THAT(cancelled.messages(), ElementsAre(" proceso no Continuado \tProceso de Seleccion Cancelado"));
    EXPECT_EQ(cancelled.state("?GLO:DESDE"), "hidden");

    const Seen everybody = drive(classified + "press Continuar con Informe\ndump");
    EXPECT_THAT(everybody.messages(), ElementsAre(" Proceso con su Seleccion \tNo Indico Clasificacion "));
    EXPECT_EQ(everybody.rows().size(), 6U);
}

TEST_F(TransferSelection, AnInstallationByAgreementChoosesByAgreement) {
    // E4 is there under C2 to show that the range is applied to the agreement in EMPV.
    sql("INSERT INTO CNV (CONVENIO) VALUES ('C1'); INSERT INTO EMPV (EMPLEADO, CONVENIO, TIPO_NOM, CLASE_NOM)"
        " VALUES ('E3', 'C1', '01', '01'), ('E4', 'C2', '01', '01')");
    const std::string byAgreement = "global GLO:IND_CONVENIO 1\n" + open;
    EXPECT_THAT(cells(drive(byAgreement +
                            "set GLO:CLASIFICA Convenio\nset GLO:DESDE C1\n"
                            "press Definir Transferencia\npress Todos\npress Aceptar\n" +
                            showChosen),
                      {0}),
                ElementsAre("E3"));
    // An installation by agreement does not offer Clasificado, so the script fails at this step.
    // tryDrive returns the status of a failed run for the test to look at.
    EXPECT_EQ(tryDrive(byAgreement + "set GLO:CLASIFICA Clasificado").status, 2);
}

TEST_F(TransferSelection, AControlThatRightsHideStaysHidden) {
    // Area is defined and two employees are chosen, so the window would show ?Button6 by itself,
    // as it does ?Button7. The denied right has to outlast that. The row writes the procedure's
    // name in other capitals than the script does.
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, SCCNOEJEC) VALUES ('NOMINA', 'Rxbc0:WinTpSLC', '?Button6', '1')");
    const Seen seen = drive(areaTwo + "press Todos\ndump");
    EXPECT_EQ(seen.state("?Button6"), "hidden");
    EXPECT_EQ(seen.state("?Button7"), "");
}

}  // namespace
}  // namespace qvbc::test
