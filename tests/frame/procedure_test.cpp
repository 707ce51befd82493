// The frame, seen through the ledger extraction window.
#include "support/in_process.h"

namespace qvbc::test {
namespace {

const std::string extraction = "start QVBC0:WINEXTCHQT@F\n";

class ProcedureTest : public InProcessTest {
protected:
    // The first row in SPR changes the rules for all procedures: with the table empty the windows
    // open, and from then on a procedure needs a row of its own. A test that grants one right
    // therefore has to grant the others it uses.
    void grant(const std::string& procedure, const std::string& mayConsult = "1") {
        sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR, A_VERONLY) VALUES ('NOMINA', '" + procedure +
            "', 'U', 'ANA', '" + mayConsult + "')");
    }
};

TEST_F(ProcedureTest, AUserWithoutTheRightGetsNothing) {
    // A right to some other procedure is what brings about the refusal here; without it SPR would
    // be empty and the window would open.
    grant("Qvbcm0:TreeApp");
    EXPECT_EQ(drive(extraction).output, "");
    EXPECT_THAT(query("SELECT * FROM VSV"), IsEmpty());
}

TEST_F(ProcedureTest, AUserWhoMayOnlyOpenTheWindowCannotChooseInItsLookups) {
    grant("Qvbc0:WinExtCHQT", "0");
    EXPECT_EQ(drive(extraction + "lookup GLO:TIPO_NOM\ndump\n").state("?Select"), "disabled");
}

TEST_F(ProcedureTest, RestrictedControlsAreHiddenOrDisabled) {
    // The control's name is matched whatever its case, as ?button5 shows. With SCCNOEJEC at 1 the
    // control is disabled if SCCVER is d and hidden if it is empty. The row with 2 leaves ?GLO:PRD
    // alone in this plain start and disables it in the start for a change below.
    sql("INSERT INTO SCC (APLICACION, PROCESO, CONTROL, SCCNOEJEC, SCCVER) VALUES"
        " ('NOMINA', 'Qvbc0:WinExtCHQT', '?button5', '1', 'd'), ('NOMINA', 'Qvbc0:WinExtCHQT', '?GLO:MES', '1', ''),"
        " ('NOMINA', 'Qvbc0:WinExtCHQT', '?GLO:PRD', '2', 'O')");
    const Seen seen = drive(extraction + "dump\n");
    EXPECT_EQ(cat(seen.state("?Button5"), "|", seen.state("?GLO:MES"), "|", seen.state("?GLO:PRD")),
              "disabled|hidden|");

    runtime().start("QVBC0:WINEXTCHQT@F", {.request = Request::Change});
    settle();
    EXPECT_TRUE(control("Generar Pagos", "?GLO:PRD").disabled);
    // A press on the disabled button must do nothing, so the window is still there afterwards.
    act("Generar Pagos", UserAction::Kind::Press, "?Button5");
    EXPECT_NO_THROW(window("Generar Pagos"));
}

// The rules and the direct calls all say yes, and the calls even come after the prohibition; it
// must win over both, or a window could give back a control that the user has no right to.
TEST(ControlRights, OutlastTheWindowsOwnRules) {
    Window window("");
    Control& hidden = window.button("?Hidden", "", [] {}).visibleWhen([] { return true; });
    Control& disabled = window.button("?Disabled", "", [] {}).enabledWhen([] { return true; });
    hidden.forbidSeeing();
    disabled.forbidUsing();
    hidden.show(true);
    disabled.enable(true);
    EXPECT_TRUE(window.view().controls[0].hidden);
    EXPECT_TRUE(window.view().controls[1].disabled);
}

TEST_F(ProcedureTest, AltF11ShowsTheProceduresHelp) {
    // The topic is the procedure's name with the colon turned into an underscore.
    sql("INSERT INTO THY (TEMA, TITULO, TEXTO) VALUES ('Qvbc0_WinExtCHQT', 'Extraer', 'Borra un período')");
    EXPECT_THAT(drive(extraction + "key Alt+F11\n").messages(), ElementsAre("Extraer\tBorra un período"));
}

// Windows alike share the help of their "Ayuda"; Alt+F11 keeps to the procedure's own.
TEST_F(ProcedureTest, AyudaShowsTheWindowsOwnHelpAndAltF11TheProcedures) {
    // Two windows have the same keyword, Liq240R, but different procedures, so a mix-up of the two
    // kinds of help shows in the messages.
    const struct {
        std::string start;
        std::string procedure;
        std::string keyword;
    } windows[] = {
        {"RXBC0:TAGEMPBCO@F", "Rxbc0:TagEMPbco", "Liq240R"},
        {"RXBC0:TAGEMPBCOCNV@F", "Rxbc0:TagEMPbcoCNV", "Liq240R"},
        {"QVBC0:NEN0053@F", "Qvbc0:nen0053", "nen0053"},
        {"QVBC0:NEN0058@F", "Qvbc0:nen0058", "nen0058"},
        {"QVBC0:NEN0061@F", "Qvbc0:nen0061", "nen0061"},
        {"QVBC0:NEN0062@F", "Qvbc0:nen0062", "nen0062"},
        {"QVBC0:NEN0063@F", "Qvbc0:nen0063", "nen0063"},
    };
    const auto help = [this](const std::string& start) {
        return drive(cat("start ", start, "\npress Ayuda\nkey Alt+F11\n")).messages();
    };
    // At first only the procedures get texts. Ayuda then has to name the procedure in its notice
    // instead of falling back on the procedure's text, which Alt+F11 shows right after it.
    for (const auto& window : windows) {
        sql(cat("INSERT INTO THY (TEMA, TITULO, TEXTO) VALUES ('", replaceAll(window.procedure, ":", "_"),
                "', 'Procedimiento', '", window.procedure, "')"));
    }
    // A keyword without a text yet says so, as a procedure without one does.
    for (const auto& window : windows) {
        SCOPED_TRACE(window.start);
        EXPECT_THAT(help(window.start),
                    ElementsAre(cat("Ayuda\tNo hay ayuda registrada para ", window.procedure, "."),
                                cat("Procedimiento\t", window.procedure)));
    }

    // One text for Liq240R is enough for both windows that share it.
    sql("INSERT INTO THY (TEMA, TITULO, TEXTO) VALUES ('Liq240R', 'Ventana', 'Liq240R'), ('nen0053', 'Ventana', "
        "'nen0053'), ('nen0058', 'Ventana', 'nen0058'), ('nen0061', 'Ventana', 'nen0061'), ('nen0062', 'Ventana', "
        "'nen0062'), ('nen0063', 'Ventana', 'nen0063')");
    for (const auto& window : windows) {
        SCOPED_TRACE(window.start);
        EXPECT_THAT(help(window.start),
                    ElementsAre(cat("Ventana\t", window.keyword), cat("Procedimiento\t", window.procedure)));
    }
}

TEST_F(ProcedureTest, AltF12DefinesTheRightsOfItsOwnWindowForThoseWhoMay) {
    // The tree is started and closed in between, so the extraction window is no longer the
    // procedure started last when it gets the key. The question must still name it.
    const std::string ask =
        "global PWF:CNFOPCION 7.1\n" + extraction + "start QVBCM0:TREEAPP@F\nclose\nkey Alt+F12\n";
    const std::string definition = "Seguridad de Qvbc0:WinExtCHQT";
    const Seen cancelled = drive(ask + "answer Cancel\n");
    EXPECT_THAT(
        cancelled.messages(),
        ElementsAre("QVBC0 VERSION 7.1\tDefine Seguridad en QVBC0| para el Procedimiento :| ? Qvbc0:WinExtCHQT"));
    EXPECT_THAT(cancelled.lines("window"), Not(Contains(definition)));
    EXPECT_THAT(drive(ask + "answer Yes\n").lines("window"), Contains(definition));

    // The two rights keep the script working as before, but with SPR no longer empty ANA has none
    // to the definition window, so the Yes must not open it.
    grant("Qvbc0:WinExtCHQT");
    grant("Qvbcm0:TreeApp");
    EXPECT_THAT(drive(ask + "answer Yes\n").lines("window"), Not(Contains(definition)));
}

TEST_F(ProcedureTest, ExtractionRemovesThePeriodOfEveryBankWithoutAWord) {
    // The first two rows are of the chosen period at different banks and must both go. The other
    // two differ from it only in PERIODO or in CLASE_NOM and must stay.
    sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, BANCO_G) VALUES ('01', '01', '2026', '03', '01', '07'),"
        " ('01', '01', '2026', '03', '01', '51'), ('01', '01', '2026', '03', '02', '07'), ('01', '02', '2026', '03', '01', '07')");
    drive(extraction + choosePeriod + "press Salir\n");
    EXPECT_EQ(ledger().size(), 4U);

    // The next window is started at once so that the output shows the close directly followed by
    // it, with no message in between.
    const Seen seen = drive(extraction + choosePeriod + "press Extraer\nstart QVLQ:BRWVSV@F\n");
    EXPECT_THAT(seen.output, HasSubstr("closed\tGenerar Pagos\nwindow\tParámetros"));
    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(query("SELECT CLASE_NOM, PERIODO FROM CHQT ORDER BY CLASE_NOM"), ElementsAre("01|02", "02|01"));
}

TEST_F(ProcedureTest, ExtractionStartsBlankAndStaysOpenWhenItIsRefused) {
    // Without the table the DELETE fails; the dump then still reads the window's fields, which
    // shows that the window stayed open.
    sql("DROP TABLE CHQT");
    const Seen seen = drive("global GLO:ANO 2025\n" + extraction + "press Extraer\ndump\n");
    EXPECT_THAT(seen.lines("stop"), ElementsAre(HasSubstr(" DELETE FROM CHQT  WHERE  CHQT.TIPO_NOM  = '")));
    EXPECT_EQ(seen.value("?GLO:ANO"), "");
}

TEST_F(ProcedureTest, ExtractionSeeksTheTypedPeriodAndACancelledLookupChangesNothing) {
    EXPECT_EQ(drive(extraction + choosePeriod + "set GLO:PRD 02\nset GLO:ANO 2026\ndump\n").value("?GLO:PRD"),
              "02");

    // No period of 2031 exists, so the lookup opens. After Cancelar the fields keep what was
    // typed, 2031 and 04, and period 01 from before.
    const Seen seen = drive(extraction + choosePeriod + "set GLO:MES 04\nset GLO:ANO 2031\npress Cancelar\ndump\n");
    EXPECT_EQ(cat(seen.value("?GLO:ANO"), seen.value("?GLO:MES"), seen.value("?GLO:PRD")), "20310401");
}

TEST_F(ProcedureTest, ExtractionWaitsWhileAGenerationRuns) {
    std::string yearAtTheEnd;
    // The generation holds the exclusive turn while its message is up. The extraction window
    // blanks the year when it opens, so if it did not wait, the year read after the message would
    // be empty.
    runtime().start([&](Session& session) {
        session.exclusively([&] {
            session.glo().ANO = "2026";
            session.show({"Generando"});
            yearAtTheEnd = session.glo().ANO;
        });
    });
    // Lets the generation get as far as its message, so that it has the turn before the window
    // asks for one.
    runtime().waitUntilIdle();
    start("QVBC0:WINEXTCHQT@F");
    EXPECT_EQ(yearAtTheEnd, "2026");
    EXPECT_NO_THROW(window("Generar Pagos"));
}

}  // namespace
}  // namespace qvbc::test
