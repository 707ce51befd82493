/*
 * Drives the lists of payments with scripts and checks their printed pages, their text line and
 * their exported files. Tests add payments or spoil an employee's row before a run, since the list
 * reads the ledger when it starts. Printed totals add the exact amounts and round only the result,
 * so 1000.40 + 1500.40 shows as 2,501, not as the letters' 2,500.
 */
#include "common/text.h"
#include "report_test.h"

namespace qvbc::test {
namespace {

using testing::AllOf;

class Lists : public ReportTest {
protected:
    static std::string exportAs(const std::string& format) {
        return "press Exportacion\nset LOC:FORMATO " + format + "\npress Exportar\n";
    }
};

TEST_F(Lists, EveryPageHasItsHeaderAndTheTotalsSoFar) {
    addPayments(60);
    const auto pages = split(printed("RPTDETACH"), '\f');

    // Two pages split into three parts, because a form feed also ends the last page.
    ASSERT_EQ(pages.size(), 3U);  // nothing follows the last form feed
    // 47 lines fill a page.
    EXPECT_THAT(pages[0], AllOf(HasSubstr("Página : 1"), HasSubstr("SOPORTE PLANILLA DE PAGO"),
                                HasSubstr("10.20.30"), HasSubstr("71234567 José Ángel Muñoz Peña 1,000"),
                                HasSubstr("Totales : 47 47,501"), Not(HasSubstr("Peña, Inés"))));
    // The totals run on from page to page: 45 further payments and the two of the fixture make
    // 47,500.80 on the first, and all 60 make 62,500.80 here. The representative signs only this
    // last page.
    EXPECT_THAT(pages[1], AllOf(HasSubstr("Página : 2"), HasSubstr("Compañía Andina S.A."), HasSubstr("Peña, Inés"),
                                HasSubstr("Totales : 62 62,501"), Not(HasSubstr("Zapata"))));
}

TEST_F(Lists, StrategyListsHaveTheGirosOfTheirNumber) {
    // This payment has no N_TRANS, so it belongs to no file number and must not show in the totals
    // below, though RPTDETACH would count it.
    addPayments(1);
    EXPECT_THAT(printed("RPTESTRATGENTIEX"),
                AllOf(HasSubstr("Velmora - Quastel"), HasSubstr("Totales : 2 2,501"),
                      HasSubstr("Itagüí Antioquia 43111222 María Álvarez Gómez 1,500 Quincena")));
    EXPECT_THAT(printed("QVLDRPTESTRATGENTIEX"),
                AllOf(HasSubstr("Sistema - Brenvik"), HasSubstr("Totales : 3 3,201")));
    EXPECT_THAT(printed("RPTESTRATGENTIEX", "global GLO:NROGENT 9\n"),
                AllOf(HasSubstr("Totales : 0 0"), Not(HasSubstr("Representante"))));
}

// The employees of the listed rows are read at once; one whose row holds what is no number stops only a list
// that has him.
TEST_F(Lists, AnEmployeeWhoseRowHoldsNoNumberStopsOnlyTheListsThatHaveHim) {
    if (onServer()) GTEST_SKIP() << "the server keeps its numbers to numbers";
    // E5 has no payment in the ledger, so his unreadable number must not matter; E2, spoilt below,
    // has one.
    sql("UPDATE EMP SET PORC_RFTE = 'mil' WHERE EMPLEADO = 'E5'");
    EXPECT_THAT(printed("RPTDETACH"), HasSubstr("Totales : 2 2,501"));

    sql("UPDATE EMP SET PORC_RFTE = 'mil' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(drive(start("RPTDETACH") + sendTo("Disco")).messages(),
                ElementsAre(HasSubstr("\"mil\" de EMP.PORC_RFTE")));
}

TEST_F(Lists, AnEmployeeWhoseRowCannotBeReadIsNamedByTheListsThatHaveHim) {
    for (const UnreadableValue& value : unreadableValues()) {
        SCOPED_TRACE(testing::PrintToString(value));
        // Clears both columns for everybody first, because the previous round left its unreadable
        // value in E2's row.
        sql("UPDATE EMP SET F_ANTIGUEDAD = NULL, PORC_RFTE = 0;" + value.storedFor("E5"));
        EXPECT_THAT(printed("RPTDETACH"), HasSubstr("Totales : 2 2,501"));

        sql(value.storedFor("E2"));
        EXPECT_THAT(drive(start("RPTDETACH") + sendTo("Disco")).messages(),
                    ElementsAre(HasSubstr(value.refusalFor("E2"))));
    }
}

TEST_F(Lists, OnlyTheSettlementsListHasATextLine) {
    // The line holds one row, E3's, with 700.50 rounded to 701 and padded to fifteen digits. The
    // comma in "Peña, Inés" is part of the name and is not escaped. Without rows, below, the place
    // and the observation still appear.
    EXPECT_EQ(
        textLine("QVLDRPTESTRATGENTIEX"),
        "1020304050,Ana,Antioquia,000000000000701,Quincena,Itagüí,Pérez Ríos,Peña, Inés,Representante Legal,\r\n");
    EXPECT_EQ(textLine("QVLDRPTESTRATGENTIEX", "global GLO:NROGENT 9\n"),
              ",,Antioquia,000000000000000,Quincena,Itagüí,,Peña, Inés,Representante Legal,\r\n");
    EXPECT_EQ(textLine("RPTESTRATGENTIEX"), "");
    EXPECT_EQ(textLine("RPTDETACH"), "");
}

TEST_F(Lists, ExportsEscapeTheirValuesAndMakeNoFormula) {
    sql(R"(UPDATE EMP SET NOMBRE = '=1+1', APELLIDO = '<Ñ>&";{\}' WHERE EMPLEADO = 'E2')");
    std::string script = start("RPTDETACH") + "press Aceptar\n";
    for (const char* format : {"HTML", "EXCEL", "WORD", "ASCII", "XML"}) script += exportAs(format);
    EXPECT_EQ(drive(script).lines("open").size(), 5U);

    // In the text file an apostrophe before =1+1 keeps a spreadsheet from calculating it, and a
    // value with a semicolon or a quote is quoted, its own quotes doubled.
    EXPECT_EQ(file("Qvbc0_RptDetACH.txt"),
              crlf({"MUNICIPIO;DEPARTAMENTO;CEDULA;NOMBRES;APELLIDOS;VALOR A PAGAR;",
                    "Itagüí;Antioquia;71234567;José Ángel;Muñoz Peña;1000.4;Quincena",
                    R"(Itagüí;Antioquia;43111222;'=1+1;"<Ñ>&"";{\}";1500.4;Quincena)"}));
    EXPECT_THAT(outputOf("cat Qvbc0_RptDetACH.html"), HasSubstr(R"(>&lt;Ñ&gt;&amp;&quot;;{\}</td>)"));
    EXPECT_THAT(outputOf("cat Qvbc0_RptDetACH.xml"),
                HasSubstr(R"(<APELLIDOS>&lt;Ñ&gt;&amp;&quot;;{\}</APELLIDOS>)"));
    EXPECT_THAT(file("Qvbc0_RptDetACH.rtf"), HasSubstr(R"( <\u209?>&";\u123?\u92?\u125?})"));
    // A shared string is text to a spreadsheet, so =1+1 needs no apostrophe here, while the amount
    // stays a number.
    EXPECT_THAT(outputOf("unzip -p Qvbc0_RptDetACH.xlsx xl/sharedStrings.xml"), HasSubstr("<t>=1+1</t>"));
    EXPECT_THAT(outputOf("unzip -p Qvbc0_RptDetACH.xlsx xl/worksheets/sheet1.xml"), HasSubstr("<v>1500.4</v>"));
}

TEST_F(Lists, AnExportThatCannotBeWrittenCanBeTriedAgain) {
    const Seen seen = drive(start("QVLDRPTESTRATGENTIEX") +
                            "press Aceptar\npress Exportacion\nset LOC:ARCHIVO nowhere/x.html\npress Exportar\n"
                            "set LOC:ARCHIVO x.html\npress Exportar\n");
    // Exactly one message: the first export fails for its folder, and the second, from the same
    // window, succeeds silently.
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("x.html")));
    EXPECT_THAT(file("x.html"), HasSubstr("<th>OBSERVACION</th>"));
}

}  // namespace
}  // namespace qvbc::test
