// The list of the stand-ins' windows, with the search field above it that narrows it as the user types.
#pragma once

#include "common/platform/window.h"
#include "common/table.h"

namespace qvbc::host {

// A table's column, as lists and forms show it.
struct Field {
    enum class Kind {
        Value,
        Switch,  // a check box
        Fixed,   // shown, but never edited
    };

    std::string column;
    std::string heading;
    Kind kind = Kind::Value;
    std::vector<Choice> choices = {};  // when it takes only these
};

std::vector<ListColumn> listColumns(const Table& table, const std::vector<Field>& fields);
Cells cellsOf(const Table& table, const void* row, const std::vector<Field>& fields);

// Rows are counted as they were given, whatever the search leaves on show.
class SearchList {
public:
    SearchList(Window& window, std::vector<ListColumn> columns);
    SearchList(const SearchList&) = delete;
    SearchList& operator=(const SearchList&) = delete;

    // The highlight on that row where the search leaves it on show, on none otherwise.
    void setRows(std::vector<Cells> rows, std::optional<std::size_t> highlighted = 0);
    // The first on show where that one is not.
    void select(std::size_t row);
    [[nodiscard]] std::optional<std::size_t> current() const;
    void onPick(Handler handler) { list_->onAccept(std::move(handler)); }

private:
    void narrow();
    void show();
    // Where the list shows that row.
    [[nodiscard]] std::optional<std::size_t> placeOf(std::size_t row) const;

    Control* list_ = nullptr;
    std::string sought_;
    std::vector<Cells> rows_;
    std::vector<std::size_t> shown_;
};

}  // namespace qvbc::host
