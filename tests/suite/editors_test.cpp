/*
 * Drives the editing windows with typed scripts, then compares the messages shown, the rows left
 * in the tables and in the log CAMBIOS, and the windows or button states reported. Where the
 * fixture's own rows are not enough, a test first stores more with sql, and it reads back what was
 * saved with query. In a script, pick opens a list's row, while row merely highlights it for the
 * button pressed next. A refused form stays open, so the lines that follow correct it and accept
 * it again.
 */
#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using EditorsTest = PayrollTest;

// The first Aceptar would give Bco:Uno the key of the other row and is refused; with its own key
// back, the same form is stored. The quote in d'Or must reach the table as typed. Borrar answered
// No must leave Bco:Dos, and answered Yes must remove it.
TEST_F(EditorsTest, AChangedParameterIsStoredAndLogged) {
    sql("INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Bco:Uno', '1'), ('Bco:Dos', '2')");
    const Seen seen = drive(R"(start QVLQ:BRWVSV@F
pick Bco:Uno
set VSV:IDVARIABLE Bco:Dos
press Aceptar
set VSV:IDVARIABLE Bco:Uno
set VSV:DATO d'Or
press Aceptar
row Bco:Dos
press Borrar
answer No
press Borrar
answer Yes
)");
    EXPECT_THAT(seen.messages(), Contains(HasSubstr("Ya existe un registro")));
    EXPECT_THAT(query("SELECT IDVARIABLE, DATO FROM VSV"), ElementsAre("Bco:Uno|d'Or"));
    // A change is logged as two rows, 2 with the new image and 9 with the old one, and a removal
    // as 3 with what was removed. The refused change and the removal answered No leave nothing
    // here.
    EXPECT_THAT(query("SELECT TABLA, ACCION, IMAGEN, USUARIO, FECHA FROM CAMBIOS ORDER BY ACCION"),
                ElementsAre("VSV|2|Bco:Uno;d'Or;;;|ANA|20260316", "VSV|3|Bco:Dos;2;;;|ANA|20260316",
                            "VSV|9|Bco:Uno;1;;;|ANA|20260316"));
}

// The third employee's accounts, in the window that distributes his net over them.
const std::string accountsOfE3 = R"(global GLO:TIPO_NOM 01
global GLO:CLASE_NOM 01
global GLO:ANO 2026
global GLO:MES 03
global GLO:PRD 01
start QVBC0:SLCEMPT@F
row E3
press Distribucion Cuentas
)";

TEST_F(EditorsTest, AnAccountIsCheckedAndAddedAfterTheEmployeesOthers) {
    const Seen seen = drive(accountsOfE3 + R"(press Agregar
set EMPT:BANCO 99
set EMPT:CTA_BCO 123
press Aceptar
set EMPT:BANCO 07
press Aceptar
pick 77702
set EMPT:VALOR 101
press Aceptar
set EMPT:VALOR 12.5
press Aceptar
)");
    EXPECT_THAT(seen.messages(),
                ElementsAre(HasSubstr("El banco 99 no existe"), HasSubstr("no puede pasar de 100")));
    // The third row's priority, holder and value were never typed: the form gives the next
    // priority, 3, the holder of the first account and 100. The limit of 100 binds 77702, a
    // percentage, and not 55501, whose fixed amount stays 300000.
    EXPECT_THAT(
        query("SELECT CNSEMPT, EMPLEADO, PRIORIDAD, CTA_BCO, IDTERCERO, VALOR FROM EMPT ORDER BY CNSEMPT"),
        ElementsAre("1|E3|1|55501|1020304050|300000", "2|E3|2|77702|52999888|12.5", "3|E3|3|123|1020304050|100"));
}

TEST_F(EditorsTest, AFixedAmountIsKeptExactlyOrRefusedByItsColumn) {
    const Seen seen = drive(accountsOfE3 + R"(pick 55501
set EMPT:VALOR 12345678901.123456
press Aceptar
)");
    if (onServer()) {
        EXPECT_THAT(seen.messages(), IsEmpty());
        EXPECT_THAT(query("SELECT VALOR FROM EMPT WHERE CNSEMPT = 1"), ElementsAre("12345678901.123456"));
        return;
    }
    // The figure has 17 digits, 11 before the point and 6 after. A floating-point column is sure
    // of 15, so it is refused rather than rounded, and the row keeps its 300000.
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("12345678901.123456 de EMPT.VALOR tiene más de 15")));
    EXPECT_THAT(query("SELECT VALOR FROM EMPT WHERE CNSEMPT = 1"), ElementsAre("300000"));
}

TEST_F(EditorsTest, AnEditorGoesAsFarAsTheUsersRights) {
    // Gives the list a row, so that Change is judged by the right and not by an empty list.
    setParameter("Bco:Uno", "1");
    // Once one right is stored, whatever is not granted is closed: the two windows started first
    // do not open, and the third opens with Change alone enabled.
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_MOD) VALUES ('NOMINA', 'Qvlq:BrwVSV', 'U', 'ANA', '1')");
    const Seen seen = drive("start ZEP:BRWTHY@Fsb x\nstart QVCSG:BRWBAT@F\nstart QVLQ:BRWVSV@F\ndump\n");
    EXPECT_THAT(seen.lines("window"), ElementsAre("Parámetros"));
    EXPECT_EQ(cat(seen.state("?Insert"), "|", seen.state("?Change"), "|", seen.state("?Delete")),
              "disabled||disabled");
}

TEST_F(EditorsTest, AUsersProcessStartsAWindowButNoLedgerFunction) {
    sql("INSERT INTO BAT (NOMBRE, PROCEDIMIENTO) VALUES ('Borrar', 'QVBC0:O_VERFCHQT@FsbsbOsbOsb')");
    const Seen seen = drive(R"(start QVCSG:BRWBAT@F
press Ejecutar
press Agregar
set BAT:NOMBRE Extraer
set BAT:PROCEDIMIENTO QVBC0:WINEXTCHQT@F
press Aceptar
row Extraer
press Ejecutar
)");
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("No existe la ventana QVBC0:O_VERFCHQT")));
    // The added process names a window, so running it opens that window last.
    EXPECT_EQ(seen.lines("window").back(), "Generar Pagos");
}

// A user's process is a way to what the tree, as it is listed for the clerk, or a menu starts, under the rights of
// the window that it starts; never to a window that only another window starts, which trusts that one to have
// checked them, as the generator of BIC's file and the choice of whom to pay, nor to help that the tree hides.
TEST_F(EditorsTest, AUsersProcessStartsOnlyWhatTheTreeOrAMenuStarts) {
    sql("INSERT INTO BAT (NOMBRE, PROCEDIMIENTO) VALUES ('Bic', 'QVBC0:OGENBIC@F'), ('Elegir', 'RXBC0:WINTPSLC@F'),"
        " ('Ayuda', 'ZEP:TREEAYUDA@Fsb'), ('Enlace', 'QVBC0:NEN040@F'), ('Cootrafa', 'RXBC0:COOTRAFA@F'),"
        " ('Parametros', 'QVLQ:BRWVSV@F')");
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, GRUPO, SCCNOEJEC, SCCVER) VALUES"
        " ('NOMINA', 'Qvbcm:TreeApp', '?LIST1', '', '1', 'D')");
    // With these rights stored, a window without one is closed to ANA. Consulting alone is enough
    // to open the parameters.
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
        " ('NOMINA', 'Qvcsg:BrwBAT', 'U', 'ANA', '1', '1', '1', '0'),"
        " ('NOMINA', 'Rxbc0:Cootrafa', 'U', 'ANA', '1', '1', '1', '0'),"
        " ('NOMINA', 'Qvlq:BrwVSV', 'U', 'ANA', '0', '0', '0', '1')");
    std::string script = "start QVCSG:BRWBAT@F\n";
    // Parametros opens a window over the list of processes, and Esc closes it so that the next row
    // command finds the list again. Cootrafa goes last, so its window can stay open.
    for (const char* process : {"Bic", "Elegir", "Ayuda", "Enlace", "Parametros", "Cootrafa"}) {
        script +=
            cat("row ", process, "\npress Ejecutar\n", process == std::string("Parametros") ? "key Esc\n" : "");
    }
    const Seen seen = drive(script);
    // Without a right on BIC's link, its window does not open, as from the menu.
    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tNo existe la ventana QVBC0:OGENBIC@F.",
                                             "Revise\tNo existe la ventana RXBC0:WINTPSLC@F.",
                                             "Revise\tNo existe la ventana ZEP:TREEAYUDA@Fsb."));
    EXPECT_THAT(seen.lines("window"),
                ElementsAre("Procesos Definidos por el Usuario", "Parámetros", "Transferencia Cootrafa"));
}

TEST_F(EditorsTest, GeneratedHelpKeepsWhatTheInstallationWrote) {
    sql("INSERT INTO THY (TEMA, TITULO, TEXTO) VALUES ('Rxbc0_ACHs', 'Propio', 'Llame al banco')");
    const Seen seen = drive(R"(start QVBCM0:TREEAPP@F
press Expandir Todo
pick "Generar Ayuda sobre..."
pick "Buscar Ayuda sobre..."
pick Rxbc0_ACHs
pick RXBC0_COOTRAFA
)");
    // The topic written beforehand keeps its own title and text, while the one for Cootrafa is
    // generated with its path through the tree.
    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("nuevos: 57"), "Propio\tLlame al banco",
                                             HasSubstr("Transferir a .... > Cootrafa > Transferencia")));
}

}  // namespace
}  // namespace qvbc::test
