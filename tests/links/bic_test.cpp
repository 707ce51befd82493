/*
 * Checks the bank file that one window writes in two layouts: a plain one with a separate control
 * file, and an on-line one with a header and no control file. Each test changes a few rows, runs
 * the window through the shared helper and compares the files byte for byte, often with the ledger
 * as well. Files get whole amounts while the ledger keeps the fractions. The window stores its own
 * choices only when the run succeeds.
 */
#include "link_test.h"

namespace qvbc::test {
namespace {

class BicLink : public LinkTest {
protected:
    BicLink() {
        sql("INSERT INTO ENL (BANCO_BIC, ARH_BIC, ARHCTL_BIC, CUENTA_DB, FCH_PAG)"
            " VALUES ('07', 'bic.txt', 'ctl.txt', '400123456', '20260307')");
    }

    Seen run(const std::string& fields) { return transfer("QVBC0:NEN040@F", fields, "Transferir"); }

    const std::string header = "Cuenta,Documento,Nombre,Entidad,Tipo,Local,Valor,Concepto,Referencia,Cheque";
};

TEST_F(BicLink, ControlLineAddsUpTheDetailsAsWritten) {
    // Amounts chosen so that the order of rounding and adding matters. The details are rounded to
    // 1500001, 700000 and 2000001, which add up to 4200002; adding first gives 4200001.4 and would
    // put 4200001 in the control line.
    sql("UPDATE EMPT SET PROP_CTA = 'A'; UPDATE MLQ SET VALOR = 2000000.5 WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(run("set GLO:PRD_PAG 2603").messages(), IsEmpty());

    EXPECT_EQ(file("bic.txt"), crlf({"12345678901,001500001.00,7,0,", "77702      ,000700000.00,1,1,",
                                     "00987654321,002000001.00,1,0,"}));
    EXPECT_EQ(file("ctl.txt"), crlf({"400123456  ,004200002.00,00003,260307,2603"}));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07|400123456|1500000.5", "E2|07|400123456|2000000.5", "E3|07|400123456|700000.4"));
}

TEST_F(BicLink, StoresItsOwnColumnsAndKeepsWhatAFormStoredMeanwhile) {
    // The second form saves its column after this window has read the row and before it writes it
    // back. Writing back the whole row would wipe out avi.txt.
    run("set GLO:PRD_PAG 2603\nset ENL:ARH_BIC otro.txt\nset ENL:FCH_PAG 20.03.2026\n"
        "start QVBC0:NEN0058@F\nset ENL:ARH_CONAVI avi.txt\npress Aceptar");

    EXPECT_THAT(query("SELECT ARH_BIC, FCH_PAG, ARH_CONAVI FROM ENL"), ElementsAre("otro.txt|20260320|avi.txt"));
}

TEST_F(BicLink, AnEmptyRunEmptiesBothFilesAndStoresNothing) {
    writeFile("ctl.txt", "earlier");

    // Month 04 has nobody to pay. The account typed here must not be stored, and the text already
    // in the control file must go.
    EXPECT_THAT(run("set GLO:PRD_PAG 2603\nset GLO:MES 04\nset ENL:CUENTA_DB 1").messages(),
                ElementsAre("\tenlace del bic no generado"));

    EXPECT_EQ(file("bic.txt") + file("ctl.txt"), "");
    EXPECT_THAT(query("SELECT CUENTA_DB FROM ENL"), ElementsAre("400123456"));
}

TEST_F(BicLink, NeedsAKnownBankAndForTheControlFileItsPeriodAndDate) {
    // The three cases lack everything, then the payment date, then a known bank; the last is
    // refused in the on-line layout too.
    for (const char* fields :
         {"", "set GLO:PRD_PAG 1\nset ENL:FCH_PAG", "set GLO:NUEVO 1\nset ENL:BANCO_BIC 99\nclose"}) {
        EXPECT_THAT(run(fields).messages(), ElementsAre("\tDiligencie Campos de la Pantalla")) << fields;
    }
    // The account has 12 digits and its column 11, and it is refused rather than cut.
    expectRefusal(run("set GLO:PRD_PAG 1\nset ENL:CUENTA_DB 123456789012"), "123456789012", "BIT:CUENTA_CTE",
                  "bic.txt");
}

// The payment date's calendar button shows no letter, only its tip.
TEST_F(BicLink, ItsCalendarHasNoTextAndSetsThePaymentDate) {
    const Seen seen = drive("start QVBC0:NEN040@F\npress ?Button5\nchoose 20.03.2026\ndump");
    EXPECT_THAT(seen.lines("control"), Contains("?Button5\t\t\t"));
    EXPECT_EQ(seen.value("?ENL:FCH_PAG"), "20.03.2026");
}

TEST_F(BicLink, OnLineFileIsHeadedOnlyWhenItIsCreated) {
    // A comma separates the columns, so the one in the surname becomes a blank, which leaves two
    // blanks in a row.
    sql("UPDATE EMP SET APELLIDO = 'Pérez, Ríos' WHERE EMPLEADO = 'E3'");

    const Seen seen = run("set GLO:NUEVO 1\nset GLO:BORRA 0\ndump");
    // With GLO:BORRA at 0 this run adds its line below the earlier ones and must not write the
    // header a second time.
    run("set GLO:NUEVO 1\nset GLO:BORRA 0\nset GLO:REFBIC mía\nlookup GLO:ANO\npick 2026 03 02\nset GLO:DSCCPT Prima");

    EXPECT_EQ(seen.state("?ENL:CUENTA_DB"), "hidden");
    EXPECT_EQ(file("bic.txt"),
              crlf({header, "12345678901,E1,José Ángel Muñoz Peña,5600078,7,S,1500001,NOMINA,Sem.01.26,0",
                    "77702,E3,Ana Pérez  Ríos,5600078,1,S,700000,NOMINA,Sem.01.26,0",
                    "00987654321,E2,María Álvarez Gómez,5600078,1,S,2000000,NOMINA,Sem.01.26,0",
                    "12345678901,E1,José Ángel Muñoz Peña,5600078,7,S,100000,Prima,Sem.02.26,0"}));
    EXPECT_EQ(file("ctl.txt"), "<missing>");
    EXPECT_THAT(ledger("CUENTA_G, VALOR"), ElementsAre("|1500000.5", "|100000", "|2000000.25", "|700000.4"));
}

TEST_F(BicLink, OnLineShortensTheNameAndNeverLosesTheAmount) {
    // That leaves 197 characters for the name: 160 of the given name, a blank and 36 of the
    // surname. Cutting the finished line at its end instead would take away the amount.
    sql("UPDATE EMP SET NOMBRE = '" + std::string(160, 'n') + "', APELLIDO = '" + std::string(160, 'a') + "'");

    run("set GLO:NUEVO 1\nset GLO:PRD 02");

    // The other columns and their commas take 53 of the 250 characters.
    EXPECT_EQ(file("bic.txt"), crlf({header, "12345678901,E1," + std::string(160, 'n') + " " +
                                                 std::string(36, 'a') + ",5600078,7,S,100000,NOMINA,Sem.01.26,0"}));
}

TEST_F(BicLink, OnLineTrimsATabThatEndsAGivenNameOrASurname) {
    // A tab left in place would stand before the blank between the names and before the comma that
    // follows them.
    sql("UPDATE EMP SET NOMBRE = 'José Ángel\t', APELLIDO = 'Muñoz Peña\t' WHERE EMPLEADO = 'E1'");
    run("set GLO:NUEVO 1");
    EXPECT_THAT(file("bic.txt"), HasSubstr("\r\n12345678901,E1,José Ángel Muñoz Peña,5600078,7,S,1500001,"));
}

TEST_F(BicLink, OnLineWithNobodyToPayLeavesTheHeader) {
    EXPECT_THAT(run("set GLO:NUEVO 1\nset GLO:MES 04").messages(),
                ElementsAre("Revise\tEnlace del BIC no generado"));
    // Unlike the plain layout, whose file ends up empty, this one keeps its heading.
    EXPECT_EQ(file("bic.txt"), crlf({header}));
}

}  // namespace
}  // namespace qvbc::test
