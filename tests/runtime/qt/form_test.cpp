/*
 * Builds a Window's controls, shows them in a Form, and checks both what the widgets show and what
 * the handlers hear. User actions only queue up in the fixture; serving hands them to the Window
 * in order and then redraws the form from the Window's view. Between the two a test can look at a
 * form that is ahead of its procedure. The controls must be declared before the form is opened, as
 * the form is built from the view of that moment.
 */
#include "runtime/qt/form.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include "common/platform/window.h"
#include "runtime/qt/widget_test.h"

namespace qvbc::host::qt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays the procedure's thread by hand, so that a test decides how far it lags behind the user.
class FormTest : public WidgetTest {
protected:
    // The callback only stores the action. No handler runs until the test calls serve(), however
    // much is typed or clicked before.
    void open() {
        form = std::make_unique<Form>(Place{1, 1, 0}, window.view(),
                                      [this](UserAction action) { posted.push_back(std::move(action)); });
        activate(*form);
    }

    // Passing the count of served actions tells the form how far the view has caught up. With
    // fewer served than posted, the view is older than what the user typed.
    void redraw() {
        form->redraw(window.view(), served);
        QApplication::processEvents();
    }

    // The size is read again on each turn, so actions posted while others are handled are served
    // too. Actions posted during the closing redraw wait for the next serve().
    void serve() {
        while (served < posted.size()) window.handle(posted[served++]);
        redraw();
    }

    // The event is captured by value, because the handler runs long after the argument is gone.
    Handler noting(std::string event) {
        return [this, event] { events.push_back(event); };
    }

    QLineEdit& entry(const QString& variable) { return control<QLineEdit>(*form, "?" + variable); }

    Window window{"Prueba"};
    std::string bank;
    std::string file;
    Date date;
    std::vector<std::string> events;
    std::vector<UserAction> posted;
    std::size_t served = 0;
    // Declared last, so it is destroyed first, while the queue that its callback writes to still
    // exists.
    std::unique_ptr<Form> form;
};

TEST_F(FormTest, AnEditIsAcceptedBeforeTheClickThatLeavesIt) {
    window.entry({"BANK", bank}, 4).onAccept(noting("bank"));
    window.entry({"FILE", file}).onAccept(noting("file"));
    window.action("?Run", "Transferir", [&] { events.push_back("run " + bank + file); });
    open();

    type("07");
    press(Qt::Key_Return);
    type("a.txt");
    click(button(*form, "Transferir"));
    // With the first click still unserved, the double click must not queue another run: the list
    // below holds a single "run". Both edits stand before it, so the run already sees "07" and
    // "a.txt".
    QTest::mouseDClick(&button(*form, "Transferir"), Qt::LeftButton);
    serve();
    EXPECT_THAT(events, ElementsAre("bank", "file", "run 07a.txt"));
}

TEST_F(FormTest, RedrawsLeaveTypingAloneButLaterShowWhatTheProcedureMadeOfIt) {
    window.entry({"BANK", bank}, 4).onAccept([this] { bank = upper(bank); });
    window.entry({"FILE", file});
    open();

    type("ab");
    press(Qt::Key_Tab);
    type("pag");
    // Nothing has been served, so the view still holds an empty BANK. Copying it into the entry
    // would wipe out "ab".
    redraw();
    EXPECT_EQ(entry("BANK").text(), "ab");

    // This request is made before the pending edit is served, and the clerk is already typing in
    // FILE. The focus has to stay there with the caret in place, so that "os" completes "pag".
    window.focus("?BANK");
    serve();
    type("os");
    EXPECT_EQ(entry("BANK").text(), "AB");
    EXPECT_EQ(entry("FILE").text(), "pagos");
}

TEST_F(FormTest, ANarrowEntryLeavesALongerPresetAloneUntilItIsEdited) {
    // The preset has 17 characters for an entry of 5. Passing through with Enter must not cut it
    // down, since nothing was edited.
    file = "Transferencia.txt";
    window.entry({"FILE", file}, 5);
    window.action("?Run", "Transferir", [] {});
    open();

    press(Qt::Key_Return);
    click(button(*form, "Transferir"));
    serve();
    EXPECT_EQ(file, "Transferencia.txt");

    // Focus by Tab selects the whole text, so typing replaces the preset. Of the seven letters the
    // first five fit.
    entry("FILE").setFocus(Qt::TabFocusReason);
    type("abcdefg");
    press(Qt::Key_Tab);
    serve();
    EXPECT_EQ(file, "abcde");
}

TEST_F(FormTest, ABadDateOrNumberHoldsBackTheRunButNotTheWayOut) {
    long copies = 1;
    window.entry({"COPIES", copies}, 3);
    window.entry({"DATE", date});
    window.action("?Run", "Transferir", noting("run"));
    window.cancelAction("?Close", "Salir");
    open();

    // The "x" and the comma are not taken, and the width of 3 leaves no room for the "4": 123
    // remains.
    type("1x2,34");
    press(Qt::Key_Tab);
    // February has no 31st, so the click neither runs the action nor takes the focus away from the
    // date.
    type("31.02.2026");
    click(button(*form, "Transferir"));
    serve();
    EXPECT_EQ(copies, 123);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(entry("DATE").hasFocus());

    // Escape works although the bad date is still in the entry; the variable stays empty.
    press(Qt::Key_Escape);
    serve();
    EXPECT_TRUE(date.empty());
    EXPECT_EQ(window.response(), Response::Cancelled);
}

TEST_F(FormTest, HiddenLinesLeaveNoGapAndAFocusRequestTurnsTheTab) {
    bool more = true;
    window.tab("Generales");
    window.line("Más :");
    window.check({"MORE", more}, "Ver");
    window.group("Banco", [&] {
        window.line("Banco :");
        window.entry({"BANK", bank}, 4).visibleWhen([&] { return more; });
    });
    window.line("Archivo :");
    window.entry({"FILE", file});
    window.tab("Otros");
    window.line("Fecha :");
    window.entry({"DATE", date});
    window.onKey("Alt+F12", [&] { window.focus("?DATE"); });
    open();

    // The check box comes first and so has the focus. Space turns it off, `more` becomes false,
    // and the group with its only entry has to vanish along with its prompt.
    press(Qt::Key_Space);
    serve();
    // Positions are taken relative to the form, since the widgets compared may have different
    // parents.
    const auto topOf = [&](QWidget& widget) { return widget.mapTo(form.get(), QPoint()).y(); };
    // Less than one and a half entry heights between the tops means that the two rows are
    // neighbours. The layout may settle only after some events, hence the wait.
    EXPECT_TRUE(eventually(
        [&] { return topOf(entry("FILE")) - topOf(button(*form, "Ver")) < entry("FILE").height() * 3 / 2; }));

    press(Qt::Key_F12, Qt::AltModifier);
    serve();
    EXPECT_TRUE(entry("DATE").isVisible());
    EXPECT_TRUE(entry("DATE").hasFocus());
}

TEST_F(FormTest, AFormTallerThanTheScreenScrolls) {
    // All 80 entries share one variable, as only the height of the form matters here.
    for (int line = 0; line < 80; ++line) {
        window.line("Campo :");
        window.entry({"FILE", file}, 8);
    }
    open();
    EXPECT_LE(form->height(), form->screen()->availableSize().height());
    EXPECT_GT(control<QScrollArea>(*form).verticalScrollBar()->maximum(), 0);
}

// The procedure took the highlight away, as a list does whose highlighted row is gone: no row shows it, and Enter
// picks none, until the clerk puts it on one.
TEST_F(FormTest, AListWithoutAHighlightShowsNoneUntilTheUserPutsItOnARow) {
    Control& list = window.list("?List", {{"Titular"}}).setRows({{"BOB"}, {"LUIS"}, {"PEDRO"}}).select(1);
    list.onAccept([&] { events.push_back(cat(*list.currentRow())); });
    open();
    auto& table = control<QTableView>(*form);
    ASSERT_EQ(table.currentIndex().row(), 1);

    // Row 1 was highlighted, and the table must drop both its current index and its selection. A
    // current index left behind would still give Enter a row to pick.
    list.select(std::nullopt);
    redraw();
    EXPECT_FALSE(table.currentIndex().isValid());
    EXPECT_FALSE(table.selectionModel()->hasSelection());
    table.setFocus();
    press(Qt::Key_Return);
    serve();
    EXPECT_THAT(events, IsEmpty());

    // From no highlight the first Down lands on the first row, not on the one after the old
    // highlight, so the event is "0".
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    serve();
    EXPECT_THAT(events, ElementsAre("0"));
}

TEST_F(FormTest, ALongListKeepsItsPlaceAndReportsRowsAndHeaders) {
    std::vector<Cells> rows;
    for (int row = 0; row < 50'000; ++row) rows.push_back({"", std::to_string(row)});
    // The entry reports at each keystroke, so "4" is noted without leaving the field.
    window.entry({"FIND", bank}).acceptsAsTyped().onAccept([&] { events.push_back(bank); });
    Control& list = window.list("?List", {{"Marca"}, {.heading = "Código", .group = "Empleado"}}).setRows(rows);
    list.onAccept([&] { list.setRow(*list.currentRow(), {"X", "marcado"}); });
    list.onSort([&](std::size_t column, std::string_view modifier) { events.push_back(cat(column, modifier)); });
    open();
    auto& table = control<QTableView>(*form);

    type("4");
    press(Qt::Key_Down);
    // End goes to row 49,999 and Up to 49,998. The redraw that follows comes from a view that has
    // served nothing yet, and it must not pull the highlight back before Enter picks the row.
    press(Qt::Key_End);
    press(Qt::Key_Up);
    redraw();
    press(Qt::Key_Return);
    table.verticalScrollBar()->setValue(20'000);
    serve();
    EXPECT_EQ(table.model()->index(49'998, 0).data(), "X");

    // The list is replaced by one a row longer. Highlight and scroll position must both survive,
    // even though the highlighted row is far outside the part scrolled into view.
    rows.resize(50'001, {"", "nuevo"});
    list.setRows(rows).select(49'998);
    redraw();
    const QHeaderView& header = *table.horizontalHeader();
    for (const auto held : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier}) {
        // The point lies near the lower edge of the header, inside column 1, whose heading also
        // has a group. Each click is noted as the column followed by the key held, such as
        // "1Ctrl".
        const QPoint heading(header.sectionPosition(1) + 20, header.height() - 4);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, held, header.mapTo(form.get(), heading));
    }
    serve();
    EXPECT_THAT(events, ElementsAre("4", "1", "1Ctrl", "1Shift"));
    EXPECT_EQ(table.currentIndex().row(), 49'998);
    EXPECT_EQ(table.verticalScrollBar()->value(), 20'000);
}

// A lookup's search narrows its list as the clerk types, and may lag behind the keys. The list starts on its
// second row, so a choice made by the highlight on show before the search took "sem" would be "Semanal B".
TEST_F(FormTest, EnterInASearchChoosesTheRowThatTheSearchHighlights) {
    const std::vector<Cells> payrolls{
        {"01", "Quincenal"}, {"02", "Mensual"}, {"03", "Semanal"}, {"04", "Semanal B"}};
    std::string sought;
    // Filled in only after the entry is declared, because the entry must come first to get the
    // focus. The handler may use it, as it cannot run before serve().
    Control* list = nullptr;
    window.entry({"FIND", sought}).acceptsAsTyped().onAccept([&] {
        std::vector<Cells> found;
        for (const Cells& row : payrolls) {
            // Both sides are put in capitals, so "sem" finds "Semanal" and "Semanal B" but not
            // "Mensual". The first of the two is then highlighted.
            if (upper(row[1]).find(upper(sought)) != std::string::npos) found.push_back(row);
        }
        list->setRows(found).select(0);
    });
    list = &window.list("?List", {{"Tipo"}, {"Descripción"}}).setRows(payrolls).select(1);
    list->onAccept([&] { events.emplace_back(list->list().rows->at(*list->currentRow())->at(0)); });
    open();

    type("sem");
    press(Qt::Key_Return);
    // Enter must not become a pick while the search is unserved, since the highlight on show still
    // belongs to the old list.
    EXPECT_TRUE(
        std::ranges::none_of(posted, [](const auto& action) { return action.kind == UserAction::Kind::Pick; }));
    // The first call runs the search, and its redraw is the earliest moment at which the pick can
    // be posted. The second call serves that pick.
    serve();
    serve();
    EXPECT_THAT(events, ElementsAre("03"));

    // No payroll has an "x", so the list is empty. Enter then picks nothing, no second "03"
    // appears, and the focus stays in the search.
    type("x");
    press(Qt::Key_Return);
    serve();
    serve();
    EXPECT_THAT(events, ElementsAre("03"));
    EXPECT_TRUE(entry("FIND").hasFocus());
}

TEST_F(FormTest, AHeadingLooksPressedWhileTheMouseHoldsItAndSortsOnlyWhenLetGoOnIt) {
    std::vector<std::string> sorted;
    window.list("?List", {{"Código"}, {"Nombre"}}).setRows({{"1", "Ana"}}).onSort([&](std::size_t column, auto) {
        sorted.push_back(std::to_string(column));
    });
    open();
    const QHeaderView& header = *control<QTableView>(*form).horizontalHeader();
    const QRect heading(header.sectionViewportPosition(0), 0, header.sectionSize(0), header.height());
    const QPoint onIt = header.mapTo(form.get(), heading.center());
    // Three header heights under the centre is well outside the header.
    const QPoint below = header.mapTo(form.get(), heading.center() + QPoint(0, 3 * header.height()));
    // Pictures are compared with each other rather than with a stored one, so the test does not
    // depend on the style's colours.
    const auto look = [&] { return header.viewport()->grab(heading).toImage(); };
    const QImage flat = look();

    // The events go to the window, not to the header, so that Qt itself routes the moves made
    // outside the header to the widget where the button went down.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, onIt);
    EXPECT_NE(look(), flat);
    QTest::mouseMove(form->windowHandle(), below);
    EXPECT_EQ(look(), flat);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, below);
    serve();
    EXPECT_THAT(sorted, IsEmpty());

    // Leaving and coming back while the button is held counts as a press again, and letting go
    // sorts once.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, onIt);
    QTest::mouseMove(form->windowHandle(), below);
    QTest::mouseMove(form->windowHandle(), onIt);
    EXPECT_NE(look(), flat);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, onIt);
    serve();
    EXPECT_EQ(look(), flat);
    EXPECT_THAT(sorted, ElementsAre("0"));
}

TEST_F(FormTest, AMarkIsABoxThatOneClickOrTheSpaceBarTurns) {
    // Column 0 is drawn from its own cell: "1" is a ticked box. The cell has no text to show, or
    // the digit would stand beside the box.
    Control& list = window.list("?List", {{.heading = "Procesar", .tickedBy = 0}, {"Empleado"}});
    list.setRows({{"0", "E1"}, {"1", "E2"}}).onAccept([&] { events.push_back(cat(*list.currentRow())); });
    open();
    auto& table = control<QTableView>(*form);
    const QModelIndex mark = table.model()->index(1, 0);
    EXPECT_EQ(mark.data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_FALSE(mark.data().isValid());

    const QPoint box = table.viewport()->mapTo(form.get(), table.visualRect(mark).center());
    // A double click on the box turns it once, not twice. The handler notes the row, so "1" is
    // this click and "0" is the space bar one row up.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, box);
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    serve();
    EXPECT_THAT(events, ElementsAre("1", "0"));
}

TEST_F(FormTest, ALookupButtonBesideItsFieldIsVisitedWhereTheWindowListsIt) {
    std::string service;
    window.line("Banco :");
    window.entry({"BANK", bank}, 4);
    window.line("Servicio :");
    window.entry({"SERVICE", service}, 4);
    // The button joins the row of BANK although it is declared after SERVICE. Place and Tab order
    // are separate: Tab still reaches it after SERVICE.
    window.besides("?BANK");
    window.lookupButton("?CallLookup", [] {});
    window.line("Archivo :");
    window.entry({"FILE", file});
    open();

    const QPushButton& lookup = control<QPushButton>(*form, "?CallLookup");
    EXPECT_EQ(lookup.parentWidget(), entry("BANK").parentWidget());
    entry("BANK").setFocus(Qt::TabFocusReason);
    std::vector<QString> visited;
    for (int step = 0; step < 3; ++step) {
        press(Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_THAT(visited, ElementsAre("?SERVICE", "?CallLookup", "?FILE"));
}

TEST_F(FormTest, ALookupVisitedFirstStandsAfterTheFieldsThatItFillsAndTheyKeepThePrompt) {
    std::string branch;
    window.line("Banco :");
    // Declared first, so Tab visits it first, yet it is drawn to the right of both entries. The
    // prompt's buddy must still be BANK, not the button.
    window.lookupButton("?CallLookup", [] {}).standsLast();
    window.entry({"BANK", bank}, 4);
    window.entry({"BRANCH", branch}, 4);
    window.line("Archivo :");
    window.entry({"FILE", file});
    open();

    const QPushButton& lookup = control<QPushButton>(*form, "?CallLookup");
    const auto leftOf = [&](const QWidget& widget) { return widget.mapTo(form.get(), QPoint()).x(); };
    EXPECT_LT(leftOf(entry("BANK")), leftOf(entry("BRANCH")));
    EXPECT_LT(leftOf(entry("BRANCH")), leftOf(lookup));
    const auto labels = form->findChildren<QLabel*>();
    const auto prompt = std::ranges::find(labels, "Banco :", &QLabel::text);
    ASSERT_NE(prompt, labels.end());
    EXPECT_EQ((*prompt)->buddy(), &entry("BANK"));

    // FILE is the last control, so Tab wraps round and the walk starts at the first one.
    control<QLineEdit>(*form, "?FILE").setFocus(Qt::TabFocusReason);
    std::vector<QString> visited;
    for (int step = 0; step < 4; ++step) {
        press(Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_THAT(visited, ElementsAre("?CallLookup", "?BANK", "?BRANCH", "?FILE"));
}

TEST_F(FormTest, TheKeyboardTurnsTabsFromAnywhereAndKeepsWhatWasTyped) {
    window.tab("General");
    window.entry({"BANK", bank}, 4);
    window.tab("Variables");
    window.entry({"FILE", file});
    window.action("?Run", "Transferir", [] {});
    open();

    type("07");
    press(Qt::Key_PageDown, Qt::ControlModifier);
    type("a.txt");
    // The focus is on the button, not in a tab's entry, and the keys must still turn the tabs.
    // With two tabs, going forward from the second wraps to the first.
    button(*form, "Transferir").setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    serve();
    EXPECT_EQ(bank + file, "07a.txt");
    EXPECT_EQ(control<QTabWidget>(*form).currentIndex(), 0);
}

TEST_F(FormTest, ATreeFollowsItsLevelsAndReportsFolds) {
    Control& list = window.list("?Tree", {{"Texto"}});
    // The size of a level is its depth and a minus sign means folded: "Bancolombia" lies under
    // "Bancos", "Transferencia" under "Bancolombia", and "Ayuda" is at the top again. Hence two
    // top-level items.
    list.setRows({{"Bancos"}, {"Bancolombia"}, {"Transferencia"}, {"Ayuda"}}).setLevels({-1, -2, 3, 1});
    open();
    auto& tree = control<QTreeWidget>(*form);
    ASSERT_EQ(tree.topLevelItemCount(), 2);

    // Right unfolds "Bancos", so its level goes from -1 to 1 while the folded -2 below it stays.
    press(Qt::Key_Right);
    serve();
    EXPECT_THAT(*list.list().levels, ElementsAre(1, -2, 3, 1));

    list.setLevels({1, 2, 3, 1}).select(2);
    redraw();
    EXPECT_EQ(tree.currentItem()->text(0), "Transferencia");
    EXPECT_TRUE(tree.currentItem()->parent()->isExpanded());

    // The sign is followed in this direction too: a branch already open on the screen folds again.
    list.setLevels({-1, -2, 3, 1}).select(0);
    redraw();
    EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
}

}  // namespace
}  // namespace qvbc::host::qt
