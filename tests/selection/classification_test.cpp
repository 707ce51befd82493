/*
 * Drives the window that sets the classification criteria with scripted steps, and checks its rows
 * and the filter it leaves behind. The filter is judged by its effect: a second window is started
 * in the same run, and the employees it lists are those who pass.
 */
#include "selection_test.h"

namespace qvbc::test {
namespace {

class Classification : public SelectionTest {
protected:
    Classification() {
        // The criterion "Area" gets the label "Gerencia", which is the name the tests pick it by.
        // In SQL a doubled quote stands for one, so the last code is O'N.
        sql("INSERT INTO DTR (CRITERIO, ETIQUETA) VALUES ('Area', 'Gerencia');"
            "INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A1'), ('Depto', 'D1'), ('Ccosto', 'O''N')");
    }

    const std::string open = "start QVBC0:WINCLAEMP@F\n";

    // An empty `from` sends a "set" without a value, which leaves the lower bound blank.
    static std::string give(const std::string& criterion, int priority, const std::string& from) {
        return cat("pick ", criterion, "\nset QCL:CNS ", priority, "\nset QCL:DESDE ", from, "\npress Aceptar\n");
    }

    // The employees, by surname, who pass the filter that `steps` leave.
    Lines passing(const std::string& steps) {
        // The steps come first, as the list must start with the filter already in place.
        const Seen seen =
            drive(steps + inPeriod + "global GLO:CLASIFICA Clasificado\nstart RXBC0:TAGEMPBCO@F\ndump");
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        return cells(seen, {1});
    }
};

TEST_F(Classification, CriteriaInUseFollowTheOthersByPriorityAndOutlastTheWindow) {
    // "Seccion" and "Depto" share priority 2. The blank lower bound gets an upper one of nines,
    // while "D1" is repeated as its own upper bound. "Nivel" was cancelled, so its 7 is not kept.
    const Seen seen = drive(open + give("Depto", 2, "D1") + give("Gerencia", 1, "A1") + give("Seccion", 2, "") +
                            "pick Nivel\nset QCL:CNS 7\npress Cancelar\npress Cancelar\n" + open + "dump");
    EXPECT_THAT(seen.rows(),
                ElementsAre("0|Sucursal|||SUC_CIA", "0|Sucursal del Banco|||SUCURSAL", "0|Empleado|||EMPLEADO",
                            "0|CCosto|||CCOSTO", "0|Oficio|||OFICIO", "0|Ubicacion|||UBICACION", "0|Grupo|||GRUPO",
                            "0|Subgrupo|||SUBGRUPO", "0|Nivel|||NIVEL", "0|ClaseEmpleado|||CLASE_EMP",
                            "0|Division|||DIVISION", "0|SubDivision|||SUBDIVISION", "0|Proyecto|||PROYECTO",
                            "0|Nomina|||TIPO_NOM,CLASE_NOM", "1|Gerencia|A1|A1|AREA",
                            "2|Seccion||99999999999999999999|SECCION", "2|Depto|D1|D1|DPTO"));
}

TEST_F(Classification, TheFilterJoinsTheRangesAndChangesOnlyOnContinuar) {
    const std::string done = "press Continuar con Informe\n";
    const std::string two = open + give("Depto", 2, "D1") + give("Gerencia", 1, "A1") + done;
    EXPECT_THAT(passing(two), ElementsAre("E1", "E5", "E6"));
    EXPECT_THAT(passing(two + open + give("Empleado", 3, "E5") + "press Cancelar\n"),
                ElementsAre("E1", "E5", "E6"));

    // A payroll bound is type and class run together: "0101" is type 01, class 01. Payroll 0102 is
    // added so that it exists, but no employee passes it.
    sql("UPDATE EMP SET CCOSTO = 'O''N' WHERE EMPLEADO = 'E4'; INSERT INTO NOM (TIPO_NOM, CLASE_NOM) VALUES ('01', '02')");
    EXPECT_THAT(passing(open + give("CCosto", 1, "O'N") + give("Nomina", 2, "0101") + done), ElementsAre("E4"));
    EXPECT_THAT(passing(open + give("Nomina", 1, "0102") + done), IsEmpty());
}

TEST_F(Classification, ABackslashInABoundIsOnlyACharacterWhateverTheServerTakesItFor) {
    sql(R"(INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Depto', 'D\1'), ('Depto', 'x\'' OR 1=1 --');
        UPDATE EMP SET DPTO = 'D\1' WHERE EMPLEADO = 'E4')");
    // With this setting off, PostgreSQL reads a backslash in a plain literal as an escape. The
    // bounds must still match character by character: the first finds nobody, the second finds E4.
    connectWith("SET standard_conforming_strings TO off");
    EXPECT_THAT(passing(open + give("Depto", 1, R"(x\' OR 1=1 --)") + "press Continuar con Informe\n"), IsEmpty());
    EXPECT_THAT(passing(open + give("Depto", 1, R"(D\1)") + "press Continuar con Informe\n"), ElementsAre("E4"));
}

TEST_F(Classification, APayrollAndABankBranchComeFromTheirLookups) {
    // The code 0999 is no payroll, so the lookup opens, and the choice fills the upper bound as
    // well.
    EXPECT_EQ(drive(open + "pick Nomina\nset QCL:DESDE 0999\npick 01 01\ndump").value("?QCL:HASTA"), "0101");

    const std::string branch = open + "pick \"Sucursal del Banco\"\n";
    EXPECT_EQ(drive(branch + "lookup QCL:DESDE\npick 51 01\ndump").value("?QCL:DESDE"), "01");
    // A lower bound above the upper one moves the upper one up to it.
    EXPECT_EQ(drive(branch + "set QCL:HASTA A\nset QCL:DESDE B\ndump").value("?QCL:HASTA"), "B");
}

}  // namespace
}  // namespace qvbc::test
