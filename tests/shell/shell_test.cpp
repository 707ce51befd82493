#include "shell/shell.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <fstream>

#include "runtime/qt/widget_test.h"
#include "shell/demo.h"
#include "shell/menus.h"

namespace qvbc::host::shell {
namespace {

class ShellTest : public qt::WidgetTest {
protected:
    // Opens the program on the demonstration company, with these lines ahead of its settings.
    void open(const std::string& settings = {}) {
        createDemoOnFirstUse(home);
        if (!settings.empty()) std::ofstream(home / settingsName) << "[Shell]\nDatabase=demo.sqlite\n" << settings;
        shell = std::make_unique<Shell>(readSettings(home));
        activate(*shell);
        shell->showTree();
        tree = &awaitForm(1);
    }

    // The newest window, once there are that many.
    qt::Form& awaitForm(std::size_t count) {
        if (!eventually([&] { return shell->forms().size() == count; })) throw std::logic_error("no such window");
        activate(*shell->forms().back());
        return *shell->forms().back();
    }

    QTreeWidget& rows() { return control<QTreeWidget>(*tree); }

    void search(const QString& text, const QString& found) {
        control<QLineEdit>(*tree, "?LOC:FIND").setFocus(Qt::TabFocusReason);
        type(text);
        press(Qt::Key_Return);
        ASSERT_TRUE(eventually([&] { return rows().currentItem()->text(0) == found; }));
    }

    // "Buscar Ayuda sobre...", a window that needs nothing of the company.
    qt::Form& startHelpByMouse() {
        search("buscar ayuda", "Buscar Ayuda sobre...");
        const QPoint row = rows().visualItemRect(rows().currentItem()).center();
        QTest::mouseClick(rows().viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(rows().viewport(), Qt::LeftButton, {}, row);
        return awaitForm(2);
    }

    QTemporaryDir folder;
    std::filesystem::path home = folder.path().toStdString();
    std::unique_ptr<Shell> shell;
    qt::Form* tree = nullptr;
};

TEST_F(ShellTest, TheTreeIsSearchedAndStartsAProcedureOnItsOwnThread) {
    open();
    EXPECT_EQ(tree->window(), shell.get());

    const qt::Form& help = startHelpByMouse();
    EXPECT_NE(help.place().thread, tree->place().thread);
    EXPECT_TRUE(help.isWindow());

    press(Qt::Key_Escape);
    EXPECT_EQ(&awaitForm(1), tree);
}

TEST_F(ShellTest, AClerkPaysCootrafaByKeyboardWhileTheTreeStepsAside) {
    open("[PWF]\nOCULTAARBOL=1\n[GLO]\nTIPO_NOM=01\nCLASE_NOM=01\nANO=2026\nMES=03\nPRD=02\n");
    search("cootrafa", "Cootrafa");
    for (const auto key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) press(key);
    const qt::Form& transfer = awaitForm(2);
    EXPECT_EQ(transfer.windowTitle(), "Transferencia Cootrafa");
    EXPECT_TRUE(eventually([&] { return !tree->isVisible(); }));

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
    EXPECT_EQ(records.size(), 2 * 32);

    EXPECT_TRUE(eventually([&] {
        if (QWidget* message = QApplication::activeModalWidget()) message->close();
        if (shell->forms().size() == 2) shell->forms().back()->close();
        return tree->isVisible();
    }));
}

TEST_F(ShellTest, TheDemonstrationCompanyHasAnAccountAndSomebodyToPayAtEveryBank) {
    createDemoOnFirstUse(home);
    Database db(assemble(readSettings(home).installation).connect);
    ASSERT_GT(db.count<BCO>(), 30);
    EXPECT_THAT(db.texts(Sql("SELECT BANCO FROM BCO WHERE BANCO NOT IN (SELECT BCT.BANCO FROM BCT"
                             " JOIN EMP ON EMP.BANCO = BCT.BANCO AND EMP.SUCURSAL = BCT.SUCURSAL"
                             " JOIN EMP_NETO ON EMP_NETO.EMPLEADO = EMP.EMPLEADO"
                             " WHERE FORMAPAGO = 'T' AND TIPO = '01' AND PERIODO = '01' AND NETO > 0)")),
                testing::IsEmpty());
}

TEST_F(ShellTest, EveryEntryOfTheMenusOpensAWindow) {
    open();
    for (const Menu& menu : menus()) {
        for (const MenuItem& item : menu.items) {
            if (item.text == nullptr) continue;
            SCOPED_TRACE(item.exportName);
            ASSERT_TRUE(shell->start(item.exportName));
            awaitForm(2).close();
            awaitForm(1);
        }
    }
}

TEST_F(ShellTest, ATreeHiddenByHandWaitsToBeCalledBack) {
    open();
    click(control<QAbstractButton>(*tree, "?Button4"));
    ASSERT_TRUE(eventually([&] { return !tree->isVisible(); }));

    QTest::keyClick(shell.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(eventually([&] { return tree->isVisible(); }));
}

TEST_F(ShellTest, AQuestionBlocksOnlyTheWindowsOfItsOwnThread) {
    open();
    shell->start("QVLQ:BRWVSV@F");
    qt::Form& parameters = awaitForm(2);

    activate(*tree);
    control<QLineEdit>(*tree, "?LOC:FIND").setFocus();
    type("no existe");
    press(Qt::Key_Return);
    ASSERT_TRUE(eventually([] { return QApplication::activeModalWidget() != nullptr; }));

    // Events that come through the window system are the ones that modality stops.
    QTest::keyClick(shell->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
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

    shell->close();
    EXPECT_TRUE(
        eventually([] { return std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible); }));
    EXPECT_THAT(shell->forms(), testing::IsEmpty());
}

}  // namespace
}  // namespace qvbc::host::shell
