/*
 * Keeps the marks of an employee list apart from the list control that shows them. Row n of the
 * control, marks_[n] and employees_[n] belong to the same employee, and load() replaces all three
 * together. Changes are made to marks_ first and then redrawn through cellsOf(), so the control
 * follows the marks. describe() has to come before the other calls that touch the control.
 */
#include "selection/marked_list.h"

namespace qvbc {

Control& MarkedList::describe(Window& window, std::vector<ListColumn> columns) {
    // The mark's column goes in front, so the caller's first column becomes column 1. Its tick is
    // read from cell 0, which holds "1" or "0".
    columns.insert(columns.begin(), {.heading = "Procesar", .width = 1, .tickedBy = 0});
    list_ = &window.list("?BROWSE:1", std::move(columns));
    return list_->tip("Consultando Empleados").onAccept([this] {
        const auto row = list_->currentRow();
        if (!row) return;
        marks_[*row].flip();
        list_->setRow(*row, cellsOf(*row));
    });
}

Control& MarkedList::describeFoot(Window& window, std::string variable, std::size_t width, Glo& glo) {
    window.line();
    window.progress({"GLO:REGCPT", glo.REGCPT});
    // The text is worked out from the highlighted row each time it is shown; highlighted_ itself
    // is not written here.
    return window.display({std::move(variable), highlighted_}, width).shownAs([this] {
        const auto row = list_->currentRow();
        return row ? employees_[*row] : std::string();
    });
}

void MarkedList::load(std::vector<Row> rows, const std::set<std::string>& marked) {
    employees_.clear();
    marks_.clear();
    std::vector<ListRow> shown;
    shown.reserve(rows.size());
    for (Row& row : rows) {
        // The mark has to be looked up before the next line moves the employee's code away.
        marks_.push_back(marked.contains(row.employee));
        employees_.push_back(std::move(row.employee));
        shown.emplace_back(marks_.back() ? "1" : "0", row.cells);
        row.cells = {};
    }
    list_->setListRows(std::move(shown));
}

std::set<std::string> MarkedList::marked() const {
    std::set<std::string> marked;
    for (std::size_t row = 0; row < marks_.size(); ++row) {
        // An employee who stands on two marked rows is in the set once.
        if (marks_[row]) marked.insert(employees_[row]);
    }
    return marked;
}

void MarkedList::unmarkAll() {
    marks_.assign(marks_.size(), false);
    showMarks();
}

void MarkedList::invertMarks() {
    marks_.flip();
    showMarks();
}

void MarkedList::fillColumn(std::size_t column, const std::string& text) {
    std::vector<ListRow> shown;
    shown.reserve(marks_.size());
    for (std::size_t row = 0; row < marks_.size(); ++row) {
        Cells cells = cellsOf(row);
        // Text put in column 0 would not last: cellsOf() writes that cell again from marks_ at the
        // next redraw.
        cells.at(column) = text;
        shown.emplace_back(cells);
    }
    list_->setListRows(std::move(shown));
}

void MarkedList::unmarkAndFill(std::size_t column, const std::function<std::string(const std::string&)>& text) {
    // Comes before the loop because cellsOf() takes each row's tick from marks_.
    marks_.assign(marks_.size(), false);
    std::vector<ListRow> shown;
    shown.reserve(marks_.size());
    for (std::size_t row = 0; row < marks_.size(); ++row) {
        Cells cells = cellsOf(row);
        cells.at(column) = text(employees_[row]);
        shown.emplace_back(cells);
    }
    list_->setListRows(std::move(shown));
}

void MarkedList::takeMarked(const std::function<bool(const std::string&)>& take) {
    std::vector<bool> left = marks_;  // a failure half way leaves every mark in place
    for (std::size_t row = 0; row < left.size(); ++row) {
        // If three marked rows are answered yes, no and yes, only the second stays marked. marks_
        // does not change while `take` runs, so marked() still gives the full set during the
        // calls.
        if (left[row] && take(employees_[row])) left[row] = false;
    }
    marks_ = std::move(left);
    showMarks();
}

Cells MarkedList::cellsOf(std::size_t row) const {
    // Starts from what the control shows now, so text put in by fillColumn() outlasts later
    // redraws. Only the tick is replaced.
    Cells cells = (*list_->list().rows)[row]->cells();
    cells.front() = marks_[row] ? "1" : "0";
    return cells;
}

void MarkedList::showMarks() {
    std::vector<ListRow> shown;
    shown.reserve(marks_.size());
    for (std::size_t row = 0; row < marks_.size(); ++row) shown.emplace_back(cellsOf(row));
    list_->setListRows(std::move(shown));
}

std::string statusText(const EMP& emp) {
    return isBlank(emp.ESTADO) ? "" : "Retirado";
}

}  // namespace qvbc
