/*
 * Turns table rows into display texts and shows them in a list that an entry above it narrows as
 * the user types. SearchList keeps the full set in rows_, and in shown_ the numbers of the rows
 * that match the search. show() refills shown_ and the list control together, so place n of the
 * control shows rows_[shown_[n]]. Callers deal in row numbers; current() and placeOf() translate
 * between these and places.
 */
#include "suite/search_list.h"

#include <algorithm>

namespace qvbc::host {
namespace {

// A switch shows only when it is on: "1" gives "Sí" and anything else a blank cell. A value that
// is not among the choices is shown as stored.
std::string shownText(const Field& field, const std::string& text) {
    if (field.kind == Field::Kind::Switch) return text == "1" ? "Sí" : "";
    const auto choice = std::ranges::find(field.choices, text, &Choice::value);
    return choice != field.choices.end() ? choice->label : text;
}

// The words must come in upper case, as show() passes them. They match as parts of words and in
// any order: "RUI" and "12" both match the row "12", "Ana Ruiz".
bool hasAll(const Cells& row, const std::vector<std::string>& words) {
    const std::string text = upper(join(row, " "));
    return std::ranges::all_of(words,
                               [&](const std::string& word) { return text.find(word) != std::string::npos; });
}

}  // namespace

std::vector<ListColumn> listColumns(const Table& table, const std::vector<Field>& fields) {
    constexpr std::size_t numberWidth = 12;
    constexpr std::size_t widest = 36;
    std::vector<ListColumn> columns;
    for (const Field& field : fields) {
        const Column& column = *table.column(field.column);
        const bool plainText = column.type == Column::Type::Text && field.choices.empty();
        // A text column of 50 under a heading of 8 gets 36; one of 10 under a heading of 14 gets
        // 14, since the heading must fit.
        const std::size_t width = plainText ? std::min(column.width, widest) : numberWidth;
        columns.push_back(
            {.heading = field.heading,
             .width = std::max(width, length(field.heading)),
             .alignRight = column.type == Column::Type::Decimal || column.type == Column::Type::Integer});
    }
    return columns;
}

Cells cellsOf(const Table& table, const void* row, const std::vector<Field>& fields) {
    Cells cells;
    cells.reserve(fields.size());
    for (const Field& field : fields) {
        cells.push_back(shownText(field, fieldText(*table.column(field.column), row)));
    }
    return cells;
}

SearchList::SearchList(Window& window, std::vector<ListColumn> columns) {
    window.line("Buscar :");
    window.entry({"LOC:BUSCAR", sought_}).tip("Palabras del código o del nombre").acceptsAsTyped().onAccept([this] {
        narrow();
    });
    list_ = &window.list("?Lista", std::move(columns));
}

void SearchList::setRows(std::vector<Cells> rows, std::optional<std::size_t> highlighted) {
    rows_ = std::move(rows);
    show();
    list_->select(highlighted ? placeOf(*highlighted) : std::nullopt);
}

void SearchList::select(std::size_t row) {
    list_->select(placeOf(row).value_or(0));
}

std::optional<std::size_t> SearchList::current() const {
    const auto row = list_->currentRow();
    if (!row) return std::nullopt;
    return shown_.at(*row);
}

std::optional<std::size_t> SearchList::placeOf(std::size_t row) const {
    // The binary search needs shown_ in ascending order, which show() gives by visiting rows in
    // order. With shown_ = {1, 4, 7}, row 4 is at place 1 and row 5 has none.
    const auto place = std::ranges::lower_bound(shown_, row);
    if (place == shown_.end() || *place != row) return std::nullopt;
    return static_cast<std::size_t>(place - shown_.begin());
}

// The search narrows the list as it is typed, and the highlight stays on the row on which it was while that one is
// on show.
void SearchList::narrow() {
    // Read before show(), which refills shown_ and would leave the control's place pointing at
    // another row.
    const std::size_t highlighted = current().value_or(0);
    show();
    select(highlighted);
}

void SearchList::show() {
    const bool all = isBlank(sought_);
    const auto words = split(upper(sought_), ' ');
    shown_.clear();
    std::vector<Cells> cells;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (!all && !hasAll(rows_[row], words)) continue;
        shown_.push_back(row);
        cells.push_back(rows_[row]);
    }
    list_->setRows(std::move(cells));
}

}  // namespace qvbc::host
