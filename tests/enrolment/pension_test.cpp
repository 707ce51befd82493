/*
 * Feeds one set of movements to three contribution windows and checks how each totals them into
 * its file. Pensions stores the grouping PV, the movements and the withholding data; proteccion
 * and porvenir set the period and PV, add the caller's fields and accept. SkandiaContributions
 * builds on the same rows, adds the concepts with a sub-account and a key, and runs the third
 * window through generate. The caller's fields follow the defaults, so they override them.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using testing::AllOf;

// In the grouping PV, E1 has 300,000 at 50 % less 20,000, and a closed 70,000.60: 200,000.60, with 10 % withheld.
// E2 has 12,345.50 and a concept without a sign. ZZ is no employee.
class Pensions : public PayrollTest {
protected:
    Pensions() {
        // P4 has no sign and does not count in the grouping, so E2's 999 stays out of the first
        // two files. The row in PRF exempts 40 % of a contribution before the withholding is
        // worked out.
        sql("INSERT INTO PRF (PORCENTAJE) VALUES (40);"
            "INSERT INTO AGC (AGRUPACION) VALUES ('PV');"
            "INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENTAJE) VALUES ('PV', 'P1', '+', 100),"
            " ('PV', 'P2', '+', 50), ('PV', 'P3', '-', 100), ('PV', 'P4', '', 100), ('XX', '1000', '+', 100);"
            "UPDATE EMP SET PORC_RFTE = 10 WHERE EMPLEADO = 'E1';"
            "UPDATE EMP SET APELLIDO = 'De la Torre Ibáñez y Peña', CLASE_DOCTO = 'CE', DOCTO_IDENT = '0043111222'"
            " WHERE EMPLEADO = 'E2'");
        move("E1", "P2", "300000");
        move("E1", "P3", "20000");
        move("E1", "P1", "70000.60", "C");
        move("E2", "P1", "12345.50");
        move("E2", "P4", "999");
        move("ZZ", "P1", "500");
    }

    // The value goes into the SQL without quotes, so it must be a number literal. The default
    // state, a blank, is an open movement and C a closed one.
    void move(const std::string& employee, const std::string& code, const std::string& value,
              const std::string& state = " ") {
        sql("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, VALOR, CONCEPTO) VALUES "
            "('01', '01', '2026', '03', '01', '" +
            employee + "', '" + state + "', " + value + ", '" + code + "')");
    }

    // The answer comes before the fields because the question about missing parameters is asked as
    // the window starts.
    Seen proteccion(const std::string& fields = "", const std::string& answer = "") {
        return drive("start RXBC0:PENVOLPROT@F\n" + answer + choosePeriod + "set LOC:AGRUPACION PV\n" + fields +
                     "press Aceptar");
    }

    Seen porvenir(const std::string& fields = "") {
        return drive("start RXBC0:PENVOLPORV@F\n" + choosePeriod +
                     "set LOC:AGRUPACION PV\nset LOC:CIUDAD Medellín\nset LOC:DIRECCION Calle 1\n"
                     "set LOC:TELEFONO 4440000\nset LOC:RESPONSABLE Iván Núñez\nset LOC:FAX 4440001\n" +
                     fields + "press Aceptar");
    }
};

TEST_F(Pensions, ProteccionSplitsEachTotalByTheTaxBenefit) {
    // E1 has withholding, so his 200,000.60 goes, as 200,001, into the column with the benefit,
    // and the benefit is 200,001 x 60 % x 10 %, written as 12,000. E2 and ZZ have none and go into
    // the column before it, ZZ with a document of zeros.
    const Seen seen = proteccion();

    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tTermino Satisfactoriamente"));
    const std::string filler = zeros(117) + blanks(2);
    // clang-format off
    EXPECT_EQ(file("ENCA.TXT"), crlf({
        "890.123.456" + padded("Compañía Andina S.A.", 50) + "00003" "20260315" + blanks(103),
        "00071234567" "20260315" "0000000000000" "0000020000100" "0000001200000" + filler,
        "00043111222" "20260315" "0000001234600" "0000000000000" "0000000000000" + filler,
        "00000000000" "20260315" "0000000050000" "0000000000000" "0000000000000" + filler}));
    // clang-format on
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(Pensions, WithoutWithholdingParametersAsksAndExemptsAQuarter) {
    sql("DELETE FROM PRF");

    const Seen declined = drive("start RXBC0:PENVOLPROT@F\nanswer No");
    EXPECT_THAT(declined.messages(),
                ElementsAre("\tNo hay Parámetros de Retención en la Fuente definidos - Continua?"));
    EXPECT_THAT(declined.lines("window"), IsEmpty());

    // Without PRF a quarter is exempt, so 200,001 x 75 % x 10 % gives 15,000 instead of 12,000.
    proteccion("", "answer OK\n");
    EXPECT_THAT(file("ENCA.TXT"), HasSubstr("00000200001000000001500000"));
}

TEST_F(Pensions, APeriodWithoutContributionsEmptiesTheFileUnlessItIsKept) {
    writeFile("ENCA.TXT", "earlier");
    EXPECT_THAT(proteccion("set GLO:PRD 02\nset GLO:BORRA N\n").messages(),
                ElementsAre("Revise\tNo hay Registros para exportar"));
    EXPECT_EQ(file("ENCA.TXT"), "earlier");

    // Without GLO:BORRA N the same period leaves an empty file in place of the earlier one.
    proteccion("set GLO:PRD 02\n");
    EXPECT_EQ(file("ENCA.TXT"), "");
}

TEST_F(Pensions, WhatDoesNotFitLeavesTheEarlierFile) {
    writeFile("ENCA.TXT", "earlier");
    // P3 is subtracted, so E3's one movement gives a total of -1, which the column refuses.
    move("E3", "P3", "1");
    EXPECT_THAT(proteccion().messages(), ElementsAre(AllOf(HasSubstr("E3"), HasSubstr("APORDSINBT"))));

    // Twelve digits do not go into a column of eleven. E3 still has his negative total, but the
    // one message names E2.
    sql("UPDATE EMP SET DOCTO_IDENT = '123456789012' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(proteccion().messages(), ElementsAre(AllOf(HasSubstr("E2"), HasSubstr("CEDULA"))));
    EXPECT_EQ(file("ENCA.TXT"), "earlier");
}

TEST_F(Pensions, AWithholdingTooLargeToWorkOutTheBenefitWithIsRefusedByItsEmployeeAndColumn) {
    writeFile("ENCA.TXT", "earlier");
    sql("UPDATE EMP SET PORC_RFTE = 1e20 WHERE EMPLEADO = 'E1'");
    EXPECT_THAT(proteccion().messages(),
                ElementsAre("Revise\tEl valor \"100000000000000000000\" de EMP.PORC_RFTE del"
                            " empleado E1 no es un número con el que se pueda calcular."));
    EXPECT_EQ(file("ENCA.TXT"), "earlier");
}

TEST_F(Pensions, ProteccionRequiresTheNameOfItsUnusedDetailFile) {
    setParameter("PROT:DETALLE", "");
    EXPECT_THAT(proteccion().messages(), ElementsAre("\tDiligencie Campos de Pantalla"));
}

TEST_F(Pensions, PorvenirPartsTheSurnamesAndTakesTheCheckDigitZero) {
    // A letter as check digit counts as not filled in, while 0 is a digit like the others and not
    // an empty field.
    EXPECT_THAT(porvenir("set LOC:DV X\n").messages(), ElementsAre("\tDiligencie Campos de Pantalla"));
    EXPECT_THAT(porvenir("set LOC:DV 0\nset LOC:TIPDOCTO C\n").messages(),
                ElementsAre("Revise\tTermino Satisfactoriamente"));

    // This file has whole amounts, 7, 6 and 7 digits wide. Its surnames part at the first space:
    // "De la Torre Ibáñez y Peña" gives "De" and "la Torre Ibáñez", the latter cut at 15
    // characters.
    const auto amounts = [](const char* with, const char* benefit, const char* without) {
        return blanks(49) + with + blanks(45) + benefit + blanks(25) + without + blanks(9);
    };
    // clang-format off
    EXPECT_EQ(file("PORVENIR.TXT"), crlf({
        "00000101" + padded("PORVENIR", 40) + "800224808" "0" + padded("Compañía Andina S.A.", 40) + "C"
            "890.123.456-" + padded("Calle 1", 39) + padded("Medellín", 19) + padded("Iván Núñez", 17) +
            "4440000   " "4440001   " "2026" "03",
        "000002" "C" "    71234567" "Muñoz          " "Peña           " "José Ángel     " +
            amounts("0200001", "012000", "0000000"),
        "000002" "C" "    43111222" "De             " "la Torre Ibáñez" "María          " +
            amounts("0000000", "000000", "0012346"),
        "000002" " " "           0" + blanks(45) + amounts("0000000", "000000", "0000500")}));
    // clang-format on
}

class SkandiaContributions : public Pensions {
protected:
    SkandiaContributions() {
        // The variable's name differs in case and its value in spelling, yet both concepts must
        // end up in sub-account S.
        sql("INSERT INTO VCP (CONCEPTO, VARIABLE, DATO) VALUES ('P2', 'CLAVESUB', 'Sí'), ('P3', 'ClaveSub', 'S')");
        setParameter("SKAN:CLAVE", "AÑ12");
        setParameter("SKAN:AGRUP_CPT", "PV");
    }

    Seen generate(const std::string& fields = "") {
        return drive("start QVBC0:WINPAGSKANDIA@F\n" + choosePeriod + fields + "press Generar Archivo");
    }
};

TEST_F(SkandiaContributions, SumsOpenMovementsAsStoredByIdentityAndSubAccount) {
    // Amounts count here as stored, without sign or percentage, and closed ones are left out: P2
    // and P3 give 300,000 + 20,000 = 320,000. Lines are rounded before they are added, so each
    // 0.005 enters the header as 0.01 and the total is 333,844.02; the unrounded amounts would
    // give 333,844.01.
    move("E1", "P1", "-0.504");
    move("E3", "P1", "0.005");
    move("E4", "P1", "0.005");

    const Seen seen = generate();

    EXPECT_EQ(file("PAGSKANDIA.TXT"),
              crlf({"5754|AÑ12|890.123.456|2026/03/15|6|333844.02", "04||||500|Y|0", "04|0043111222|C||13344.5|Y|0",
                    "04|1020304050|E||0.01|Y|0", "04|71234567|C||-0.5|Y|0", "04|71234567|C|S|320000|Y|0",
                    "04|8300400|C||0.01|Y|0"}));
    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_THAT(runLog(), IsEmpty());
}

TEST_F(SkandiaContributions, TracesEveryMovementAndLine) {
    // With E1 alone left, the trace can be given in full: the first movement adds a line, the
    // second raises it to 320,000, and the closed one does not appear.
    sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E1'");
    setParameter("SKAN:DEBUGP", "1");

    EXPECT_THAT(generate().lines("open"), ElementsAre(HasSubstr("RRU")));

    const std::string read = " EMP:EMPLEADO E1 NOMBRE José Ángel Muñoz Peña";
    const std::string summed = " EMP:EMPLEADO E1 Nro Identificacion 71234567 TipIdentificacion C Monto ";
    EXPECT_THAT(
        runLog(),
        ElementsAre(" Para el Archivo de Pagos Skandia - El proceso Qvbc0:WinPagSkandia 16.03.2026 10:20AM",
                    "        El Usuario ANA De la Empresa Compañía Andina S.A.",
                    HasSubstr(" FILTRADO MLQ  SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM"),
                    read, " ADD QSK, QSK:NroIde 71234567 QSK:Certif S Monto 300000     VALOR 300000",
                    summed + "300000     Clave Subcuenta S LOC:CLAVESUB S TOTAL 300000", read,
                    " PUT QSK, QSK:NroIde 71234567 QSK:Certif S Monto 320000     VALOR 20000",
                    summed + "320000     Clave Subcuenta S LOC:CLAVESUB S TOTAL 320000",
                    " ENCABEZADO  5754|AÑ12|890.123.456|2026/03/15|1|320000",
                    " EMP:EMPLEADO E1 QSK:NroIde 71234567 QSK:TipIde C QSK:Certif S QSK:MontoS 320000    ",
                    " REGISTRO  1 : 04|71234567|C|S|320000|Y|0"));
}

TEST_F(SkandiaContributions, SaysWhyThereIsNoFile) {
    EXPECT_THAT(generate("set LOC:CLAVE\n").messages(),
                ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));

    // A refused amount leaves no file at all, whereas a period without movements leaves an empty
    // one.
    move("E4", "P1", "12345678.91");
    EXPECT_THAT(generate().messages(), ElementsAre(AllOf(HasSubstr("E4"), HasSubstr("MONTOS"))));
    EXPECT_EQ(file("PAGSKANDIA.TXT"), "<missing>");

    EXPECT_THAT(generate("set GLO:PRD 02\n").messages(),
                ElementsAre("revise\tArchivo de Pagos Skandia no generado"));
    EXPECT_EQ(file("PAGSKANDIA.TXT"), "");
    EXPECT_EQ(runLog().size(), 2);
}

}  // namespace
}  // namespace qvbc::test
