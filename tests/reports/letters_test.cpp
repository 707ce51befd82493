/*
 * Drives the letters of a bank transfer with scripts and compares what they leave: a text line, a
 * PDF or a log. Every test starts from the fixture's ledger, and the expected sums follow from its
 * rows. The helpers reuse file names that begin with r, so a result has to be read before the next
 * run replaces it.
 */
#include "report_test.h"

namespace qvbc::test {
namespace {

using Letters = ReportTest;

TEST_F(Letters, SupportLetterAddsThePeriodsRowsOfItsBankEachInWholeUnits) {
    // Rounding comes before adding: 1000.40, 1500.40, 0 and 50 give 1000 + 1500 + 0 + 50 = 2550,
    // where the exact sum, 2550.80, would round to 2,551. The stranger's 50 counts here; the rows
    // of bank 51 and of period 02 do not.
    const std::string total = blanks(14) + "$2,550";
    EXPECT_EQ(textLine("RPTSOPACH", "clock 2026-03-05 08:00:00\n"),
              "Compañía Andina S.A.,3, Medellín, 05 de Marzo de 2026.,5,6,7,8,9,10,"
              "Autorizo a la Entidad para descontar de mi cuenta No. 400123456 la suma de " +
                  total +
                  " valor que debe ser distribuido mediante abonos en cuentas de ahorro de la Entidad.,"
                  "El valor Total a pagar :" +
                  blanks(28) + total +
                  ",Fecha Marzo 05 de 2026 correspondiente a la nomina del personal, acreditar a las respectivas "
                  "cuentas según medio magnetico y relación adjunta.,14,Peña, Inés,,\r\n");
    // The quote has to reach the query as data: no row has such a bank, so the sum is 0.
    EXPECT_THAT(textLine("RPTSOPACH", "global GLO:BCO 0'7\n"), HasSubstr(" $0 valor"));
}

// From the menu, the letter reports the last transfer of the program, and shows the company's debit account only
// when that transfer gave it: Bancolombia's of 2011 does, its PAB file does not, and Gentiex's, from bank 51, is
// another bank's.
TEST_F(Letters, SupportLetterOfTheLastTransferShowsOnlyThatTransfersDebitAccount) {
    setParameter("Qvbc:NroGent", "Norte|#1111|22223");
    setParameter("Qvbc:AgraGentOuput", "giros.txt");
    const std::string gentiex = "start QVBC0:AGRARIOGENTIEXT@F\n" + choosePeriod +
                                "set LOC:NROGENT 1111\nset LOC:FECHA_GIRO 07.03.2026\nlookup GLO:BCO\npick 51 01\n"
                                "set GLO:TPSELECCION No Aplica\npress Realiza Transferencia\npress Salir\n";
    const std::string pab =
        "start RXBC0:ACHSPAB@F\n" + choosePeriod + "lookup GLO:BCO\npick 07\npress Realiza Transferencia\n";
    const std::string of2011 = "start RXBC0:ACHS@F\n" + choosePeriod +
                               "lookup GLO:BCO\npick 07\npress Realiza Transferencia\npress Cancelar\n";
    const std::pair<std::string, std::string> cases[] = {
        {gentiex + pab, ""},
        {gentiex + of2011, "400123456"},
        {of2011 + pab, ""},
    };
    for (const auto& [transfers, account] : cases) {
        sql("DELETE FROM CHQT");
        drive(transfers + "start QVBC0:RPTSOPACH@F\n" + sendTo("Archivo") + "press Cerrar\n");
        // Without an account the blanks on both sides of the gap remain, "No.  la suma de", so an
        // account left over from an earlier transfer fails the match.
        EXPECT_THAT(file("r.qlt"), HasSubstr("descontar de mi cuenta No. " + account + " la suma de "))
            << transfers;
    }
}

TEST_F(Letters, DebitAuthorisationRepeatsTheControlSums) {
    // Unlike the support letter, this one leaves out the empty row and the stranger's: 1000 + 1500
    // = 2500. The identity numbers 71234567 and 43111222 add up to 114345789, and the accounts
    // 12345678901 and 00987654321 to 13333333222.
    EXPECT_EQ(
        textLine("RPTGENTIEX"),
        "Compañía Andina S.A.,3, Medellín, 07 de Marzo de 2026.,5,6,7,8,9,"
        "Autorizamos el debito a nuestra cuenta, por concepto de cargue del archivo gentiex 11110307 asi:,"
        "CORRIENTE,12,400123456,14,2500,16,17,DOS MIL QUINIENTOS PESOS.,"
        "Para pagar a los beneficiarios contenidos en el archivo entregado, cuyas sumatorias consignadas en el "
        "registro de control son:,2,21,2500,23,0,25,26,0,28,0,30,701,32,114345789,34,13333333222,"
        "La Fecha de inicio de pago de los giros será el día 02 de Abril de 2026.,"
        "Peña, Inés,Representante Legal,\r\n");
}

TEST_F(Letters, ControlSumsFollowTheTermsOfTheFile) {
    // Each case changes one global, which works because start puts these lines after the usual
    // ones. FIJA takes the 0123 of GLO:OFIDES for both rows: 123 + 123 = 246.
    const std::pair<std::string, std::string> cases[] = {
        {"global GLO:TIPOTRANS Banco\n", ",30,11200,32,"},  // 5600 of 5600078, twice
        {"global GLO:TIPOTRANS FIJA\n", ",30,246,32,"},    {"global GLO:TIPOTRANS Otra\n", ",30,0,32,"},
        {"global GLO:FORMA_GIRO 1\n", ",34,0,La Fecha"},   {"global GLO:CTA_EMPRESA 9\n", ",AHORROS,12,9,"},
        {"global GLO:NROGENT 11110308\n", ",0,21,0,23,"},
    };
    for (const auto& [globals, expected] : cases) EXPECT_THAT(textLine("RPTGENTIEX", globals), HasSubstr(expected));
}

TEST_F(Letters, SettlementsCountInEveryPeriodAndAnAccountWithADashCountsNothing) {
    // E3 of period 02 joins in: 700.50 rounds to 701, so 2500 becomes 3201, and 1020304050 raises
    // the identity sum to 1134649839. The account 777-02 leaves the last sum as it was.
    EXPECT_THAT(textLine("QVLDRPTGENTIEX"),
                HasSubstr(",3,21,3201,23,0,25,26,0,28,0,30,1402,32,1134649839,34,13333333222,"));
}

TEST_F(Letters, ALetterIsOnePageAlsoOnItsSideAndInALargerFont) {
    const std::string page = printed("RPTGENTIEX",
                                     "global PWF:LANDSCAPE 1\nglobal PWF:SLCFONT 1\nglobal PWF:FONTSIZE 13\n"
                                     "global PWF:LOGO missing.png\n");
    EXPECT_THAT(page, HasSubstr("VALOR DEL DEBITO EN NUMERO 2,500"));
    EXPECT_THAT(page, HasSubstr("Representante Legal"));
    EXPECT_THAT(page, Not(HasSubstr("Andina")));
    EXPECT_THAT(outputOf("pdftotext -raw r -"), HasSubstr("TIPO DE CUENTA CORRIENTE\nNUMERO DE CUENTA 400123456"));
    // outputOf squeezes the padding of pdfinfo, without which "Pages: 1" would not match.
    EXPECT_THAT(outputOf("pdfinfo r"), testing::AllOf(HasSubstr("Pages: 1\n"), HasSubstr("792 x 612")));
}

TEST_F(Letters, TracesGoToALogOfTheirOwn) {
    writeFile("RRU.txt", "a warning of the run\r\n");
    // Only E2 is traced, so E1 has no line in the log although the letter counts both.
    setParameter("Qvbc:AgraGentDebugEmp", "E2");
    const Seen seen = drive(start("RPTGENTIEX") + "press Aceptar\n");

    const std::string unset = blanks(20);
    EXPECT_THAT(seen.lines("open"), ElementsAre(home() + "/RRU_Reporte.txt"));
    EXPECT_EQ(file("RRU_Reporte.txt"),
              crlf({" Para la Reporte soporte Transferencia Agrario - El proceso Qvau:AgrarioGentiext16.03.2026",
                    "        El Usuario ANA De la Empresa Compañía Andina S.A.",
                    " EMPLEADO E2 NOMBRE Álvarez Gómez María loc:VlrNet 1500.4",
                    " EMPLEADO 43111222 VALOR 1500.4 LOC:CTA_BEN 00987654321 LOC:CONT_FEC " + unset +
                        " LOC:CONT_DES " + unset + " LOC:CONT_DOC " + unset + " LOC:CONT_CTA " + unset +
                        " LOC:CONT_GIR " + unset + " GLO:OFIDES 0123 LOC:CTA_BEN 00987654321 loc:VlrNet 1500.4"}));
    EXPECT_EQ(file("RRU.txt"), "a warning of the run\r\n");
}

}  // namespace
}  // namespace qvbc::test
