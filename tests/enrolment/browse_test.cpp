/*
 * Drives two enrolment windows with scripts and checks the lists they show, the files they write
 * and the marks they leave in EMP. The fixture fills the tables and the bank parameters first;
 * tests then change rows with sql, start a window through efectiva, bancolombia or expectLists,
 * and read the outcome from Seen, a file or a query. The database lives on between the drives of
 * one test, so an earlier drive can change what a later one lists.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

// Bank 07 has E1, E2, E5 and E6, who has left. By seniority, latest first: E2, E1, E5.
class EnrolmentBrowse : public PayrollTest {
protected:
    // E5 keeps the date of the base fixture and sorts after both E1 and E2. The expected lists
    // below rest on this order, so a change of date here moves many of them.
    EnrolmentBrowse() {
        sql("INSERT INTO DCT (CLASE_DOCTO, CLASE_ALT2) VALUES ('C', '31');"
            "INSERT INTO CIU (CIUDAD) VALUES ('05001');"
            "UPDATE EMP SET CIUDAD_TRABAJA = '05001';"
            "UPDATE EMP SET F_ANTIGUEDAD = '20191201' WHERE EMPLEADO = 'E1';"
            "UPDATE EMP SET F_ANTIGUEDAD = '20240115' WHERE EMPLEADO = 'E2';"
            "UPDATE EMP SET ESTADO = 'R' WHERE EMPLEADO = 'E6'");
        setParameter("Efect:Bco", "07");
        setParameter("BctAch:Bco", "07");
    }

    Seen efectiva(const std::string& script) { return drive("start QVBC0:TAGEMPMATTAREFE@F\n" + script); }
    Seen bancolombia(const std::string& script) { return drive("start QVBC0:TAGEMPMAT@Fsb C\n" + script); }
    Lines enrolled() { return query("SELECT EMPLEADO FROM EMP WHERE VAR_TRA_10 = 1 ORDER BY EMPLEADO"); }

    // The codes of the list, with * before the marked and + after the chosen: "E2+ *E1".
    static std::string listed(const Seen& seen) {
        std::string codes;
        for (const std::string& row : seen.rows()) {
            // The code is taken as the two characters after the mark and its bar, so this works
            // only for codes of that length. A row "0|E1|...|1" gives " E1+".
            codes += (row.starts_with("1") ? " *" : " ") + row.substr(2, 2) + (row.ends_with("|1") ? "+" : "");
        }
        return codes.erase(0, 1);
    }

    // Each case begins with a newly opened window. The start must end in a newline, because the
    // script is joined to it directly.
    void expectLists(const std::string& start, const std::vector<std::pair<std::string, std::string>>& cases) {
        for (const auto& [script, codes] : cases)
            EXPECT_EQ(listed(drive(start + script + "\ndump")), codes) << script;
    }

    const std::string startEfectiva = "start QVBC0:TAGEMPMATTAREFE@F\n";
    const std::string all = "press Todos\npress Matricular\n";
};

TEST_F(EnrolmentBrowse, HeadersSortWithPlainCtrlAndShiftClicks) {
    // The lower-case surname shows how names compare: de Rojas comes before Muñoz, so case does
    // not count, and Álvarez comes last, so Á sorts after the plain letters.
    sql("UPDATE EMP SET APELLIDO = 'de Rojas' WHERE EMPLEADO = 'E5'");
    // A second plain click reverses a column, and Ctrl adds one as a further key. E1 and E5 share
    // branch 1, so Sucursal and then Ctrl on Antigüedad gives E5 E1 E2; Ctrl on Sucursal again
    // turns only the branches round, to E2 E5 E1.
    expectLists(startEfectiva, {{"sort Apellidos y Nombre", "E5 E1 E2"},
                                {"sort Apellidos y Nombre\nsort Apellidos y Nombre", "E2 E1 E5"},
                                {"sort Antigüedad", "E5 E1 E2"},
                                {"sort Sucursal\npress Filtrar", "E1 E5 E2"},
                                {"sort Sucursal\nsort Antigüedad Ctrl", "E5 E1 E2"},
                                {"sort Sucursal\nsort Antigüedad Ctrl\nsort Sucursal Ctrl", "E2 E5 E1"},
                                {"sort Sucursal\nsort Antigüedad Ctrl\nsort Antigüedad", "E2 E1 E5"},
                                {"sort Empleado\nsort Empleado Ctrl\nsort Empleado", "E5 E2 E1"},
                                {"sort Antigüedad\nsort Empleado Shift", "E1 E2 E5"},
                                {"sort Empleado Shift\nsort Empleado", "E5 E2 E1"},
                                {"pick E1\nsort Procesar\nsort Existe Shift", "E2 *E1 E5"},
                                {"pick E1\nsort Empleado", "*E1 E2 E5"},
                                {"pick E5\nsort Antigüedad\nsort Empleado Ctrl", "*E5 E1 E2"},
                                {"pick E1\nsort Empleado Shift", "E1 E2 E5"}});
}

TEST_F(EnrolmentBrowse, ARowShowsEachColumnCutToItsWidth) {
    sql("UPDATE EMP SET APELLIDO = 'Muñoz de la Peña y Santamaría', CTA_BCO = '1234567890123456', IND_P_LIQ = 'S',"
        " CCOSTO = 'CC345678', DPTO = 'D234', AREA = 'A2345', PROCEDIMTO = '2', PORC_RFTE = 7.5, IDEMPLEADOOR = 'X1',"
        " OFICIO = 'OF', GRUPO = 'GR', SUBGRUPO = 'SG', UBICACION = 'UB', NIVEL = 'NI', SECCION = 'SE',"
        " SUC_CIA = 'SU', CLASE_EMP = 'CL', ESTADO = 'R' WHERE EMPLEADO = 'E1'");
    EXPECT_THAT(
        efectiva("set LOC:TPGENERA Todos\npress Filtrar\npress Todos\ndump").rows(),
        testing::Contains("0|E1|Muñoz de la Peña y Santam|José Ángel|01.12.2019|07|01|123456789012345|A|"
                          "71234567|C|31|05001|Retirado|R|S|CC3456|D23|A234|2|7.50|X1|OF|GR|SG|UB|NI|SE|SU|CL|1"));
}

TEST_F(EnrolmentBrowse, MarksBecomeTheChoice) {
    expectLists(startEfectiva, {{"pick E1\npick E5\npick E5", "E2 *E1 E5"},
                                {"pick E1\npress Invertir Marcas", "*E2 E1 *E5"},
                                {"pick E1\npress Filtrar\npress Procesar Marcados", "E2 E1 E5"},
                                {"pick E1\npress Procesar Marcados", "E2 E1+ E5"},
                                {"pick E1\npress Todos", "E2+ E1+ E5+"},
                                {"press Todos\npick E1\npress Invertir Marcas", "E2 E1 E5"},
                                {"press Todos\npick E1\npress DesMarcar", "E2 E1 E5"}});
    EXPECT_EQ(efectiva("dump").state("?Button9"), "hidden");
}

TEST_F(EnrolmentBrowse, EfectivaNarrowsByStatusBranchAndCriterion) {
    const std::string classified = "set GLO:CLASIFICA Clasificado\npress Filtrar\n";
    // A choice outlives a change of filter: E6, chosen among those who left, is still chosen when
    // all are shown. DESDE and HASTA are inclusive, and closing the criterion window leaves the
    // list whole.
    expectLists(
        startEfectiva,
        {{"set LOC:TPGENERA Solo Retirado\npress Filtrar", "E6"},
         {"set LOC:TPGENERA Solo Retirado\npress Todos\nset LOC:TPGENERA Todos\npress Filtrar", "E2 E1 E5 E6+"},
         {"lookup LOC:BANCO\npick 07\nset LOC:FILSUC 1", "E1 E5"},
         {"set LOC:BANCO 51", "E3 E4"},
         {"set GLO:CLASIFICA Empleado\nset GLO:DESDE E2\nset GLO:HASTA E5\npress Filtrar", "E2 E5"},
         {classified + "close\npress Todos", "E2+ E1+ E5+"},
         {classified + "pick EMPLEADO\nset QCL:CNS 1\nset QCL:DESDE E5\npress Aceptar\n"
                       "press Continuar con Informe\npress Todos",
          "E5+"}});
}

TEST_F(EnrolmentBrowse, OnlyEfectivaOpensWithTheSharedCriterion) {
    const std::string left = "global GLO:CLASIFICA Area\nglobal GLO:DESDE A2\nglobal GLO:HASTA A2\n";
    expectLists(left, {{"start QVBC0:TAGEMPMATTAREFE@F", "E2"},
                       {"start QVBC0:TAGEMPMAT@Fsb C\npress Todos", "E2+ E1+ E5+"}});
}

TEST_F(EnrolmentBrowse, BancolombiaNarrowsBySeniorityAndPaymentForm) {
    expectLists("start QVBC0:TAGEMPMAT@Fsb C\n", {{"press ?Button11\nchoose 01.12.2019", "E2 E1"},
                                                  {"set LOC:FORMAPAGO E\npress Todos", "E2 E1 E5+"},
                                                  {"lookup LOC:FORMAPAGO\npick E\npress Filtrar", "E5"}});
}

// The list of a bank's employees stops at a row that cannot be read only when it has him, and names him.
TEST_F(EnrolmentBrowse, AnEmployeeWhoseRowCannotBeReadIsNamedByTheListsThatHaveHim) {
    for (const UnreadableValue& value : unreadableValues()) {
        SCOPED_TRACE(testing::PrintToString(value));
        // Clears what the round before left in E4 and E5, so the first list is tried with E4 alone
        // unreadable.
        sql("UPDATE EMP SET F_ANTIGUEDAD = NULL, PORC_RFTE = 0 WHERE EMPLEADO IN ('E4', 'E5');" +
            value.storedFor("E4"));  // of bank 51
        EXPECT_EQ(listed(efectiva("dump")), "E2 E1 E5");

        sql(value.storedFor("E5"));
        EXPECT_THAT(efectiva("").messages(), Contains("Revise\t" + value.refusalFor("E5")));
    }
}

// A mark of enrolment that cannot be read tells nothing of him: the list of his bank stops on him and names him.
TEST_F(EnrolmentBrowse, BancolombiaNamesAnEmployeeWhoseMarkOfEnrolmentCannotBeRead) {
    // The server takes only numbers in this column, so there the unreadable mark is a number of 28
    // digits; on the other engine it is a text.
    const UnreadableValue value = onServer() ? UnreadableValue{"VAR_TRA_10", "1e27", "1000000000000000000000000000"}
                                             : UnreadableValue{"VAR_TRA_10", "'mil'", "mil"};
    sql("UPDATE EMP SET VAR_TRA_10 = 2 WHERE EMPLEADO = 'E1';" + value.storedFor("E4"));  // E4 of bank 51
    EXPECT_EQ(listed(bancolombia("dump")), "E2 E5");

    sql(value.storedFor("E5"));
    EXPECT_THAT(bancolombia("").messages(), Contains("Revise\t" + value.refusalFor("E5")));
}

// A mark left empty is 0, as every amount left empty, on either engine: he is not yet enrolled.
TEST_F(EnrolmentBrowse, BancolombiaListsAnEmployeeWhoseMarkIsEmptyAsNotYetEnrolled) {
    Lines empty = {"NULL"};
    if (!onServer()) empty.insert(empty.end(), {"''", "' '"});  // the server holds no text in a number
    for (const std::string& mark : empty) {
        // All get mark 1 first, so only an employee whose empty mark reads as 0 can be listed.
        sql("UPDATE EMP SET VAR_TRA_10 = 1; UPDATE EMP SET VAR_TRA_10 = " + mark + " WHERE EMPLEADO = 'E1'");
        EXPECT_EQ(listed(bancolombia("dump")), "E1") << mark;
    }
}

TEST_F(EnrolmentBrowse, RemembersTheBankOnlyWithAChoice) {
    const std::string stored = "SELECT DATO FROM VSV WHERE IDVARIABLE = 'Efect:Bco'";
    efectiva("set LOC:BANCO 51\npress Salir");
    EXPECT_THAT(query(stored), ElementsAre("07"));
    efectiva("set LOC:BANCO 51\npress Todos\npress Salir");
    EXPECT_THAT(query(stored), ElementsAre("51"));
}

TEST_F(EnrolmentBrowse, EfectivaWritesItsLinesAndLogsWhatIsMissing) {
    // E1 shows how telephones are written: the digits of +57 (604) 444-1234 keep their last ten,
    // 6044441234, and 555 12 is filled with zeros to 0000055512. E2 has an unknown class and city
    // and is still written, while E5 has no account and appears only in the log.
    sql("UPDATE EMP SET TELEFONO = '+57 (604) 444-1234', TELEFONO_TRABAJO = '555 12', DIRECCION_TRABAJO = 'Planta',"
        " F_NACIMIENTO = '19800704', ESTADO_CIVIL = 'SE', SEXO = 'M' WHERE EMPLEADO = 'E1';"
        "UPDATE EMP SET CLASE_DOCTO = 'X', CIUDAD_TRABAJA = '99' WHERE EMPLEADO = 'E2';"
        "UPDATE EMP SET CTA_BCO = '' WHERE EMPLEADO = 'E5'");

    const Seen seen = efectiva("press Todos\nset LOC:VER 1\npress Matricular");

    // clang-format off
    EXPECT_EQ(file("MarEfect.txt"), crlf({
        "2" "3" "000000071234567" "José           " "Ángel          " "Muñoz          " "Peña           " +
            padded("Calle 10 # 5-20", 40) + "6044441234" + padded("Planta", 40) + "0000055512" "19800704" "20191201"
            "COL" "S" "M" "0",
        "2" "1" "000000043111222" "María          " "               " "Álvarez        " "Gómez          " +
            padded("Carrera 7 # 1-15", 40) + zeros(10) + blanks(40) + zeros(10) + "00000000" "20240115"
            "COL" " " " " "0"}));
    // clang-format on
    EXPECT_THAT(runLog(), ElementsAre("Para El Proceso de Matricula de Empleados Qvbc0:TagEMPmatTarEfe - Tarjeta "
                                      "Efectiva Banco Bogota 16.03.2026",
                                      HasSubstr("El Usuario ANA"),
                                      " Para el Empleado E2 Revise la Clase de documento X Codigo Alterno 2 ",
                                      " Para el Empleado E2 Se asume 1-Cedula para todos ",
                                      " Para el Empleado E2 Revise Ciudad de Trabajo 99",
                                      " Para el Empleado E5 La cuenta Bancaria No esta definida "));
    EXPECT_THAT(seen.lines("open"), ElementsAre(HasSubstr("RRU"), HasSubstr("MarEfect.txt")));
    // This window writes no mark into EMP, unlike the one that bancolombia starts.
    EXPECT_THAT(enrolled(), IsEmpty());
}

TEST_F(EnrolmentBrowse, OnlyAYesReplacesAnExistingFile) {
    writeFile("MarEfect.txt", "earlier");
    for (const char* answer : {"answer No", "close"}) {
        EXPECT_THAT(
            efectiva(all + answer).messages(),
            ElementsAre("Borrar Archivo .\\MarEfect.txt\tArchivo de Matricula Existe | Desea Borrarlo | Confirme ?",
                        "Proceso No realizado\tNo Borro el archivo | .\\MarEfect.txt"));
        EXPECT_EQ(file("MarEfect.txt"), "earlier");
    }
    efectiva("set LOC:DIRECCION Sede\n" + all + "answer Si");
    EXPECT_THAT(file("MarEfect.txt"), HasSubstr(padded("Sede", 40) + zeros(10) + padded("Sede", 40)));
}

TEST_F(EnrolmentBrowse, BancolombiaWritesItsLinesAndMarksThoseWritten) {
    const std::string surname(160, 'S');
    // Quotes in a name would end the quoted field early, so each becomes a space, while the comma
    // stays. For E2, 160 letters, a space and 47 more letters make up the 208.
    sql("UPDATE EMP SET APELLIDO = 'Muñoz, \"Pepe\"', TIPO_CTA = 'a' WHERE EMPLEADO = 'E1';"
        "UPDATE EMP SET APELLIDO = '" +
        surname + "', NOMBRE = '" + std::string(160, 'N') +
        "' WHERE EMPLEADO = 'E2';"
        "UPDATE EMP SET CTA_BCO = '' WHERE EMPLEADO = 'E5'");

    EXPECT_THAT(bancolombia(all).messages(), IsEmpty());

    // The second line has 56 characters besides the name, which leaves 208.
    EXPECT_EQ(file("MatAch.txt"),
              crlf({R"(12345678901,7,"Muñoz,  Pepe  José Ángel",5600078,71234567,31,"Si","","","",0,0,1)",
                    "00987654321,1,\"" + surname + " " + std::string(47, 'N') +
                        R"(",5600078,43111222,31,"Si","","","",0,0,1)"}));
    // E5 has no account and so no line and no mark, which is why the next window still lists him.
    EXPECT_THAT(enrolled(), ElementsAre("E1", "E2"));
    EXPECT_EQ(listed(bancolombia("dump")), "E5");
}

TEST_F(EnrolmentBrowse, BancolombiaLeavesNeitherFileNorMarksWhenItFails) {
    // With a choice made, ?Button9 has an empty state and is not hidden as it is before one.
    const auto expectNothingDone = [this](const Seen& seen) {
        EXPECT_THAT(seen.messages(),
                    ElementsAre("Atencion\tNo se genero al Archivo - Revise matricula de Empleados"));
        EXPECT_EQ(seen.state("?Button9"), "");
        EXPECT_EQ(file("MatAch.txt"), "<missing>");
        EXPECT_THAT(enrolled(), IsEmpty());
    };
    expectNothingDone(bancolombia("set GLO:OUPUT nowhere/MatAch.txt\n" + all + "dump"));
    expectNothingDone(
        drive("start QVBC0:TAGEMPMAT@Fsb X\nset LOC:BANCO 07\nset GLO:OUPUT MatAch.txt\n" + all + "dump"));
    // The refusal comes last because it would also reach the drives above. Here it is the marking
    // in EMP that fails, and still no file may be left, or it would name employees without a mark.
    refuse("UPDATE", "EMP");
    expectNothingDone(bancolombia(all + "dump"));
}

TEST_F(EnrolmentBrowse, AnotherWindowDoesNotChangeTheChoice) {
    // The second window opens while the first has E1 chosen, chooses all and closes. Matricular
    // then reaches the first window, which must still hold E1 alone.
    bancolombia("pick E1\npress Procesar Marcados\n" + startEfectiva +
                "press Todos\npress Salir\npress Matricular");
    EXPECT_THAT(enrolled(), ElementsAre("E1"));
}

}  // namespace
}  // namespace qvbc::test
