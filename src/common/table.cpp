/*
 * Finds a table's columns and works on rows given as untyped pointers. A Column turns a row's
 * address into a typed pointer, and std::visit picks the code for that type, so the row must be of
 * the struct the table describes.
 */
#include "common/table.h"

#include <algorithm>

#include "common/text.h"

namespace qvbc {

const Column* Table::column(std::string_view columnName) const {
    // The wanted name alone is put in capitals, so `columns` must hold its names in capitals.
    const std::string capitals = upper(columnName);
    const auto found = std::ranges::find(columns, capitals, &Column::name);
    return found == columns.end() ? nullptr : &*found;
}

std::vector<const Column*> Table::key() const {
    std::vector<const Column*> parts;
    const auto unique = std::ranges::find(indexes, true, &Index::unique);
    if (unique == indexes.end()) return parts;
    // Keeps the index's order; a name without a column goes in as null.
    for (const std::string& part : split(unique->columns, ',')) parts.push_back(column(trim(part)));
    return parts;
}

bool sameRow(const Table& table, const void* a, const void* b) {
    return std::ranges::all_of(table.columns, [&](const Column& column) {
        const FieldPointer other = column.of(b);
        // Both pointers come from the same column, so std::get finds the same type.
        return std::visit([&](auto* field) { return *field == *std::get<decltype(field)>(other); }, column.of(a));
    });
}

std::string fieldText(const Column& column, const void* row) {
    struct Shown {
        std::string operator()(const std::string* text) const { return *text; }
        std::string operator()(const long* number) const { return std::to_string(*number); }
        std::string operator()(const Amount* amount) const { return amount->text(); }
        std::string operator()(const Date* date) const { return date->shown(); }
        std::string operator()(const Time* time) const { return time->format(); }
    };
    return std::visit(Shown{}, column.of(row));
}

}  // namespace qvbc
