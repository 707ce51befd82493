/*
 * Generates the affiliation file for one value of a grouping and checks its header, lines and log.
 * The fixture gives E1 full personal data and three salaries and puts him in the grouping;
 * generate picks it by lookup, applies the caller's fields, accepts and dumps the window. The
 * tests change rows first and then read the file, which a refused run leaves as it was.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using testing::AllOf;

class SkandiaAffiliation : public PayrollTest {
protected:
    SkandiaAffiliation() {
        // The salary from January 2026 applies, as the one from April is still to come. The
        // monthly amount is 480,000.25 x 240 / 120 hours x 0.7 = 672,000.35. E2 has another value
        // of the grouping and stays out.
        sql("INSERT INTO AGD (AGRUPACION, DATO) VALUES ('FONDO', 'SKA');"
            "INSERT INTO OGR (AGRUPACION, DATO, OFICIO, EMPLEADO) VALUES ('FONDO', 'SKA', '2', 'E1'),"
            " ('FONDO', 'OTRO', '1', 'E2');"
            "INSERT INTO OFI (OFICIO, DESCRIPCION) VALUES ('AN', 'Analista de Nómina y Pagos');"
            "INSERT INTO FSA (FACTOR_SALARIO, FACTOR) VALUES ('INT', 0.7);"
            "INSERT INTO HSL (EMPLEADO, F_INICIAL, SALARIO) VALUES ('E1', '20250101', 400000),"
            " ('E1', '20260101', 480000.25), ('E1', '20260401', 999999);"
            "UPDATE EMP SET OFICIO = 'AN', FACTOR_SALARIO = 'INT', CIUDAD_EXPIDE = '05001', CIUDAD_NACE = '76109',"
            " CIUDAD = '11001', F_NACIMIENTO = '19800704', ESTADO_CIVIL = 'se', SEXO = 'M', NRO_HIJOS = 3,"
            " DIRECCION = 'Calle 10|5', TELEFONO = '2345678', CELULAR = '3001234567', EMAIL = 'jose@andina.example'"
            " WHERE EMPLEADO = 'E1'");
        setParameter("SKAN:CLAVE", "AB12");
    }

    Seen generate(const std::string& fields = "") {
        return drive("start QVBC0:WINAFILSKANDIA@F\nlookup LOC:AGRUPACION\npick FONDO SKA\n" + fields +
                     "press Aceptar\ndump");
    }
};

TEST_F(SkandiaAffiliation, WritesTheGroupingInOrderOfOccupationAndCode) {
    // Occupation 1 puts E4 and ZZ ahead of E1, who has 2. ZZ has no personal data but still gets a
    // line and counts in the header's 3. The bar in E1's address becomes a space, since bars
    // separate the fields.
    sql("INSERT INTO OGR (AGRUPACION, DATO, OFICIO, EMPLEADO) VALUES ('FONDO', 'SKA', '1', 'ZZ'),"
        " ('FONDO', 'SKA', '1', 'E4')");

    const Seen seen = generate("set LOC:FECHAAPOR 01.04.2026\n");

    EXPECT_EQ(
        file("AFISKANDIA.TXT"),
        crlf({"5751|AB12|890.123.456|3",
              "01|C|8300400|||0000/00/00|2026/04/01|Quintero||Luis|0000/00/00||| | |0 |||||||66601|A|51|||0||0|0",
              "01|||||0000/00/00|2026/04/01||||0000/00/00||| | |0 ||||||||||||0||0|0",
              "01|C|71234567|001|05|1980/07/04|2026/04/01|Muñoz|Peña|José Ángel|1980/07/04|109|76|D|M|3 |"
              "Calle 10 5|001|11|2345678|3001234567|jose@andina.example|12345678901|A|07|001|11|672000.35|"
              "Analista de Nómina y|0|0"}));
    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_EQ(seen.value("?GLO:TREG"), "50");
}

TEST_F(SkandiaAffiliation, TheSalaryLosesOnlyDecimalsToFit) {
    // With no factor and 30 days the monthly salary equals the stored one. Ten characters are the
    // limit: 12345678.96 is cut to 12345678.9 without rounding, 123456789.96 also loses its point,
    // and eleven whole digits are refused.
    sql("UPDATE EMP SET FACTOR_SALARIO = ''; UPDATE TNM SET DIAS = 30");
    for (const auto& [salary, written] :
         {std::pair{"12345678.96", "|12345678.9|"}, {"123456789.96", "|123456789|"}, {"0.499", "|0.5|"}}) {
        sql(std::string("UPDATE HSL SET SALARIO = ") + salary);
        generate();
        EXPECT_THAT(file("AFISKANDIA.TXT"), HasSubstr(written));
    }
    for (const char* change : {"UPDATE HSL SET SALARIO = 12345678901", "DELETE FROM TNM"}) {
        sql(change);
        EXPECT_THAT(generate().messages(), ElementsAre(AllOf(HasSubstr("E1"), HasSubstr("SALMES"))));
        // The file is still that of the last salary that fitted, 0.499 written as 0.5.
        EXPECT_THAT(file("AFISKANDIA.TXT"), HasSubstr("|0.5|"));
    }
}

TEST_F(SkandiaAffiliation, TracesEachEmployee) {
    setParameter("SKAN:DEBUG", "1");

    // Just after noon the twelve-hour clock must give 12:05PM, not 00:05 or AM.
    EXPECT_THAT(generate("clock 2026-03-16 12:05:00\n").lines("open"), ElementsAre(HasSubstr("RRU")));

    const std::string e1 = " EMP:EMPLEADO E1 ";
    EXPECT_THAT(
        runLog(),
        ElementsAre(" Para el Archivo de Afiliaciones Skandia - El proceso Qvbc0:WinAfilSkandia 16.03.2026 12:05PM",
                    HasSubstr("El Usuario ANA"), e1 + "NOMBRE José Ángel Muñoz Peña",
                    e1 + "SALARIO MENSUAL 672000.35 HSL:SALARIO 480000.25 HRS PERIODO 120 HORAS MES 240 FACTOR 0.7",
                    e1 + "OFICIO AN Analista de Nómina y Pagos", e1 + "EMP:CLASE_DOCTO C QSK:TipIde C",
                    e1 + "PRIMER APELL Muñoz SEG APELL Peña APELLIDOS Muñoz Peña",
                    e1 + "QSK:TipIde C QSK:CtaBan 12345678901"));
}

TEST_F(SkandiaAffiliation, AValueWithoutEmployeesGivesNoHeader) {
    // With nobody to list, the earlier content is not kept and not even the header is written.
    EXPECT_THAT(generate("set LOC:DATO NADIE\n").messages(),
                ElementsAre("revise\tArchivo de Afiliaciones Skandia no generado"));
    EXPECT_EQ(file("AFISKANDIA.TXT"), "");
}

}  // namespace
}  // namespace qvbc::test
