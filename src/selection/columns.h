// The columns of a list: what each is headed, and what it shows of a row.
//
//     Columns<EMP>().text("Empleado", 20, &EMP::EMPLEADO).date("Antigüedad", &EMP::F_ANTIGUEDAD)
#pragma once

#include <algorithm>

#include "common/platform/window.h"

namespace qvbc {

// What a cell is sorted by: its whole text in capitals, its number or its date.
using SortKey = std::variant<std::string, Amount, Date>;

template <typename Row>
class Columns {
public:
    // A member of the row, or a function of it.
    template <typename Value>
    using Field = std::function<Value(const Row&)>;

    // Cut to `width` characters.
    Columns& text(std::string heading, std::size_t width, Field<std::string> field) {
        return add(
            {std::move(heading), width}, [=](const Row& row) { return left(field(row), width); },
            [=](const Row& row) { return upper(field(row)); });
    }
    Columns& date(std::string heading, Field<Date> field) {
        return add(
            {std::move(heading), 10}, [=](const Row& row) { return field(row).shown(); }, field);
    }
    Columns& number(std::string heading, std::size_t width, int places, Field<Amount> field) {
        return add(
            {std::move(heading), width, true}, [=](const Row& row) { return field(row).grouped(places); }, field);
    }
    // Of the last column.
    Columns& atRight() {
        headings_.back().alignRight = true;
        return *this;
    }
    Columns& unsortable() {
        keys_.back() = {};
        return *this;
    }
    // Puts one heading over the last `count` columns.
    Columns& under(const std::string& heading, std::size_t count) {
        for (std::size_t i = headings_.size() - count; i < headings_.size(); ++i) headings_[i].group = heading;
        return *this;
    }

    [[nodiscard]] const std::vector<ListColumn>& headings() const { return headings_; }
    // Empty for a column that cannot be sorted by.
    [[nodiscard]] const Field<SortKey>& sortKey(std::size_t column) const { return keys_.at(column); }

    [[nodiscard]] Cells cells(const Row& row) const {
        Cells shown;
        shown.reserve(fields_.size());
        for (const auto& field : fields_) shown.push_back(field(row));
        return shown;
    }

    [[nodiscard]] std::vector<Cells> rows(const std::vector<Row>& all) const {
        std::vector<Cells> shown;
        shown.reserve(all.size());
        for (const Row& row : all) shown.push_back(cells(row));
        return shown;
    }

private:
    Columns& add(ListColumn heading, Field<std::string> field, Field<SortKey> key) {
        headings_.push_back(std::move(heading));
        fields_.push_back(std::move(field));
        keys_.push_back(std::move(key));
        return *this;
    }

    std::vector<ListColumn> headings_;
    std::vector<Field<std::string>> fields_;
    std::vector<Field<SortKey>> keys_;
};

// A locator: highlights the first of the list's `rows` whose key is at or after `typed`, or else the last.
template <typename Row, typename Key = std::identity>
void locate(Control& list, const std::vector<Row>& rows, const std::string& typed, Key key = {}) {
    if (rows.empty()) return;
    const auto found = std::ranges::lower_bound(rows.begin(), rows.end() - 1, clip(typed), {}, key);
    list.select(static_cast<std::size_t>(found - rows.begin()));
}

}  // namespace qvbc
