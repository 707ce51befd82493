/*
 * Checks the forms that edit the bank links' settings, which share one row of ENL. Whichever form
 * is accepted first adds the row, and later ones change their own columns of it. The cases follow
 * that row through the change log, through two forms open at once, and through the rights on
 * tables, fields and controls. Since the row's existence decides between adding and changing, many
 * cases accept a form once just to create it.
 */
#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class LinkForms : public PayrollTest {
protected:
    // Each entry of the change log as its action and what its image holds at these positions.
    Lines changes(std::size_t first, std::size_t last) {
        // A row reads as the action, a bar and the image, so positions within the image shift by
        // two. Descending order puts action 9, the image before, ahead of 1 for an added row and 2
        // for a changed one.
        Lines entries;
        for (const std::string& row : query("SELECT ACCION, IMAGEN FROM CAMBIOS ORDER BY ACCION DESC")) {
            entries.push_back(left(row, 2) + clip(slice(row, first + 2, last + 2)));
        }
        return entries;
    }

    const std::string bic = "start QVBC0:NEN0053@F\n";
};

// Typing 99, which is no bank, opens the lookup by itself, so a pick follows without a lookup
// command. The order number typed as 57 is stored as 18010223. The last form is cancelled, so s
// stays.
TEST_F(LinkForms, TheFirstAddsTheRowAndTheOthersChangeIt) {
    drive(bic + R"(set ENL:ARH_BIC b
        set ENL:ARHCTL_BIC c
        lookup ENL:BANCO_BIC
        pick 07
        set ENL:CUENTA_DB 1
        press Aceptar
        start QVBC0:NEN0058@F
        set ENL:ARH_CONAVI v
        set ENL:BCO_CONAVI 99
        pick 51
        press Aceptar
        start QVBC0:NEN0061@F
        set ENL:ARH_DVV_PLT p
        set ENL:BCO_DVV_PLT 07
        set ENL:ARH_DAVI m
        lookup ENL:BCO_DAVI
        pick 51
        set ENL:CTA_DAVI 2
        press Aceptar
        start QVBC0:NEN0062@F
        set ENL:ARH_CITI t
        set ENL:BCO_CITI 07
        set ENL:ORD_PAG 57
        set ENL:PGO_CITI 02
        set ENL:CTA_CITI 3
        press Aceptar
        start QVBC0:NEN0063@F
        set ENL:ARH_BCA s
        set ENL:BCO_BCA 51
        press Aceptar
        start QVBC0:NEN0063@F
        set ENL:ARH_BCA discarded
        press Cancelar)");

    EXPECT_THAT(query("SELECT ARH_BIC, ARHCTL_BIC, BANCO_BIC, CUENTA_DB, ARH_CONAVI, BCO_CONAVI, ARH_DVV_PLT,"
                      " BCO_DVV_PLT, ARH_DAVI, BCO_DAVI, CTA_DAVI, ARH_CITI, BCO_CITI, ORD_PAG, PGO_CITI, CTA_CITI,"
                      " ARH_BCA, BCO_BCA FROM ENL"),
                ElementsAre("b|c|07|1|v|51|p|07|m|51|2|t|07|18010223|02|3|s|51"));
}

TEST_F(LinkForms, LogsTheRowBeforeAndAfterEachRealChange) {
    // The second form is accepted without an edit and must add nothing to the log.
    drive(bic + "set ENL:ARHCTL_BIC año.txt\npress Aceptar\n" + bic + "press Aceptar");
    EXPECT_THAT(changes(314, 374), ElementsAre("9|", "1|año.txt"));

    sql("DELETE FROM CAMBIOS; DELETE FROM ENL");
    drive(bic + "press Aceptar");
    EXPECT_THAT(query("SELECT ARH_BIC FROM ENL"), ElementsAre(""));
    EXPECT_THAT(changes(314, 374), IsEmpty()) << "a blank row was added";

    // An empty LLAVE turns the logging off, although the row does change.
    sql("DELETE FROM CAMBIOS; INSERT INTO SFL (TABLA, LLAVE) VALUES ('ENL', '')");
    drive(bic + "set ENL:ARHCTL_BIC otro.txt\npress Aceptar");
    EXPECT_THAT(changes(314, 374), IsEmpty()) << "the table has no log key";
}

TEST_F(LinkForms, StoresOnlyTheUsersEditsOverTheRowAsItIsByThen) {
    sql("INSERT INTO ENL (ARH_BIC, ARHCTL_BIC) VALUES ('uno', 'uno')");

    // The second form opens over the first, so the first Aceptar stores suyo and the next one
    // returns to the older form. That form read uno in both columns but may write only mío,
    // leaving suyo in place.
    drive(bic + "set ENL:ARH_BIC mío\n" + bic + "set ENL:ARHCTL_BIC suyo\npress Aceptar\npress Aceptar");

    EXPECT_THAT(query("SELECT ARH_BIC, ARHCTL_BIC FROM ENL"), ElementsAre("mío|suyo"));
    // The first name takes 61 positions from 253, so the second starts at 314, where the other
    // cases read it.
    const auto image = [](const char* file, const char* control) { return padded(file, 61) + control; };
    // Both changes use the same action codes, so the query's order does not tell them apart.
    EXPECT_THAT(changes(253, 374),
                testing::UnorderedElementsAre("9|" + image("uno", "uno"), "2|" + image("uno", "suyo"),
                                              "9|" + image("uno", "suyo"), "2|" + image("mío", "suyo")));
}

TEST_F(LinkForms, AddingAndChangingEachNeedTheirRight) {
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_ADI) VALUES ('NOMINA', '*', 'U', 'ANA', '1')");
    // Both forms open while there is no row. The inner one adds it, so the outer one has become a
    // change, for which ANA has no right.
    const Seen seen =
        drive(bic + "set ENL:ARH_BIC tarde\n" + bic + "press Aceptar\npress Aceptar\n" + bic + "dump");

    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("No tiene permiso"))) << "the row was added meanwhile";
    EXPECT_EQ(seen.state("?OK"), "disabled");
    EXPECT_THAT(query("SELECT ARH_BIC FROM ENL"), ElementsAre(""));

    // Now the right is to change, but without a row the form could only add.
    sql("DELETE FROM ENL; UPDATE SPR SET A_ADI = '0', A_MOD = '1'");
    EXPECT_EQ(drive(bic + "dump").state("?OK"), "disabled");
}

TEST_F(LinkForms, FieldRightsRenameHideLockAndRequire) {
    // ARHCTL_BIC is both required and hidden, to show that a hidden field is not demanded.
    // CUENTA_DB is locked for group G1 alone.
    sql(R"(INSERT INTO SFC (TABLA, CAMPO, GRUPO, SFCPROMPT, SFCNC, SFCSR, SFCNV, SFCNM) VALUES
            ('ENL', '?ENL:ARH_BIC', '', 'Pagos', '', '1', '', ''), ('ENL', '?ENL:ARHCTL_BIC', '', '', '1', '1', '1', ''),
            ('ENL', '?ENL:BANCO_BIC', '', '', '', '', '', '1'), ('ENL', '?ENL:CUENTA_DB', 'G1', '', '1', '', '', ''))");
    const auto states = [](const Seen& seen) {
        return join({seen.state("?ENL:ARHCTL_BIC"), seen.state("?ENL:BANCO_BIC"), seen.state("?CallLookup"),
                     seen.state("?ENL:CUENTA_DB")},
                    "|");
    };
    const std::string shown = "global PWF:GRUPO G1\n" + bic + "dump\n";

    // The first Aceptar lacks the required ARH_BIC and the second one passes, which also creates
    // the row that the next runs change.
    const Seen adding = drive(shown + "press Aceptar\nset ENL:ARH_BIC b\npress Aceptar");
    EXPECT_THAT(adding.output, HasSubstr("?ENL:ARH_BIC\tPagos\t"));
    EXPECT_THAT(adding.messages(), ElementsAre("\tDiligencie Campos de la Pantalla"));
    EXPECT_EQ(states(adding), "hidden|||disabled");

    sql("INSERT INTO SFL (TABLA, SFLSEGC, SFLSEGU) VALUES ('ENL', '1', '')");
    EXPECT_EQ(states(drive(shown)), "hidden|disabled|disabled|") << "changing, and not by group";
    sql("UPDATE SFL SET SFLSEGC = '0'");
    EXPECT_EQ(states(drive(shown)), "|||");
    sql("UPDATE SFL SET SFLSEGT = '1'");
    // With this flag the window does not open at all.
    EXPECT_EQ(drive(bic).output, "");
}

TEST_F(LinkForms, AControlCanBeLockedOnlyForChanges) {
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, SCCNOEJEC, SCCVER)"
        " VALUES ('NOMINA', 'Qvbc0:nen0053', '?ENL:ARH_BIC', '2', 'D')");

    // Accepting here creates the row, so the next start of the same form is a change.
    const Seen adding = drive(bic + "dump\npress Aceptar");
    EXPECT_THAT(adding.lines("status"), ElementsAre("Record Will Be Added"));
    EXPECT_EQ(adding.state("?ENL:ARH_BIC"), "");

    const Seen changing = drive(bic + "dump");
    EXPECT_THAT(changing.lines("status"), ElementsAre("Record Will Be Changed"));
    EXPECT_EQ(changing.state("?ENL:ARH_BIC"), "disabled");
}

TEST_F(LinkForms, RefusesAnOrderNumberThatTheColumnCannotHold) {
    sql("INSERT INTO ENL (ORD_PAG) VALUES ('18010223')");
    // One value is numeric but too large and the other is no number. Both are quoted in the
    // message, and the stored number stays.
    for (const std::string typed : {"99999999", "12a"}) {
        const Seen seen = drive("start QVBC0:NEN0062@F\ndump\nset ENL:ORD_PAG " + typed + "\npress Aceptar");

        EXPECT_EQ(seen.value("?ENL:ORD_PAG"), "57");
        EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr(typed)));
    }
    EXPECT_THAT(query("SELECT ORD_PAG FROM ENL"), ElementsAre("18010223"));
}

}  // namespace
}  // namespace qvbc::test
