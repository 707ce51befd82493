#include "shell/shell.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <fstream>

#include "runtime/qt/widget_test.h"
#include "shell/demo.h"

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
