/*
 * Runs the desktop shell inside the test process, on a demonstration company created in a
 * temporary folder, and works it with keys and mouse. open prepares the company and its settings
 * and waits for the tree window; a test then starts procedures from the tree and uses awaitForm to
 * wait until the number of windows is right. Windows come and go some time after the key that
 * causes it, so checks on them are polled with eventually. Three tests open no shell and examine
 * the demonstration company itself, by SQL or with scripts.
 */
#include "shell/shell.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <fstream>

#include "common/placing/company.h"
#include "runtime/qt/widget_test.h"
#include "shell/demo.h"
#include "suite/desktop_menus.h"
#include "support/drive_test.h"

namespace qvbc::host::shell {
namespace {

using test::blanks;
using test::Lines;
using test::padded;
using test::runDrive;
using test::Seen;

class ShellTest : public qt::WidgetTest {
protected:
    // Opens the program on the demonstration company, with these lines ahead of its settings.
    void open(const std::string& settings = {}) {
        createDemoOnFirstUse(home);
        // This replaces the settings file as a whole, so the line that names the database has to
        // be written again. It comes after the company is created and before the settings are
        // read.
        if (!settings.empty()) std::ofstream(home / settingsName) << "[Shell]\nDatabase=demo.sqlite\n" << settings;
        shell = std::make_unique<Shell>(readSettings(home));
        activate(*shell);
        shell->showTree();
        tree = &awaitForm(1);
    }

    // The newest window, once there are that many.
    qt::Form& awaitForm(std::size_t count) {
        // The count must match exactly, so awaitForm(1) also serves to wait until a second window
        // has gone. It throws because there is no form to return a reference to, and that ends the
        // test.
        if (!eventually([&] { return shell->forms().size() == count; })) throw std::logic_error("no such window");
        activate(*shell->forms().back());
        return *shell->forms().back();
    }

    QTreeWidget& rows() { return control<QTreeWidget>(*tree); }

    void search(const QString& text, const QString& found) {
        // Focus that arrives by Tab makes a line edit select its text, so typing replaces an
        // earlier search and does not add to it.
        control<QLineEdit>(*tree, "?LOC:FIND").setFocus(Qt::TabFocusReason);
        type(text);
        press(Qt::Key_Return);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(eventually([&] { return rows().currentItem()->text(0) == found; }));
    }

    // "Buscar Ayuda sobre...", a window that needs nothing of the company.
    qt::Form& startHelpByMouse() {
        search("buscar ayuda", "Buscar Ayuda sobre...");
        const QPoint row = rows().visualItemRect(rows().currentItem()).center();
        // visualItemRect answers in coordinates of the viewport, so the clicks must go to the
        // viewport and not to the tree widget.
        QTest::mouseClick(rows().viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(rows().viewport(), Qt::LeftButton, {}, row);
        return awaitForm(2);
    }

    QTemporaryDir folder;
    std::filesystem::path home = folder.path().toStdString();
    // Declared after folder and so destroyed before it: the shell is gone when the folder with its
    // database is removed.
    std::unique_ptr<Shell> shell;
    qt::Form* tree = nullptr;
};

TEST_F(ShellTest, TheTreeIsSearchedAndStartsAProcedureOnItsOwnThread) {
    open();
    EXPECT_EQ(tree->window(), shell.get());

    const qt::Form& help = startHelpByMouse();
    // The tree is embedded in the shell's window, while the procedure gets a window and a thread
    // of its own.
    EXPECT_NE(help.place().thread, tree->place().thread);
    EXPECT_TRUE(help.isWindow());

    press(Qt::Key_Escape);
    EXPECT_EQ(&awaitForm(1), tree);
}

TEST_F(ShellTest, AClerkPaysCootrafaByKeyboardWhileTheTreeStepsAside) {
    // OCULTAARBOL=1 makes the tree hide while another window is open. The [GLO] lines give the
    // payroll and period that the transfer starts from.
    open("[PWF]\nOCULTAARBOL=1\n[GLO]\nTIPO_NOM=01\nCLASE_NOM=01\nANO=2026\nMES=03\nPRD=02\n");
    search("cootrafa", "Cootrafa");
    // Down goes from the entry found to the next one, Right unfolds it, Down enters it and Return
    // starts the procedure.
    for (const auto key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) press(key);
    const qt::Form& transfer = awaitForm(2);
    EXPECT_EQ(transfer.windowTitle(), "Transferencia Cootrafa");
    EXPECT_TRUE(eventually([&] { return !tree->isVisible(); }));

    // An empty text leaves the field as it is, and Return moves on, so the first five fields keep
    // their values. The path on drive a: ends up in the folder a of the home.
    for (const char* value : {"", "", "", "", "", "80", "a:\\Marzo.txt", "123", "05", "Q"}) {
        type(value);
        press(Qt::Key_Return);
    }
    click(button(transfer, "Realiza Transferencia"));

    // The fixed share of 1003, who splits her pay, is one of the two payments.
    const auto file = home / "a" / "Marzo.txt";
    ASSERT_TRUE(eventually([&] { return exists(file); }));
    const std::string records(std::istreambuf_iterator<char>(std::ifstream(file).rdbuf()), {});
    EXPECT_THAT(records, testing::HasSubstr("0002000002605Q\r\n"));
    // Two payments of 32 bytes each, the closing CR and LF included.
    EXPECT_EQ(records.size(), 2 * 32);

    // This condition also acts: each time it is polled it closes a message that has come up, then
    // the transfer window, until the tree is visible again.
    EXPECT_TRUE(eventually([&] {
        if (QWidget* message = QApplication::activeModalWidget()) message->close();
        if (shell->forms().size() == 2) shell->forms().back()->close();
        return tree->isVisible();
    }));
}

TEST_F(ShellTest, TheDemonstrationCompanyHasAnAccountAndSomebodyToPayAtEveryBank) {
    createDemoOnFirstUse(home);
    Database db(assemble(readSettings(home).installation).connect);
    // Without this check an empty BCO would pass the next one, which only looks for banks that
    // lack something.
    ASSERT_GT(db.count<BCO>(), 30);
    // The subquery collects the banks that have an account and, at the same branch, an employee
    // paid by T with a positive net in period 01. NOT IN leaves the banks where one of these is
    // missing, so the list must be empty.
    EXPECT_THAT(db.texts(Sql("SELECT BANCO FROM BCO WHERE BANCO NOT IN (SELECT BCT.BANCO FROM BCT"
                             " JOIN EMP ON EMP.BANCO = BCT.BANCO AND EMP.SUCURSAL = BCT.SUCURSAL"
                             " JOIN EMP_NETO ON EMP_NETO.EMPLEADO = EMP.EMPLEADO"
                             " WHERE FORMAPAGO = 'T' AND TIPO = '01' AND PERIODO = '01' AND NETO > 0)")),
                testing::IsEmpty());
}

// The demonstration company is made under a name of its own and then given its name: from its first opening its
// row names it by that name, where a copy of it looks for it.
TEST_F(ShellTest, TheDemonstrationCompanyIsNamedByItsOwnName) {
    createDemoOnFirstUse(home);
    const Installation installation = readSettings(home).installation;
    Database db(assemble(installation).connect);
    giveTheCompanyACode(db);
    EXPECT_THAT(db.texts(Sql("SELECT RUTA FROM QVBCCIA")),
                testing::ElementsAre(testing::ElementsAre(db.placeName())));
    // The comparison above would also hold if the row and the database both kept the provisional
    // name, so its ending is ruled out separately.
    EXPECT_FALSE(db.placeName().ends_with(".nueva"));
}

// As the README's "More to try" has a clerk do it: he gives the payroll, the period and the grouping of concepts,
// or for the affiliations the grouping of employees, and the company's particulars are those of its parameters.
TEST_F(ShellTest, TheDemonstrationCompanyGivesEachPensionWindowWhatItAsks) {
    createDemoOnFirstUse(home);
    const Settings settings = readSettings(home);
    std::string opening = "clock 2026-03-16 10:20:30\n";
    // runDrive is given only the home, the database and a script, so the settings of these two
    // sections are passed on as global lines at its start.
    for (const char* section : {"GLO", "PWF"}) {
        for (const auto& [key, value] : settings.ini.section(section)) {
            opening += cat("global ", section, ":", key, " ", value, "\n");
        }
    }
    const std::string period =
        "lookup GLO:TIPO_NOM\npick 01 01\nlookup GLO:ANO\npick 2026 03 01\nset LOC:AGRUPACION PVOL\n";
    const std::string company = "Textiles del Aburrá S.A.S.";
    const Lines done{"Revise\tTermino Satisfactoriamente"};

    // The three supervisors of the fortnightly payroll save 150,000 each; 33 people work at the plant.
    struct Case {
        std::string steps;
        std::string file;
        std::string header;
        long details;
        Lines messages;
    };
    // clang-format off
    const Case cases[] = {
        {"start RXBC0:PENVOLPORV@F\n" + period + "press Aceptar", "PORVENIR.TXT",
         "00000101" + padded("PORVENIR", 40) + "800224808" "8" + padded(company, 40) + "N" + padded("900123456", 12) +
             padded("Carrera 42 # 54-155", 39) + padded("Medellín", 19) + padded("Sofía Tobón Ríos", 17) +
             "6043720000" "6043720001" "2026" "03",
         3, done},
        {"start RXBC0:PENVOLPROT@F\n" + period + "press Aceptar", "ENCA.TXT",
         padded("900123456", 11) + padded(company, 50) + "00003" "20260315" + blanks(103), 3, done},
        {"start QVBC0:WINPAGSKANDIA@F\n" + period + "press Generar Archivo", "PAGSKANDIA.TXT",
         "5754|104726|900123456|2026/03/15|3|450000", 3, {}},
        {"start QVBC0:WINAFILSKANDIA@F\nlookup LOC:AGRUPACION\npick PLANTA 01\npress Aceptar", "AFISKANDIA.TXT",
         "5751|104726|900123456|33", 33, {}},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        const Seen seen = runDrive(home.string(), settings.installation.database, opening + each.steps);
        EXPECT_EQ(seen.status, 0) << seen.errors;
        EXPECT_EQ(seen.messages(), each.messages);

        std::ifstream file(home / each.file, std::ios::binary);
        // The files are written in Windows-1252, so their accents are converted before the
        // comparison with names such as Medellín. The binary mode keeps the CR that the header is
        // cut at.
        const std::string lines = fromWindows1252(std::string(std::istreambuf_iterator<char>(file), {}));
        EXPECT_EQ(lines.substr(0, lines.find("\r\n")), each.header);
        // One line for the header and one for each person.
        EXPECT_EQ(std::ranges::count(lines, '\n'), 1 + each.details);
    }
}

TEST_F(ShellTest, EveryEntryOfTheMenusOpensAWindow) {
    open();
    for (const Menu& menu : menus()) {
        for (const MenuItem& item : menu.items) {
            // An item without text opens nothing and is passed over.
            if (item.text == nullptr) continue;
            SCOPED_TRACE(item.exportName);
            ASSERT_TRUE(shell->start(item.exportName));
            // Each window is closed and waited for before the next start, because awaitForm(2)
            // expects exactly the tree and one more.
            awaitForm(2).close();
            awaitForm(1);
        }
    }
}

TEST_F(ShellTest, ATreeHiddenByHandWaitsToBeCalledBack) {
    open();
    click(control<QAbstractButton>(*tree, "?Button4"));
    ASSERT_TRUE(eventually([&] { return !tree->isVisible(); }));

    // The key goes to the shell's own window, since the hidden tree cannot receive it.
    QTest::keyClick(shell.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(eventually([&] { return tree->isVisible(); }));
}

TEST_F(ShellTest, AQuestionBlocksOnlyTheWindowsOfItsOwnThread) {
    open();
    // This window runs on a thread of its own. The question raised below, by a search that finds
    // nothing, belongs to the tree's thread.
    shell->start("QVLQ:BRWVSV@F");
    qt::Form& parameters = awaitForm(2);

    activate(*tree);
    control<QLineEdit>(*tree, "?LOC:FIND").setFocus();
    type("no existe");
    press(Qt::Key_Return);
    ASSERT_TRUE(eventually([] { return QApplication::activeModalWidget() != nullptr; }));

    // Events that come through the window system are the ones that modality stops.
    QTest::keyClick(shell->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q, sent first, must be stopped by the question, while Escape reaches the other thread's
    // window and closes it. Waiting for that window to go also gives a wrongly accepted Ctrl+Q the
    // time to show, which the last check would notice.
    QTest::keyClick(parameters.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([&] { return shell->forms().size() == 1; }));
    EXPECT_TRUE(shell->isVisible());
}

TEST_F(ShellTest, ClosingEndsEveryProcedureAlsoUnderAnOpenQuestion) {
    open();
    startHelpByMouse();
    activate(*tree);
    control<QLineEdit>(*tree, "?LOC:FIND").setFocus();
    type("no existe");
    press(Qt::Key_Return);
    ASSERT_TRUE(eventually([] { return QApplication::activeModalWidget() != nullptr; }));

    // One procedure is open and the tree is waiting for an answer. Closing the shell has to end
    // both, with the question's own window, and nobody answers it.
    shell->close();
    EXPECT_TRUE(
        eventually([] { return std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible); }));
    EXPECT_THAT(shell->forms(), testing::IsEmpty());
}

}  // namespace
}  // namespace qvbc::host::shell
