/*
 * Builds a window's widget tree once from its view, and from then on only shows, hides and reveals
 * parts of it. The constructor sorts the view's lines by area: head and tabs go into a body that
 * scrolls, while foot, button bar and status line stay in sight below it. As each line is built,
 * its widgets are noted in lines_, which redraw later reads to decide what to hide. Lines,
 * controls and tabs are known by their index in the view alone, so a view handed in later must
 * keep the order of the one that the layout was built from.
 */
#include "runtime/qt/form_layout.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <map>

#include "common/text.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

constexpr int margin = 10;
constexpr int gap = 5;

// Asks for all the room that its content wants, so that it scrolls only on a screen too small for that.
class Scroller : public QScrollArea {
public:
    Scroller() {
        // Lets the body grow with the area, so that tall lines get the spare height.
        setWidgetResizable(true);
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

    [[nodiscard]] QSize sizeHint() const override {
        // Leaves room for the vertical bar beforehand: when it appears it takes no width from the
        // content, which would call for a horizontal bar too. The area must have its widget by the
        // time it is asked.
        return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }

private:
    bool event(QEvent* event) override {
        // The size hint is drawn from the content, so a change in there has to be passed on to the
        // layout around the area.
        if (event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::event(event);
    }

    // The arrow keys are the form's; the area follows the focus by itself.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

bool isTall(const QWidget& widget) {
    return (widget.sizePolicy().expandingDirections() & Qt::Vertical) != 0;
}

// A widget of fixed width cannot use a share of the spare width, whatever its size policy says.
bool isWide(const QWidget& widget) {
    return (widget.sizePolicy().expandingDirections() & Qt::Horizontal) != 0 &&
           widget.minimumWidth() != widget.maximumWidth();
}

QGridLayout* makeGrid() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(gap);
    // Spare width goes to the controls in column 1; the prompts in column 0 keep theirs.
    grid->setColumnStretch(1, 1);
    return grid;
}

// The line's controls, as they stand from left to right.
std::vector<std::size_t> standing(const WindowView& view, std::size_t line) {
    std::vector<std::size_t> controls;
    for (std::size_t index = 0; index < view.controls.size(); ++index) {
        if (view.controls[index].line == line) controls.push_back(index);
    }
    // The indices are sorted, not the controls: if control 4 is at position 30 and control 5 at
    // position 10, the answer is {5, 4}.
    std::ranges::sort(controls, {}, [&](std::size_t index) { return view.controls[index].position; });
    return controls;
}

// Whether a line without a prompt stands under the entries rather than at the margin.
bool isIndented(const WindowView& view, std::size_t line) {
    const std::vector<std::size_t> controls = standing(view, line);
    if (controls.empty()) return false;
    const ControlView& first = view.controls[controls.front()];
    return first.kind != ControlKind::Label && first.kind != ControlKind::Progress;
}

// An entry that no prompt names says what it is for while it is empty, if it has the room.
void nameByTip(QWidget& widget, const ControlView& control) {
    auto* entry = qobject_cast<QLineEdit*>(&widget);
    // A tip of length 20 is left out of an entry of width 15, where it would be cut off.
    if (entry == nullptr || control.type == ValueType::Date || length(control.tip) > control.width) return;
    entry->setPlaceholderText(qs(control.tip).remove(" :"));
}

}  // namespace

FormLayout::FormLayout(QWidget& form, const WindowView& view, std::vector<QWidget*> widgets)
    : widgets_(std::move(widgets)), lines_(view.lines.size()), scroll_(new Scroller), status_(new QLabel) {
    auto* body = new QWidget;
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins({});
    const bool tall = addSection(*page, view, Area::Head);
    addTabs(*page, view);
    // With neither a tall line nor tabs, nothing else takes up spare height; the stretch keeps the
    // lines together at the top.
    if (!tall && tabs_ == nullptr) page->addStretch();
    scroll_->setWidget(body);

    auto* whole = new QVBoxLayout(&form);
    whole->setContentsMargins(margin, margin, margin, margin);
    whole->setSpacing(margin);
    whole->addWidget(scroll_, 1);
    addSection(*whole, view, Area::Foot);
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        // These lines go round addSection, so they get no prompt label and no group box. Both
        // pointers stay null, which redraw allows for.
        if (view.lines[line].area == Area::ButtonBar) whole->addWidget(makeLine(view, line));
    }
    // Keeps a text with angle brackets from being read as markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    whole->addWidget(status_);
}

QWidget* FormLayout::makeLine(const WindowView& view, std::size_t index) {
    Line& line = lines_[index];
    line.controls = new QWidget;
    auto* row = new QHBoxLayout(line.controls);
    row->setContentsMargins({});
    row->setSpacing(gap);

    // Tab visits the line's controls in the order in which they become its own: the window's.
    const std::vector<std::size_t> controls = standing(view, index);
    for (std::size_t control = 0; control < widgets_.size(); ++control) {
        if (view.controls[control].line == index) widgets_[control]->setParent(line.controls);
    }

    bool filled = false;
    // Says whether something names the next control: the line's prompt, or a label just before it.
    // With a prompt and two entries, the prompt covers the first, and the second shows its tip.
    bool prompted = !view.lines[index].prompt.empty();
    for (const std::size_t control : controls) {
        QWidget& widget = *widgets_[control];
        if (row->count() > 0 && view.controls[control].kind == ControlKind::Label) row->addSpacing(gap);
        // The widgets are children of line.controls by now, so this settles their places without
        // touching the Tab order.
        row->addWidget(&widget, isWide(widget) ? 1 : 0);
        if (!prompted) nameByTip(widget, view.controls[control]);
        prompted = view.controls[control].kind == ControlKind::Label;
        filled |= isWide(widget);
        line.tall |= isTall(widget);
    }
    // When no control can take the spare width, a stretch does: at the front it pushes the buttons
    // to the right, at the end it keeps other controls at the left.
    if (!filled) row->insertStretch(view.lines[index].area == Area::ButtonBar ? 0 : -1, 1);
    if (!controls.empty()) line.first = widgets_[controls.front()];
    return line.controls;
}

void FormLayout::addLine(QGridLayout& grid, const WindowView& view, std::size_t index, int promptWidth) {
    const int row = grid.rowCount();
    // Has to come before the rest, since it fills in the `tall` and `first` that are read below.
    QWidget* controls = makeLine(view, index);
    Line& line = lines_[index];
    grid.setRowStretch(row, line.tall ? 1 : 0);

    const std::string& prompt = view.lines[index].prompt;
    // The controls take both columns unless they must line up with the entries of other lines. A
    // short line without a prompt that starts with an entry, in a section that has prompts, gets
    // an empty label instead, which holds column 0 open.
    if (prompt.empty() && (promptWidth == 0 || line.tall || !isIndented(view, index))) {
        grid.addWidget(controls, row, 0, 1, 2);
        return;
    }
    line.prompt = new QLabel(qs(trim(prompt)));
    line.prompt->setTextFormat(Qt::PlainText);
    line.prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line.prompt->setMinimumWidth(promptWidth);
    line.prompt->setBuddy(line.first);
    grid.addWidget(line.prompt, row, 0);
    grid.addWidget(controls, row, 1);
}

bool FormLayout::addSection(QBoxLayout& page, const WindowView& view, Area area, std::size_t tab) {
    std::vector<std::size_t> members;
    int promptWidth = 0;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const LineView& line = view.lines[index];
        if (line.area != area || (area == Area::Tab && line.tab != tab)) continue;
        members.push_back(index);
        // The widest prompt of the whole section counts, not that of one grid, because each box
        // has a grid of its own and their entries are to line up.
        promptWidth = std::max(promptWidth, scroll_->fontMetrics().horizontalAdvance(qs(trim(line.prompt))));
    }

    // Neighbouring lines of one group, or of none, share a grid.
    bool anyTall = false;
    // The inner loop moves `next` on by at least one line, as the title is that line's own. Groups
    // "", "A", "A", "" give three boxes; a group that comes back after another gets a second box.
    for (auto next = members.begin(); next != members.end();) {
        const std::string& title = view.lines[*next].group;
        QWidget* box = title.empty() ? new QWidget : new QGroupBox(qs(trim(title)));
        QGridLayout* grid = makeGrid();
        box->setLayout(grid);
        grid->setContentsMargins(title.empty() ? QMargins() : QMargins(gap, gap, gap, gap));
        // Makes up for a group's frame and margin, so that entries line up inside and outside it.
        const int width = title.empty() && promptWidth > 0 ? promptWidth + gap + 3 : promptWidth;
        bool tall = false;
        for (; next != members.end() && view.lines[*next].group == title; ++next) {
            addLine(*grid, view, *next, width);
            lines_[*next].group = box;
            tall |= lines_[*next].tall;
        }
        page.addWidget(box, tall ? 1 : 0);
        anyTall |= tall;
    }
    return anyTall;
}

void FormLayout::addTabs(QBoxLayout& page, const WindowView& view) {
    if (view.tabs.empty()) return;
    tabs_ = new QTabWidget;
    bool anyTall = false;
    for (std::size_t tab = 0; tab < view.tabs.size(); ++tab) {
        auto* sheet = new QWidget;
        auto* layout = new QVBoxLayout(sheet);
        const bool tall = addSection(*layout, view, Area::Tab, tab);
        if (!tall) layout->addStretch();
        // Each tab is added, even one without lines, so that its index in the widget stays the
        // same as in the view.
        tabs_->addTab(sheet, qs(view.tabs[tab]));
        anyTall |= tall;
    }
    // A single tab leaves nothing to turn to, so the focus passes it by.
    if (view.tabs.size() == 1) tabs_->setFocusPolicy(Qt::NoFocus);
    page.addWidget(tabs_, anyTall ? 1 : 0);
}

void FormLayout::redraw(const WindowView& view) {
    std::vector<bool> seen(lines_.size());
    for (const ControlView& control : view.controls) {
        // One control in sight is enough to keep its line. A line without controls is hidden,
        // prompt and all.
        if (!control.hidden) seen[control.line] = true;
    }

    std::map<QWidget*, bool> groupSeen;
    std::map<std::size_t, bool> tabSeen;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        line.controls->setVisible(seen[index]);
        if (line.prompt != nullptr) line.prompt->setVisible(seen[index]);
        // A new entry in the map starts as false, so a box stays only if at least one of its lines
        // is seen.
        if (line.group != nullptr) groupSeen[line.group] |= seen[index];
        if (view.lines[index].area == Area::Tab) tabSeen[view.lines[index].tab] |= seen[index];
    }
    for (const auto& [group, visible] : groupSeen) group->setVisible(visible);
    // A tab without lines has no entry here and is left as it is.
    for (const auto& [tab, visible] : tabSeen) {
        if (tabs_->isTabVisible(static_cast<int>(tab)) != visible) {
            tabs_->setTabVisible(static_cast<int>(tab), visible);
        }
    }

    status_->setText(qs(view.status));
    status_->setVisible(!view.status.empty());

    // Until a window is on show, Qt does not pass changes of size up to it.
    if (scroll_->isVisible()) return;
    // Starts from the area's parent, so that foot, button bar and status line are measured afresh
    // as well.
    for (QWidget* widget : scroll_->parentWidget()->findChildren<QWidget*>()) widget->updateGeometry();
}

std::optional<std::size_t> FormLayout::turnTab(int step) {
    if (tabs_ == nullptr) return std::nullopt;
    const int count = tabs_->count();
    for (int turns = 1; turns < count; ++turns) {
        // Adding `count` keeps the sum from going below zero: with 4 tabs, from tab 0 by -1, it is
        // (0 - 1 + 4) % 4 = 3. If tab 3 is hidden, the next try gives 2. The loop ends before it
        // comes back to the tab it started from.
        const int tab = (tabs_->currentIndex() + step * turns + count) % count;
        if (!tabs_->isTabVisible(tab)) continue;
        tabs_->setCurrentIndex(tab);
        return tab;
    }
    return std::nullopt;
}

void FormLayout::reveal(const WindowView& view, std::size_t control) {
    const LineView& line = view.lines[view.controls[control].line];
    if (line.area == Area::Tab) tabs_->setCurrentIndex(static_cast<int>(line.tab));
    // Does nothing for a control in the foot or the button bar, which are not inside the area.
    scroll_->ensureWidgetVisible(widgets_[control]);
}

}  // namespace qvbc::host::qt
