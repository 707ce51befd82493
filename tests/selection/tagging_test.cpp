/*
 * Drives the two browses in which employees are marked and taken over for a later process, one
 * listing employees and one listing their agreements. Payroll, range and extra filter are globals
 * that the script sets before it starts the browse. Column 0 of a dumped row is the mark and
 * column 1 the employee. What was taken is read by starting a second window in the same run,
 * because the choice is kept in the run's globals and not in the browse. The last test calls the
 * browses from C++ in a session, to see the response and the stored choice directly.
 */
#include "selection_test.h"
#include "support/in_process.h"

namespace qvbc::test {
namespace {

class Tagging : public SelectionTest {
protected:
    const std::string open = inPeriod + "start RXBC0:TAGEMPBCO@F\n";

    // These lines go ahead of the start, since the browse reads the range as it opens. Empty
    // bounds are given for Clasificado, which lists the whole payroll here.
    static std::string range(const std::string& criterion, const std::string& from, const std::string& to) {
        return cat("global GLO:CLASIFICA ", criterion, "\nglobal GLO:DESDE ", from, "\nglobal GLO:HASTA ", to,
                   "\n");
    }
};

TEST_F(Tagging, ListsAndTakesThePayrollsEmployeesWithinTheRange) {
    // X1 is in department D2 but in payroll class 02, so the first case fails if the range is
    // applied without the payroll.
    sql("INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO, DPTO) VALUES ('X1', '01', '02', 'Otra', 'D2');"
        "UPDATE EMP SET AREA = 'O''N' WHERE EMPLEADO = 'E5'");
    const struct {
        std::string range;
        // E2, Álvarez, stands last because Á sorts after the unaccented letters in this list.
        Lines bySurname;
    } cases[] = {
        {range("DEPARTAMENTO", "D2", "D3"), {"E3", "E2"}},
        {range("Area", "O'N", "O'N"), {"E5"}},
        {range("Area", "x' OR '1'='1", "x' OR '1'='1"), {}},
        {range("Convenio", "C1", "C1"), {"E1", "E3", "E4", "E5", "E6", "E2"}},
        {range("Nivel", "N1", "N1"), {"E1", "E3", "E4", "E5", "E6", "E2"}},
        {range("Clasificado", "", ""), {"E1", "E3", "E4", "E5", "E6", "E2"}},
    };
    // Each case is copied, not bound by reference, because expected is sorted below: the browse
    // lists by surname, but the chosen employees come back by code.
    for (auto [given, expected] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(cells(drive(given + open + "dump"), {1}), expected);
        std::ranges::sort(expected);
        EXPECT_EQ(cells(drive(given + open + "press Todos\n" + showChosen), {0}), expected);
    }
}

TEST_F(Tagging, ShowsARetiredEmployeeWithHisCodesCut) {
    sql("UPDATE EMP SET ESTADO = 'X', BANCO = '0712', F_ANTIGUEDAD = '20190205', PORC_RFTE = 4.5, CLASE_EMP = 'K'"
        " WHERE EMPLEADO = 'E1'");
    // BANCO 0712 is cut to 07, the rate 4.5 gets two decimals, and ESTADO X appears both as a word
    // and as the letter itself. A retired employee is still listed.
    EXPECT_THAT(cells(drive(open + "dump"), {0, 1, 2, 3, 8, 12, 14, 15, 20, 29}),
                Contains("0|E1|Muñoz Peña José Ángel|07|05.02.2019|12345678901|Retirado|X|4.50|K"));
}

TEST_F(Tagging, MarksAreFlippedClearedAndProcessed) {
    // DesMarcar clears E1, E3 is marked by picking and E4 by Enter, and E5 is flipped twice, back
    // to 0. That leaves E3 and E4 marked.
    const std::string marked = open + "pick E1\npress DesMarcar\npick E3\nrow E4\nkey Enter\npick E5\npick E5\n";
    EXPECT_THAT(cells(drive(marked + "dump"), {0, 1}), ElementsAre("0|E1", "1|E3", "1|E4", "0|E5", "0|E6", "0|E2"));
    EXPECT_THAT(drive(marked + "press Salir\n" + showChosen).rows(), IsEmpty());

    // Inverting turns the marks of E3 and E4 into those of E1, E5, E6 and E2. Processing takes
    // these four and clears their marks.
    const std::string processed = marked + "press Invertir Marcas\npress Procesar Marcados\n";
    EXPECT_THAT(cells(drive(processed + "dump"), {0}), ElementsAre("0", "0", "0", "0", "0", "0"));
    // A second processing in the same window adds to the choice without looking for duplicates, so
    // E2 is there twice.
    EXPECT_THAT(cells(drive(processed + "pick E2\npress Procesar Marcados\npress Salir\n" + showChosen), {0}),
                ElementsAre("E1", "E2", "E2", "E5", "E6"));
}

TEST_F(Tagging, TheLocatorMovesToTheNextSurname) {
    // The locator goes to the first surname at or after what was typed, in the order of the list:
    // N finds E3 and Q finds E4. For ñ it ends on E2, the last row.
    EXPECT_EQ(drive(open + "set EMP:APELLIDO Q\ndump").value("?EMP:EMPLEADO"), "E4");
    EXPECT_EQ(drive(open + "set EMP:APELLIDO N\ndump").value("?EMP:EMPLEADO"), "E3");
    EXPECT_EQ(drive(open + "set EMP:APELLIDO ñ\ndump").value("?EMP:EMPLEADO"), "E2");
}

TEST_F(Tagging, ARefusedFilterListsThePayrollAndTodosAddsNobody) {
    const std::string refused = "global GLO:CLASIFICA Clasificado\nglobal GLO:FILTRADO NO_EXISTE = 1\n" + open;
    const Seen listed = drive(refused + "dump");
    // The stop shows the filter that is left once the refused part is dropped: the payroll alone,
    // with its six employees.
    EXPECT_THAT(listed.lines("stop"), ElementsAre(" TIPO_NOM = '01' AND  CLASE_NOM = '01'"));
    EXPECT_EQ(listed.rows().size(), 6U);

    const Seen all = drive(refused + "pick E4\npress Procesar Marcados\npress Todos\npress Salir\n" + showChosen);
    EXPECT_THAT(all.lines("stop"), ElementsAre(testing::_, HasSubstr(" - EMP - ")));
    EXPECT_THAT(cells(all, {0}), ElementsAre("E4"));
}

TEST_F(Tagging, VacationsAreSetAgainstThePeriod) {
    // Only states 1 and 2 count. E4's record in state 3 spans the period and is ignored, and so is
    // E2's blank one, though its dates equal those of E1. Of E4's records in state 2, the
    // departure shown is that of the highest CNS, 3, but the return is the latest one, which is in
    // CNS 2.
    sql(R"(INSERT INTO VAC (EMPLEADO, CNS, ESTADO, F_SALIDA, F_REGRESO) VALUES
        ('E1', 1, '2', '20260220', '20260320'),
        ('E3', 1, '2', '20260310', '20260325'),
        ('E4', 1, '2', '20250101', '20250115'), ('E4', 2, '2', '20260215', '20260301'),
        ('E4', 3, '2', '20260105', '20260110'), ('E4', 4, '3', '20240101', '20270101'),
        ('E5', 1, '1', '20260601', '20260615'),
        ('E6', 1, '2', '20260401', '20260415'),
        ('E2', 1, ' ', '20260220', '20260320'))");
    const std::string script = "global GLO:F_INICIAL 01.03.2026\nglobal GLO:F_FINAL 15.03.2026\n" + open + "dump";
    EXPECT_THAT(cells(drive(script), {1, 16, 17, 18}),
                ElementsAre("E1|En vacaciones|20.02.2026|20.03.2026", "E3|En vacaciones|10.03.2026|25.03.2026",
                            "E4|Regreso|05.01.2026|01.03.2026", "E5|A VACACIONES|01.06.2026|15.06.2026",
                            "E6|En vacaciones|01.04.2026|15.04.2026", "E2|||"));

    // With this flag the departure is set against the period 01.03 to 15.03: E1 left before it and
    // keeps his text, E3 leaves on 10.03, within it, and gets the other one, and E6 leaves after
    // it and gets none.
    sql("INSERT INTO CNM (BAS_PEN_V) VALUES ('S')");
    EXPECT_THAT(cells(drive(script), {16}),
                ElementsAre("En vacaciones", "Semana en Caja", "Regreso", "A VACACIONES", "", ""));

    // Now the flag is taken from the employee's own TIPO_VAC and no longer from CNM. E3 has no
    // such type and returns to the plain text, while E6 has V1, which carries the flag, and stays
    // blank.
    sql("INSERT INTO VSY (IND_VAC) VALUES ('E'); INSERT INTO TVA (TIPO_VAC, BAS_PEN_V) VALUES ('V1', 'S');"
        "UPDATE EMP SET TIPO_VAC = 'V1' WHERE EMPLEADO = 'E6'");
    EXPECT_THAT(cells(drive(script), {16}),
                ElementsAre("En vacaciones", "En vacaciones", "Regreso", "A VACACIONES", "", ""));
}

TEST_F(Tagging, ByAgreementEachRowIsAnAgreementsOwn) {
    sql(R"(INSERT INTO CNV (CONVENIO, DESCRIPCION) VALUES ('C1', 'Puerto'), ('C2', 'Mina'), ('C3', 'Planta');
        INSERT INTO EMPV (EMPLEADO, CONVENIO, TIPO_NOM, CLASE_NOM, DPTO) VALUES
        ('E2', 'C1', '01', '01', 'D7'), ('E1', 'C2', '01', '01', 'D8'), ('E1', 'C1', '01', '01', 'D7'),
        ('E9', 'C1', '01', '01', 'D8'), ('E3', 'C3', '01', '01', 'D9'), ('E4', 'C1', '02', '01', 'D7'))");
    const std::string start = inPeriod + "start RXBC0:TAGEMPBCOCNV@F\n";
    const std::string two = range("Convenio", "C1", "C2") + start;

    // Department and agreement come from the EMPV row, so E1 appears once for C1 in D7 and once
    // for C2 in D8. E4's row belongs to another payroll and E3's agreement is outside the range.
    // E9 has no name, as he is missing from EMP.
    EXPECT_THAT(cells(drive(two + "dump"), {1, 2, 5, 13, 14}),
                ElementsAre("E1|Muñoz Peña José Ángel|D7|C1|Puerto", "E1|Muñoz Peña José Ángel|D8|C2|Mina",
                            "E2|Álvarez Gómez María|D7|C1|Puerto", "E9||D8|C1|Puerto"));
    EXPECT_THAT(cells(drive(range("Depto", "D9", "D9") + start + "dump"), {1}), ElementsAre("E3"));
    // GLO:FILTRADO has no effect in this browse: 1 = 0 would leave nothing, yet the five rows of
    // payroll 01 01 are listed.
    EXPECT_EQ(drive("global GLO:FILTRADO 1 = 0\n" + range("Clasificado", "", "") + start + "dump").rows().size(),
              5U);

    // E9 is not an employee.
    EXPECT_THAT(cells(drive(two + "press Todos\n" + showChosen), {0}), ElementsAre("E1", "E1", "E2"));
    // Only rows that were really taken lose their mark, so E9 keeps his.
    EXPECT_THAT(cells(drive(two + "press Invertir Marcas\npress Procesar Marcados\ndump"), {0}),
                ElementsAre("0", "0", "0", "1"));
}

// A clerk whose group may not tag employees gets no browse, and the choice that the run already holds stays.
class RefusedTagging : public InProcessTest {};

TEST_F(RefusedTagging, AnswersCancelledAndLeavesTheEarlierChoice) {
    // The row names neither browse, yet both are refused by it.
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_VERONLY) VALUES ('NOMINA', 'Qvbcm0:TreeApp', 'U',"
        " 'ANA', '1')");
    for (const char* browse : {"RXBC0:TAGEMPBCO@F", "RXBC0:TAGEMPBCOCNV@F"}) {
        SCOPED_TRACE(browse);
        inSession([&](Session& session) {
            QBCE earlier;
            earlier.EMPLEADO = "E3";
            // The choice is placed in the session's globals before the call, so a browse that
            // emptied or refilled it before checking the rights would be noticed.
            session.glo().QBCE = {earlier};
            EXPECT_EQ(Response{session.call(browse, {})}, Response::Cancelled);
            ASSERT_EQ(session.glo().QBCE.size(), 1U);
            EXPECT_EQ(session.glo().QBCE.front().EMPLEADO, "E3");
        });
    }
}

}  // namespace
}  // namespace qvbc::test
