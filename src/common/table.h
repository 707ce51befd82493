// How a table describes itself, so that one piece of code reads, writes and creates them all.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/amount.h"
#include "common/date.h"

namespace qvbc {

using FieldPointer = std::variant<std::string*, long*, Amount*, Date*, Time*>;

struct Column {
    enum class Type { Text, Integer, Decimal, Date, Time };

    std::string_view name;
    Type type;
    std::size_t width;  // characters of a text
    FieldPointer (*in)(void* row);

    // Only to be read.
    [[nodiscard]] FieldPointer of(const void* row) const { return in(const_cast<void*>(row)); }
};

struct Index {
    std::string_view name;
    std::string_view columns;  // separated by commas
    bool unique;
};

struct Table {
    std::string_view name;
    std::vector<Column> columns;
    std::vector<Index> indexes;  // the first unique one is the table's key
    std::string_view view;       // the SELECT behind a view; empty for a stored table

    // In any letter case; null when there is none.
    [[nodiscard]] const Column* column(std::string_view columnName) const;
    [[nodiscard]] std::vector<const Column*> key() const;
};

// Whether two rows of the table hold the same in every column.
bool sameRow(const Table& table, const void* a, const void* b);

// A field as a list shows it.
std::string fieldText(const Column& column, const void* row);

// The text of the column that is named at run time, such as a classification's; empty when there is none.
template <typename Row>
std::string fieldText(const Row& row, std::string_view columnName) {
    const Column* column = Row::table().column(columnName);
    return column != nullptr ? fieldText(*column, &row) : std::string();
}

// Stores into the text column that is named at run time; does nothing when there is none.
template <typename Row>
void setFieldText(Row& row, std::string_view columnName, std::string_view text) {
    const Column* column = Row::table().column(columnName);
    if (column != nullptr && column->type == Column::Type::Text) *std::get<std::string*>(column->in(&row)) = text;
}

}  // namespace qvbc
