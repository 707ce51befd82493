/*
 * Drives the two windows that write the Gentiex file, one for payroll and one for settlements, and
 * compares the file, the ledger, the printed reports and the run log. GentiexTest holds the
 * parameters, the usual fields and the builders of expected lines; its two subclasses differ in
 * how work() reaches the window. A run writes column names, a control line of sums and one line
 * for each giro, then enters the giros in CHQT under the file's number. The reports are made from
 * those entries, so a transfer must come before them. A second run with the same number asks
 * before it replaces the first.
 */
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

const std::string columnNames =
    "Ofiexpide|FechaGiro|OfiDesti|tipo_doc_solic|num_doc_solic|dig_verif_nit_solic|apellidos_solic|nombre_solic|"
    "direccion_solic|tel_solic|tipo_doc_benef|num_doc_benef|dig_verif_nit_benef|apellidos_benef|nombre_benef|"
    "dirección_benef|tel_benef|tipo_benefi|cod_forma_pago|num_cta|valor_giro|valor_comis|valor_porte|valor_iva|"
    "cod_convenio";
// Messages are compared as title, tab, text; the blanks at the end are part of the text.
const std::string generated = "Generacion Del Gentiex\tProceso Generado ";
const std::string notGenerated = "REVISE\tENLACE DE BANCO AGRARIO NO GENERADO";
const std::string incomplete = "Revise\tDiligencie Campos de la Pantalla";
const std::string alreadyUsed =
    "Generacion Del Gentiex\tGentiex Numero 11110307 ya generado, ||Desea continuar (Borrar el anterior) ";
// Ends in a line break so that further steps, such as an answer or a report, can be added straight
// after it.
const std::string transfer = "press Realiza Transferencia\n";

// Shared ground for both windows: the parameters that fill their fields, and the expected texts
// that payroll and settlement files have in common.
class GentiexTest : public PayrollTest {
protected:
    GentiexTest() {
        const std::pair<std::string, std::string> parameters[] = {
            {"Ouput", "giros.txt"}, {"OfiExp", "0230"},      {"TipDocSol", "2"},   {"DoctoSol", "890123456"},
            {"DVSol", "7"},         {"ApelSol", "Compañía"}, {"NomSol", "Andina"}, {"DirSol", "Calle 1"},
            {"TelSol", "4440000"},  {"FormPag", "2"},        {"CodConv", "9"},     {"OfiDes", "0099"}};
        // The names in the table are only endings: "OfiExp" is stored as Qvbc:AgraGentOfiExp. A
        // test can override one later with setParameter() before it opens the window.
        for (const auto& [name, value] : parameters) setParameter("Qvbc:AgraGent" + name, value);
        setParameter("Qvbc:NroGent", "Norte|#1111|22223");
    }

    // File 11110307, from the company's account at bank 07.
    const std::string usualFields =
        "set LOC:NROGENT 1111\nset LOC:FECHA_GIRO 07.03.2026\nlookup GLO:BCO\npick 07 01\n"
        "set GLO:TPSELECCION No Aplica\n";

    // A deposit. `who` is the document, the empty check digit, surnames and names.
    static std::string giro(const std::string& office, const std::string& who, const std::string& account,
                            const std::string& value) {
        // Gives the 25 columns of columnNames, four of them from `who`. The date is the day of the
        // run, 16 March, as in the log's heading; the 07.03.2026 of LOC:FECHA_GIRO goes into the
        // number and the ledger instead. The last column is the 1111 of LOC:NROGENT, not the 9 of
        // the CodConv parameter.
        return "0230|2026/03/16|" + office + "|2|890123456|7|Compañía|Andina|Calle 1|4440000|1|" + who +
               "|Calle 1|4440000|1|2|" + account + "|" + value + ",00|0|0|0|1111";
    }

    // Steps for the classification window, to be placed after the transfer button and before
    // "Continuar con Informe". `priority` decides the place of the criterion in the sorting when
    // there are several.
    static std::string classify(const std::string& criterion, int priority, const std::string& from,
                                const std::string& to) {
        return "pick " + criterion + "\nset QCL:CNS " + std::to_string(priority) + "\nset QCL:DESDE " + from +
               "\nset QCL:HASTA " + to + "\npress Aceptar\n";
    }

    // From the window: the report's text goes to r.qlt.
    static std::string report(const std::string& button) {
        // The payment date is set here because the reports refuse to print without it. The steps
        // end with the preview closed, so more steps for the transfer window can follow.
        return "set GLO:FECHA_PAGO 02.04.2026\npress " + button +
               "\nset PWF:DESTINO Archivo\nset PWF:TMPFILE r\npress Aceptar\npress Cerrar\n";
    }

    // The file has these control sums, and the debit authorisation gives the same.
    void expectSums(const std::string& count, const std::string& offices, const std::string& documents,
                    const std::string& accounts, const std::string& total) {
        // The runs of bars stand for empty columns: the sum of documents is in column 12 and the
        // sum of accounts in column 20, under the values they add up. The line break in front
        // requires the control line to start a line of its own, after the column names.
        EXPECT_THAT(file("giros.txt"), HasSubstr("\r\n9999|" + count + "|" + offices + "|||||||||" + documents +
                                                 "||||||||" + accounts + "|" + total + ",00|0|0|0"));
        EXPECT_THAT(file("r.qlt"), HasSubstr("11110307 asi:,CORRIENTE,12,400123456,14," + total + ","));
        EXPECT_THAT(file("r.qlt"), HasSubstr("son:," + count + ",21," + total + ",23,0,25,26,0,28,0,30," + offices +
                                             ",32," + documents + ",34," + accounts + ","));
    }
};

// Payroll giros: the window is started directly and pays the period that choosePeriod selects.
// `steps` comes last, so it can change any of the usual fields before the button is pressed.
class Gentiex : public GentiexTest {
protected:
    Seen work(const std::string& steps) {
        return drive("start QVBC0:AGRARIOGENTIEXT@F\n" + choosePeriod + usualFields + steps);
    }
};

TEST_F(Gentiex, WritesAGiroForEachAccountAtTheBankAndEntersThatAccount) {
    // A bar inside a name would open a new column, so the file has a blank in its place. The long
    // name is also cut, to "Ana Sofía del Carme".
    sql("UPDATE EMPT SET MND_PAGO = 'USD' WHERE CNSEMPT = 2; UPDATE EMP SET NOMBRE = 'Ana|Sofía del Carmen' "
        "WHERE EMPLEADO = 'E3'");
    const Seen seen = work(transfer + "dump");

    EXPECT_THAT(seen.messages(), ElementsAre(generated));
    EXPECT_THAT(seen.lines("open"), ElementsAre(home() + "/RRU.txt"));
    // The agreement's code follows the chosen number; the CodConv parameter had put 9 there.
    EXPECT_EQ(seen.value("?LOC:COD_CONVENIO"), "1111");
    // By the employees' own bank. E2's branch has no office code.
    EXPECT_EQ(file("giros.txt"),
              crlf({padded(columnNames, 400),
                    padded("9999|3|1402|||||||||1134649839||||||||13333410924|4200001,00|0|0|0", 400),
                    padded(giro("0701", "71234567||Muñoz Peña|José Ángel", "12345678901", "1500001"), 400),
                    padded(giro("", "43111222||Álvarez Gómez|María", "00987654321", "2000000"), 400),
                    padded(giro("0701", "1020304050||Pérez Ríos|Ana Sofía del Carme", "77702", "700000"), 400)}));
    // The ledger has the cents that the file rounds away, and the beneficiary's own account with
    // its leading zeros. USD comes from the EMPT row changed above.
    EXPECT_THAT(ledger("EMPLEADO, BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, IDTERCERO, FORMAPAGO, MONEDA, VALOR"),
                ElementsAre("E1|07|01|12345678901|A|71234567|T|1008|1500000.5",
                            "E2|07|02|00987654321|C|43111222|T|1008|2000000.25",
                            "E3|07|01|77702|C|1020304050|M|USD|700000.4"));
    EXPECT_THAT(query("SELECT DISTINCT BANCO_G, SUCURSAL_G, CUENTA_G, N_TRANS, FECHA FROM CHQT"),
                ElementsAre("07|01|400123456|11110307|20260307"));
}

// Each amount is rounded first: the exact total, 4,200,001.64, would give one more.
TEST_F(Gentiex, TheLetterRepeatsTheControlLineUnderEveryRule) {
    // The nets become 1500000.70, 2000000.45 and 700000.49, the last after 300000 of E3's goes to
    // bank 51. Rounded one by one they are 1500001 + 2000000 + 700000 = 4200001.
    sql("UPDATE MLQ SET VALOR = 2000000.45 WHERE EMPLEADO = 'E2'; UPDATE MLQ SET VALOR = 1000000.49 WHERE "
        "EMPLEADO = 'E3'; UPDATE MLQ SET VALOR = 100000.05 WHERE EMPLEADO = 'E1' AND NATURALEZA = '2'");
    // How the office sums arise: by the employee's branch, 701 + 0 + 701 = 1402, as E2's has no
    // code; with Banco, 3 × 5600 = 16800; with Fija, three times the OfiDes parameter, 3 × 99 =
    // 297. The second case pays in cash, so there are no accounts to add and their sum is 0.
    const struct {
        std::string fields, offices, accounts;
    } cases[] = {{"", "1402", "13333410924"},
                 {"set LOC:TIPOTRANS Banco\nset LOC:FORMAPAGO 1\n", "16800", "0"},
                 {"set LOC:TIPOTRANS Fija\n", "297", "13333410924"}};
    for (const auto& each : cases) {
        // Without this the second case would find its number in use and stop at the question.
        sql("DELETE FROM CHQT");
        work(each.fields + transfer + report("Generar Soporte Autorizacion"));
        expectSums("3", each.offices, "1134649839", each.accounts, "4200001");
    }
}

TEST_F(Gentiex, AsksBeforeItReplacesItsNumberAndLeavesOtherNumbers) {
    work(transfer);
    const std::string first = file("giros.txt");
    // Leaves only E2 to pay, so that a file written again would differ from the first one.
    sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E2'");

    EXPECT_THAT(work(transfer + "answer No").messages(), ElementsAre(alreadyUsed));
    EXPECT_EQ(file("giros.txt"), first);
    EXPECT_EQ(ledger().size(), 3);

    // Another number brings no question, and its row is added beside the three of the first. 22223
    // followed by 0307 is cut to eight characters, hence 22223030 below.
    EXPECT_THAT(work("set LOC:NROGENT 22223\n" + transfer).messages(), ElementsAre(generated));
    // On OK the three rows of 11110307 give way to the single one that this run pays.
    EXPECT_THAT(work(transfer + "answer OK").messages(), ElementsAre(alreadyUsed, generated));
    EXPECT_THAT(query("SELECT EMPLEADO, N_TRANS FROM CHQT ORDER BY N_TRANS"),
                ElementsAre("E2|11110307", "E2|22223030"));
}

TEST_F(Gentiex, SaysSoWhenItWroteNoGiro) {
    // April has nothing to pay, but MLQ is not empty, so the check for movements lets the run
    // start. It ends with an empty file and a message of its own.
    EXPECT_THAT(work("set GLO:MES 04\n" + transfer).messages(), ElementsAre(notGenerated));
    EXPECT_EQ(file("giros.txt"), "");
}

TEST_F(Gentiex, WritesNothingWithoutAClassificationOrMovements) {
    // Continues from the classification window without picking a criterion.
    EXPECT_THAT(work("set GLO:TPSELECCION Clasificado\n" + transfer + "press Continuar con Informe").messages(),
                ElementsAre("Revise\tNo Indico Clasificacion "));
    // With no row at all in MLQ the run is refused before the file is created, hence "<missing>"
    // rather than an empty text.
    sql("DELETE FROM MLQ");
    EXPECT_THAT(work(transfer).messages(), ElementsAre("\tNO EXISTE MOVIMIENTO LIQUIDADO"));
    EXPECT_EQ(file("giros.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(Gentiex, AHiddenEmployeeCheckDoesNotCount) {
    // The check is ticked while "Empleado" shows it, then hidden by "No Aplica". It keeps its tick
    // but must not ask for a choice of employees: all three are paid.
    work("set GLO:TPSELECCION Empleado\nset GLO:SLCEMP 1\nset GLO:TPSELECCION No Aplica\n" + transfer);
    EXPECT_EQ(ledger().size(), 3);
}

TEST_F(Gentiex, DebitsNoAccountOfAnotherBank) {
    // The company account looked up before is of bank 07, so it is left out once the bank is 51.
    // E3 is paid here too, for the part of the net that goes to bank 51.
    work("set GLO:BCO 51\n" + transfer);
    EXPECT_THAT(ledger("EMPLEADO, SUCURSAL_G, CUENTA_G"), ElementsAre("E3||", "E4||"));
}

TEST_F(Gentiex, NeverCutsAnAccountOrADocument) {
    // Thirteen digits, one more than CTA_BEN holds. The run stops with a message that names the
    // employee and the field, and leaves no file, although E1 before E2 was in order.
    sql("UPDATE EMP SET CTA_BCO = '1234567890123' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(work(transfer).messages(), ElementsAre(testing::ContainsRegex("E2.*CTA_BEN")));
    EXPECT_EQ(file("giros.txt"), "<missing>");
    // A giro in cash has no account.
    EXPECT_THAT(work("set LOC:FORMAPAGO 1\n" + transfer).messages(), ElementsAre(generated));
    EXPECT_THAT(file("giros.txt"), HasSubstr("María|Calle 1|4440000|1|1||2000000,00|"));

    // The cash run entered its giros under the same number; they have to go, or the next run would
    // ask about replacing them first.
    sql("DELETE FROM CHQT; UPDATE EMP SET DOCTO_IDENT = '123456789012' WHERE EMPLEADO = 'E1'");
    EXPECT_THAT(work(transfer).messages(), ElementsAre(testing::ContainsRegex("E1.*DOCUM_BEN")));
    setParameter("Qvbc:AgraGentDoctoSol", "890123456789");
    // E1's document and E2's account are still too long, yet the only message is about the
    // applicant's document: that one is checked before the employees are.
    EXPECT_THAT(work(transfer).messages(), ElementsAre(HasSubstr("DOCUM_SOL")));
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(Gentiex, ATabThatEndsANameGoesWithItsTrailingBlanks) {
    sql("UPDATE EMP SET APELLIDO = 'Muñoz Peña\t', NOMBRE = 'José Ángel\t\t' WHERE EMPLEADO = 'E1'");
    work(transfer);
    EXPECT_THAT(
        file("giros.txt"),
        HasSubstr("\r\n" + padded(giro("0701", "71234567||Muñoz Peña|José Ángel", "12345678901", "1500001"), 400) +
                  "\r\n"));
}

TEST_F(Gentiex, AReportNeedsItsFieldsAndAFile) {
    const std::string letter = "press Generar Soporte Autorizacion\n";
    const std::string list = "press Generar Estrategia\n";
    // The first letter lacks the payment date and the list lacks the city. The second letter has
    // its date, so it gets as far as looking for the number's giros and finds none.
    EXPECT_THAT(
        work(letter + "set GLO:FECHA_PAGO 02.04.2026\n" + list + letter).messages(),
        ElementsAre(
            incomplete, incomplete,
            "Reconstruccion Generacion Del Gentiex\tGentiex Numero 11110307 no tiene registros generados "));

    sql("INSERT INTO CIU (CIUDAD, DESCRIPCION) VALUES ('05360', 'Itagüí')");
    const Seen seen = work(transfer + "lookup GLO:CIUDAD\npick 05360\n" + report("Generar Estrategia"));
    EXPECT_THAT(seen.messages(), ElementsAre(generated));
    EXPECT_NE(file("r.qlt"), "<missing>");
}

TEST_F(Gentiex, TracesOneEmployeeWithTheSumsOfAll) {
    // E2 is in the range but not followed. The log has lines for E3 alone, while the sums in it
    // include E2: documents 43111222 + 1020304050 = 1063415272, accounts 987654321 + 77702 =
    // 987732023, amounts 2000000 + 700000 = 2700000.
    work("set LOC:DEBUG 1\nset LOC:DEBUGEMP E3\nset GLO:TPSELECCION Clasificado\n" + transfer +
         classify("Empleado", 1, "E2", "E3") + "press Continuar con Informe");
    EXPECT_THAT(
        runLog(),
        ElementsAre(
            " Para la Transferencia Agrario - El proceso Qvbc0:AgrarioGentiext16.03.2026",
            "        El Usuario ANA De la Empresa Compañía Andina S.A.",
            " FILTRADO CHQT  SELECT TOP 1 * FROM CHQT WHERE  CHQT.BANCO_G  = '07' AND  CHQT.TIPO_NOM  = '01' AND "
            " CHQT.CLASE_NOM  = '01' AND  CHQT.ANO  = '2026' AND  CHQT.MES  = '03' AND  CHQT.PERIODO  = '01' AND "
            " CHQT.N_TRANS  = '11110307'",
            " FILTRADO EMP SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = '01' AND EMPLEADO >= 'E2'"
            " AND EMPLEADO <= 'E3' ORDER BY EMP.BANCO,EMP.APELLIDO,EMP.EMPLEADO",
            " EMPLEADO E3 EMP:FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1 EMP:Banco 51 GLO:BCO 07 glo:slcEmp 0",
            " EMPLEADO E3 NOMBRE Pérez Ríos Ana VlrNet$ 1000000.4",
            " EMPLEADO E3 QEMPT:NETO 300000 QEMPT:Banco 51 GLO:BCO 07",
            " EMPLEADO E3 QEMPT:NETO 700000.4 QEMPT:Banco 07 GLO:BCO 07",
            " GRABANDO QAGR EMPLEADO 1020304050 APELLIDO Pérez Ríos QAGR:NOMBR_BEN Ana VALOR 700000.4 QAGR:CTA_BEN"
            " 77702        LOC:CONT_FEC 2 LOC:CONT_DES 701 LOC:CONT_DOC 1063415272 LOC:CONT_CTA 987732023 LOC:CONT_GIR"
            " 2700000 QAGR:OFIDESTIN 0701 LOC:DOCTO_SOL 890123456   QAGR:CTA_BEN 77702        VlrNet$ 700000.4"
            " LOC:FORMAPAGO 2"));
}

TEST_F(Gentiex, OpensWithItsDefaults) {
    // Takes away the fixture's parameters, so the fields show the window's own first values: the
    // file is C:\Pagos.Dat, not giros.txt.
    sql("DELETE FROM VSV");
    const Seen seen = drive("start QVBC0:AGRARIOGENTIEXT@F\ndump\n" + transfer);
    EXPECT_EQ(seen.value("?GLO:OUPUT"), "C:\\Pagos.Dat");
    EXPECT_EQ(seen.state("?LOC:OFIDES"), "hidden");
    // The selection type opens on "No Aplica", which hides the employee check.
    EXPECT_EQ(seen.state("?GLO:SLCEMP"), "hidden");
    EXPECT_THAT(seen.messages(), ElementsAre(incomplete));

    setParameter("Qvbc:AgraGentOuput", "");
    EXPECT_EQ(drive("start QVBC0:AGRARIOGENTIEXT@F\ndump").value("?GLO:OUPUT"), "C:\\Pagos.TXT");
}

// Settlement giros: work() goes through the settlement window, which chooses the form of payment
// and the employees, and opens the giro window with its "Banco Agrario" button. No payroll period
// is chosen, as each settlement brings its own.
class SettlementGentiex : public GentiexTest {
protected:
    // E1 left twice; E3, whose own account is at bank 51, once.
    SettlementGentiex() {
        // Nets are 750.65 − 250.25 = 500.40 and 300.40 for E1 and 400000.50 for E3; the file has
        // 500, 300 and 400001. PERIODO joins year, month and period, so 20260202 is entered in the
        // ledger as month 02, period 02.
        sql("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO, AREA) VALUES"
            " ('E1', 1, '1', 'T', '20260316', '20260310', '01', '02', '20260202', 'A7'),"
            " ('E1', 2, '2', 'T', '20260316', '20260311', '01', '01', '20260301', 'A8'),"
            " ('E3', 3, '2', 'T', '20260316', '20260312', '01', '01', '20260302', 'A6');"
            "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) VALUES"
            " (1, 'E1', '20260316', '1000', 750.65), (1, 'E1', '20260316', '2000', 250.25),"
            " (2, 'E1', '20260316', '1000', 300.40), (3, 'E3', '20260316', '1000', 400000.50)");
    }

    Seen work(const std::string& steps) {
        // The retirement dates are left as the window opens them, on the day of the run. That is
        // why the fixture's settlements have 20260316.
        return drive(
            "start QVBC0:QVLDGENTRANSF@F\nset GLO:FORMAPAGO T\nset GLO:E_D E1\nset GLO:E_H E3\n"
            "press Banco Agrario\n" +
            usualFields + steps);
    }
};

TEST_F(SettlementGentiex, WritesAGiroForEachSettlementAndItsLetterAgrees) {
    // Every EMPT row now says USD, yet only E3's giro is entered with it; E1's two keep 1008.
    sql("UPDATE EMPT SET MND_PAGO = 'USD'");
    EXPECT_THAT(work(transfer + report("Generar Soporte Autorizacion")).messages(), ElementsAre(generated));

    // E1's two settlements stay two giros, and the sums count E1 twice: offices 701 + 701 + 5101 =
    // 6503, documents 2 × 71234567 + 1020304050 = 1162773184. Unlike the payroll file, these lines
    // are not padded to 400 characters.
    EXPECT_EQ(file("giros.txt"),
              crlf({columnNames, "9999|3|6503|||||||||1162773184||||||||24691413303|400801,00|0|0|0",
                    giro("0701", "71234567||Muñoz Peña|José Ángel", "12345678901", "500"),
                    giro("0701", "71234567||Muñoz Peña|José Ángel", "12345678901", "300"),
                    giro("5101", "1020304050||Pérez Ríos|Ana", "55501", "400001")}));
    expectSums("3", "6503", "1162773184", "24691413303", "400801");
    EXPECT_THAT(ledger("EMPLEADO, CLASE_NOM, MES, PERIODO, AREA, MONEDA, VALOR, BANCO_G, CUENTA_G, N_TRANS, FECHA"),
                testing::UnorderedElementsAre("E1|02|02|02|A7|1008|500.4|07|400123456|11110307|20260307",
                                              "E1|01|03|01|A8|1008|300.4|07|400123456|11110307|20260307",
                                              "E3|01|03|02|A6|USD|400000.5|07|400123456|11110307|20260307"));
}

TEST_F(SettlementGentiex, ClassifiesByTheSettlementsOwnBranchAndListsWhatItPaid) {
    // The branch is set on E3's settlement and not on the employee, so only a classification that
    // reads LQE can find it.
    sql("UPDATE LQE SET SUC_CIA = 'S2' WHERE CNS = 3; INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Sucursal', 'S2');"
        "INSERT INTO CIU (CIUDAD, DESCRIPCION) VALUES ('05360', 'Itagüí')");
    work("set GLO:TPSELECCION Clasificado\n" + transfer + classify("Sucursal", 1, "S2", "S2") +
         "press Continuar con Informe\nset GLO:CIUDAD 05360\nset GLO:OBSERVACION Liquidaciones del mes de marzo\n" +
         report("Generar Estrategia"));

    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E3"));
    // The amount is printed rounded, without decimals and filled with zeros to 15 digits: 400000.5
    // gives 000000000400001.
    EXPECT_EQ(file("r.qlt"),
              crlf({"1020304050,Ana,,000000000400001,Liquidaciones del mes de marzo,Itagüí,Pérez Ríos,,"
                    "Representante Legal,"}));
}

// By payroll, period, employee and amount, whatever order the engine keeps the rows in: here another program has
// changed the date of E1's since, which has the server keep them last. The text line describes the last row, E1's
// of payroll 01 02.
TEST_F(SettlementGentiex, ListsItsGirosInTheSameOrderOnEitherEngine) {
    sql("INSERT INTO CIU (CIUDAD, DESCRIPCION) VALUES ('05360', 'Itagüí')");
    work(transfer);
    sql("UPDATE CHQT SET FECHA = '20260308' WHERE EMPLEADO = 'E1'");
    // Printed from a new window that has made no transfer, so the list can only come from the
    // ledger rows of the number.
    work("set GLO:CIUDAD 05360\n" + report("Generar Estrategia"));
    EXPECT_EQ(file("r.qlt"),
              crlf({"71234567,José Ángel,,000000000000500,,Itagüí,Muñoz Peña,,Representante Legal,"}));
}

TEST_F(SettlementGentiex, ReplacesOnlyItsOwnBanksRowsOfTheNumber) {
    // The same number at another bank. It must neither raise the question for bank 07 nor be
    // deleted with that bank's rows.
    sql("INSERT INTO CHQT (BANCO_G, N_TRANS, EMPLEADO, VALOR) VALUES ('51', '11110307', 'E4', 5)");
    // LOC:CTLBCOEMP limits the run to employees whose own bank is the run's; E3 is at 51 and drops
    // out.
    EXPECT_THAT(work("set LOC:CTLBCOEMP 1\n" + transfer).messages(), ElementsAre(generated));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G"), ElementsAre("E1|07", "E1|07", "E4|51"));

    sql("DELETE FROM LQD");
    // The old rows are deleted on OK, before it turns out that there is nothing to pay. The run
    // then ends with an empty file and without bank 07's earlier giros.
    EXPECT_THAT(work(transfer + "answer OK").messages(), ElementsAre(alreadyUsed, notGenerated));
    EXPECT_EQ(file("giros.txt"), "");
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G"), ElementsAre("E4|51"));
}

// Without the check of the employee's bank, bank 51 pays all three settlements.
TEST_F(SettlementGentiex, DebitsNoAccountOfAnotherBank) {
    work("set GLO:BCO 51\n" + transfer);
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G"), ElementsAre("E1|51||", "E1|51||", "E3|51||"));
}

TEST_F(SettlementGentiex, NeedsItsNumberButNoPayrollMovements) {
    sql("DELETE FROM MLQ");
    // The giro date is part of the file's number, so the first press is refused. With the date
    // back, the empty MLQ does not matter: this window does not look for payroll movements.
    EXPECT_THAT(work("set LOC:FECHA_GIRO\n" + transfer + "set LOC:FECHA_GIRO 07.03.2026\n" + transfer).messages(),
                ElementsAre(incomplete, generated));
}

TEST_F(SettlementGentiex, ClassifiesByPayrollAndOrdersByTheCriteria) {
    // Puts E3's settlement in payroll 00 01, which sorts before E1's 01 01 although E3 comes after
    // E1.
    sql("UPDATE LQE SET TIPO_NOM = '00' WHERE CNS = 3; INSERT INTO NOM (TIPO_NOM, CLASE_NOM) VALUES ('00', '01')");
    // The payroll range compares type and class joined, so "0001" to "0101" leaves out E1's
    // settlement of payroll 01 02. Following E9, who is not in the range, keeps employee lines out
    // of the log but not the query.
    work("set GLO:TPSELECCION Clasificado\nset LOC:DEBUG 1\nset LOC:DEBUGEMP E9\n" + transfer +
         classify("Nomina", 1, "0001", "0101") + classify("Empleado", 2, "E1", "E3") +
         "press Continuar con Informe");

    // Sums of the two giros left: offices 5101 + 701 = 5802, accounts 55501 + 12345678901 =
    // 12345734402, amounts 400001 + 300 = 400301.
    EXPECT_THAT(file("giros.txt"),
                testing::EndsWith(crlf({"9999|2|5802|||||||||1091538617||||||||12345734402|400301,00|0|0|0",
                                        giro("5101", "1020304050||Pérez Ríos|Ana", "55501", "400001"),
                                        giro("0701", "71234567||Muñoz Peña|José Ángel", "12345678901", "300")})));
    EXPECT_THAT(
        runLog(),
        Contains(testing::EndsWith(
            "LQE.FORMAPAGO = 'T' AND TIPO_NOM||CLASE_NOM >= '0001' AND TIPO_NOM||CLASE_NOM <= '0101' And EMPLEADO >= 'E1'"
            " AND EMPLEADO <= 'E3'  ORDER BY TIPO_NOM,CLASE_NOM,LQE.EMPLEADO,LQE.F_LIQ")));
}

TEST_F(SettlementGentiex, TracesEveryStep) {
    // E1 keeps one settlement without amounts. It is traced with a net of 0 and gets no giro, so
    // the sums are E3's alone.
    sql("DELETE FROM LQD WHERE CNS_LQE <> 3; DELETE FROM LQE WHERE CNS = 2");
    // The form of payment is LOC:FORMA_PAGO in this window, but LOC:FORMAPAGO in the payroll one.
    // Cash leaves the account blank in the giro and its sum at 0, while the ledger entry still
    // names account 55501.
    work("set LOC:DEBUG 1\nset LOC:FORMA_PAGO 1\n" + transfer);
    EXPECT_THAT(
        runLog(),
        ElementsAre(
            " Para la Transferencia Agrario - El proceso Qvbc:AgrarioGentiext16.03.2026",
            "        El Usuario ANA De la Empresa Compañía Andina S.A.",
            " FILTRADO CHQT  SELECT TOP 1 * FROM CHQT WHERE  CHQT.BANCO_G  = '07' AND  CHQT.N_TRANS  = '11110307'",
            " FILTRADO CHQT  DELETE FROM CHQT  WHERE  CHQT.N_TRANS  = '11110307' AND  CHQT.BANCO_G  = '07'",
            " FILTRADO LQE  SELECT * FROM LQE  WHERE  LQE.EMPLEADO  >= 'E1' AND  LQE.EMPLEADO <= 'E3' AND  LQE.F_RETIRO "
            " BETWEEN '20260316' AND '20260316' AND  LQE.FORMAPAGO = 'T' ORDER BY LQE.EMPLEADO,LQE.F_LIQ",
            " EMPLEADO E1 NOMBRE Muñoz Peña José Ángel loc:VlrNet 0",
            " EMPLEADO E3 NOMBRE Pérez Ríos Ana loc:VlrNet 400000.5",
            " EMPLEADO E3 TIPO_NOM 01 CLASE 01 ANO 2026 MES 03 PERIODO 02 glo:bco 07",
            " GRABANDO QAGR EMPLEADO 1020304050 APELLIDO Pérez Ríos QAGR:NOMBR_BEN Ana VALOR 400000.5 QAGR:CTA_BEN " +
                blanks(12) +
                " LOC:CONT_FEC 1 LOC:CONT_DES 5101 LOC:CONT_DOC 1020304050 LOC:CONT_CTA 0 LOC:CONT_GIR 400001 QAGR:OFIDESTIN 5101"
                " LOC:DOCTO_SOL 890123456   QAGR:CTA_BEN " +
                blanks(12) + " loc:VlrNet 400000.5 LOC:FORMA_PAGO 1",
            " REGISTRA ENCABEZADO RECORDS(QAGR) 1",
            " Qvld:O_CreaCHQT EMPLEADO E3 BANCO 51 SUCURSAL 01 CTA_BCO 55501 TIPO_CTA A LOC:VALOR 400000.5 FORMA PAGO T",
            " CREANDO CHQT NOMINA 0101 PERIODO 20260302 LOC:BCOACH 07 EMP:EMPLEADO E3 IN:VALOR 400000.5"));
}

// The test's engine need not understand them: the statement is logged before it is sent.
TEST_F(SettlementGentiex, AsksForTheNumberInTheEnginesOwnWords) {
    // Each engine limits the query to one row in its own way: FIRST 1 after SELECT, or a ROWNUM
    // condition that comes first in the WHERE. The traces above have the TOP 1 form.
    const std::pair<std::string, std::string> engines[] = {
        {"informix", " SELECT FIRST 1 CHQT.EMPLEADO FROM CHQT  WHERE  CHQT.BANCO_G  = '07'"},
        {"ORACLE", " SELECT CHQT.EMPLEADO FROM CHQT  WHERE  ROWNUM = 1  AND  CHQT.BANCO_G  = '07'"}};
    for (const auto& [engine, statement] : engines) {
        work("global GLO:MOTOR " + engine + "\n" + transfer);
        // The condition on the number is the same for both engines, so it is added here and not in
        // the table.
        EXPECT_THAT(runLog(), Contains(" FILTRADO CHQT " + statement + " AND  CHQT.N_TRANS  = '11110307'"));
    }
}

}  // namespace
}  // namespace qvbc::test
