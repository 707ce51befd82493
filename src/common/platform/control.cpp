/*
 * Holds what one control of a window shows and how it answers. Chained setters fill a stored view,
 * its conditions and its handlers; view() then gives out a copy in which visibility, availability
 * and value are worked out at that moment. What the user enters comes back through edit() into the
 * bound variable. List rows and levels are replaced as whole shared objects, so a copy given out
 * earlier keeps what it had.
 */
#include <algorithm>

#include "common/platform/window.h"

namespace qvbc {
namespace {

// An empty list holds, so a control without conditions is neither hidden nor disabled by them.
// They are asked anew at each call.
bool allHold(const std::vector<Condition>& conditions) {
    return std::ranges::all_of(conditions, [](const Condition& holds) { return holds(); });
}

}  // namespace

Control& Control::named(std::string name) {
    view_.name = std::move(name);
    return *this;
}

Control& Control::tip(std::string text) {
    view_.tip = std::move(text);
    return *this;
}

Control& Control::icon(std::string name) {
    view_.icon = std::move(name);
    return *this;
}

Control& Control::role(ButtonRole role) {
    view_.role = role;
    return *this;
}

Control& Control::text(std::string text) {
    view_.text = std::move(text);
    return *this;
}

Control& Control::readOnly() {
    view_.readOnly = true;
    return *this;
}

Control& Control::acceptsAsTyped() {
    view_.acceptsAsTyped = true;
    return *this;
}

// Takes the variable's place in view() only: edit() still writes to the variable.
Control& Control::shownAs(std::function<std::string()> shown) {
    shown_ = std::move(shown);
    return *this;
}

// With "S" and "N", view() shows a variable of "S" as "1" and anything else, blank too, as "0";
// edit() stores "S" for "1" and "N" for any other text.
Control& Control::storing(std::string ticked, std::string clear) {
    ticked_ = std::move(ticked);
    clear_ = std::move(clear);
    return *this;
}

Control& Control::pages(std::shared_ptr<const Pages> pages) {
    view_.pages = std::move(pages);
    return *this;
}

// Handlers add up here, where onHighlight() and onSort() replace theirs. An empty one is dropped,
// since calling it would throw.
Control& Control::onAccept(Handler handler) {
    if (handler) onAccept_.push_back(std::move(handler));
    return *this;
}

// Conditions add up, and all must hold; enabledWhen() works alike.
Control& Control::visibleWhen(Condition condition) {
    visibleWhen_.push_back(std::move(condition));
    return *this;
}

Control& Control::enabledWhen(Condition condition) {
    enabledWhen_.push_back(std::move(condition));
    return *this;
}

// Lifts or sets one of the reasons that hidden() weighs: show(true) does not bring up a control
// that a condition or forbiddenToSee_ hides.
Control& Control::show(bool visible) {
    view_.hidden = !visible;
    return *this;
}

Control& Control::enable(bool enabled) {
    view_.disabled = !enabled;
    return *this;
}

Control& Control::standsLast() {
    standsLast_ = true;
    return *this;
}

Control& Control::secured(bool covered) {
    secured_ = covered;
    return *this;
}

Control& Control::setColumns(std::vector<ListColumn> columns) {
    view_.list.columns = std::move(columns);
    return *this;
}

Control& Control::setRows(std::vector<Cells> rows) {
    auto shared = std::make_shared<std::vector<std::shared_ptr<const ListRow>>>();
    shared->reserve(rows.size());
    for (Cells& cells : rows) {
        shared->push_back(std::make_shared<const ListRow>(cells));
        // Emptied once copied, so that the contents of a long list are not all held twice.
        cells = {};
    }
    view_.list.rows = std::move(shared);
    // The new list may be shorter: a highlight on row 9 moves to row 3 when only four rows are
    // left.
    return select(view_.list.current);
}

Control& Control::setListRows(std::vector<ListRow> rows) {
    auto shared = std::make_shared<std::vector<std::shared_ptr<const ListRow>>>();
    shared->reserve(rows.size());
    for (ListRow& row : rows) shared->push_back(std::make_shared<const ListRow>(std::move(row)));
    view_.list.rows = std::move(shared);
    return select(view_.list.current);
}

// Copies the pointers, not the rows, and changes one. The rows must have been set before; an index
// past the end throws and leaves the list as it was.
Control& Control::setRow(std::size_t index, const Cells& cells) {
    auto shared = std::make_shared<std::vector<std::shared_ptr<const ListRow>>>(*view_.list.rows);
    shared->at(index) = std::make_shared<const ListRow>(cells);
    view_.list.rows = std::move(shared);
    return *this;
}

Control& Control::setLevels(std::vector<int> levels) {
    view_.list.levels = std::make_shared<const std::vector<int>>(std::move(levels));
    return *this;
}

// Nothing takes the highlight away, and a row past the end becomes the last. An empty list gives
// 0, which currentRow() does not report as a row.
Control& Control::select(std::optional<std::size_t> row) {
    const std::size_t count = view_.list.rows->size();
    view_.list.current = !row ? row : count == 0 ? 0 : std::min(*row, count - 1);
    return *this;
}

Control& Control::onHighlight(Handler handler) {
    onHighlight_ = std::move(handler);
    return *this;
}

Control& Control::onSort(std::function<void(std::size_t, std::string_view)> handler) {
    onSort_ = std::move(handler);
    view_.list.sortable = true;
    return *this;
}

std::optional<std::size_t> Control::currentRow() const {
    if (!view_.list.rows || view_.list.rows->empty()) return std::nullopt;
    return view_.list.current;
}

bool Control::hidden() const {
    return view_.hidden || forbiddenToSee_ || !allHold(visibleWhen_);
}

bool Control::disabled() const {
    return view_.disabled || forbiddenToUse_ || !allHold(enabledWhen_);
}

bool Control::usable() const {
    return !hidden() && !disabled();
}

bool Control::takesInput() const {
    const ControlKind kind = view_.kind;
    return kind == ControlKind::Entry || kind == ControlKind::Check || kind == ControlKind::Option ||
           kind == ControlKind::DropList;
}

ControlView Control::view() const {
    ControlView now = view_;
    now.hidden = hidden();
    now.disabled = disabled();
    now.value = shown_ ? shown_() : variable_.get();
    if (now.kind == ControlKind::Check) now.value = now.value == ticked_ ? "1" : "0";
    if (now.kind == ControlKind::Display && now.width > 0) now.value = left(now.value, now.width);
    return now;
}

// For a check, any text but "1" counts as clear. False where the control takes no input or is
// read-only; otherwise the answer is the variable's own.
bool Control::edit(const std::string& text) {
    if (!takesInput() || view_.readOnly) return false;
    if (view_.kind == ControlKind::Check) return variable_.set(text == "1" ? ticked_ : clear_);
    return variable_.set(text);
}

// The sign carries the fold and the size the depth, so a second call undoes the first: 2, -2, 2. A
// level of 0 stays as it is.
void Control::fold(std::size_t row) {
    if (!view_.list.levels || row >= view_.list.levels->size()) return;
    std::vector<int> levels = *view_.list.levels;
    levels[row] = -levels[row];
    setLevels(std::move(levels));
}

}  // namespace qvbc
