/*
 * Shows employees in a list, orders them by the headings clicked and carries the marks over to the
 * new order. describe() has to come first, since it sets the `list_` that sortBy() uses. filter()
 * reads the employees that meet a condition, sorts them here and loads them with the marks it is
 * given; it keeps the condition so that sortBy() can read them again. The screen's columns count
 * the mark as 0, while shown() and `order_` start at the column after it.
 */
#include "enrolment/employee_list.h"

#include <map>

namespace qvbc::enrolment {
namespace {

struct Listed : EMP {
    std::string documentCode;
    bool chosen = false;
};

// Only what the employee's own row holds can be sorted by.
Columns<Listed> describeColumns() {
    // The order matters: latestSeniorityFirst knows the date by its place and chosenColumn() takes
    // the last column, so a new one belongs after the date and before "Existe".
    Columns<Listed> columns;
    columns.text("Empleado", 20, &EMP::EMPLEADO)
        .text("Apellidos y Nombre", 25, &EMP::APELLIDO)
        .text("Nombre", 25, &EMP::NOMBRE)
        .date("Antigüedad", &EMP::F_ANTIGUEDAD)
        .text("Banco", 2, &EMP::BANCO)
        .text("Sucursal", 2, &EMP::SUCURSAL)
        .text("Cuenta Banco", 15, &EMP::CTA_BCO)
        .text("Tipo de la Cuenta", 1, &EMP::TIPO_CTA)
        .under("Del Banco", 4)
        .text("Documento de Identidad", 20, &EMP::DOCTO_IDENT)
        .text("Clase Documento de Identidad", 1, &EMP::CLASE_DOCTO)
        .text("Codigo Alterno", 20, &Listed::documentCode)
        .unsortable()
        .under("Del Documento de Identidad", 3)
        .text("Ciudad Trabajo", 5, &EMP::CIUDAD_TRABAJA)
        .text("Estado", 8, statusText)
        .unsortable()
        .text("Estado", 1, &EMP::ESTADO)
        .under("Estado Emp", 2)
        .text("Primera Liquidación", 1, &EMP::IND_P_LIQ)
        .atRight()
        .text("C.Costo", 6, &EMP::CCOSTO)
        .text("Dpto", 3, &EMP::DPTO)
        .text("Area", 4, &EMP::AREA);
    return addWithholdingAndClassification(columns)
        .text("Clase de Empleado", 20, &EMP::CLASE_EMP)
        .text("Existe", 1, [](const Listed& row) { return row.chosen ? "1" : ""; })
        .unsortable();
}

const Columns<Listed>& shown() {
    static const Columns<Listed> columns = describeColumns();
    return columns;
}

// Column 3, counted from 0, is Antigüedad; true puts the latest first.
constexpr HeaderOrder::Key latestSeniorityFirst{3, true};

// On the screen the mark comes before the columns.
constexpr std::size_t firstShown = 1;

std::size_t chosenColumn() {
    return firstShown + shown().headings().size() - 1;
}

// Rows are ordered here and not by the database, whose idea of capitals and of a missing date varies with the
// engine.
class SortedRows {
public:
    explicit SortedRows(std::vector<HeaderOrder::Key> keys) : keys_(std::move(keys)) {}

    void add(const Listed& listed) {
        Entry& entry = entries_.emplace_back();
        entry.row = {listed.EMPLEADO, shown().cells(listed)};
        // Taken once for each row, so that sorting compares ready values. The column must be one
        // that can be sorted by; sortBy() lets no other into `order_`.
        for (const HeaderOrder::Key& key : keys_) entry.keys.push_back(shown().sortKey(key.column)(listed));
    }

    // Those that tie go by their codes.
    std::vector<MarkedList::Row> take() && {
        std::ranges::sort(entries_, [this](const Entry& a, const Entry& b) {
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                // Equal keys must go on to the next one: with `descending` the comparison would
                // otherwise put each before the other, which breaks the sort. For 5 and 9
                // descending, true != true is false, so 9 comes first.
                if (a.keys[i] != b.keys[i]) return (a.keys[i] < b.keys[i]) != keys_[i].descending;
            }
            return a.row.employee < b.row.employee;
        });
        std::vector<MarkedList::Row> rows;
        rows.reserve(entries_.size());
        // Moves the rows out, which leaves the entries spent; hence take() is for an object given
        // up with std::move.
        for (Entry& entry : entries_) rows.push_back(std::move(entry.row));
        return rows;
    }

private:
    struct Entry {
        MarkedList::Row row;
        std::vector<SortKey> keys;
    };

    std::vector<HeaderOrder::Key> keys_;
    std::vector<Entry> entries_;
};

}  // namespace

void EmployeeList::describe(Window& window) {
    std::vector<ListColumn> columns = shown().headings();
    columns.front().tickedBy = chosenColumn();
    list_ = &MarkedList::describe(window, std::move(columns));
    list_->onSort([this](std::size_t column, std::string_view modifier) { sortBy(column, modifier); });
}

void EmployeeList::filter(Sql condition, const std::set<std::string>& marked) {
    std::map<std::string, std::string> documentCodes;
    db_.each<DCT>(Sql("SELECT * FROM DCT"),
                  [&](const DCT& dct) { documentCodes[dct.CLASE_DOCTO] = dct.CLASE_ALT2; });

    SortedRows rows(order_.clicked() ? order_.keys() : std::vector{latestSeniorityFirst});
    db_.each<EMP>(Sql("SELECT * FROM EMP WHERE").add(condition), [&](const EMP& emp) {
        // A class that DCT does not hold gets an empty code.
        rows.add({emp, documentCodes[emp.CLASE_DOCTO], chosen_.contains(emp.EMPLEADO)});
    });
    load(std::move(rows).take(), marked);
    // Stored last, so that a read that throws leaves the former condition for sortBy().
    condition_ = std::move(condition);
}

void EmployeeList::showChosen() {
    unmarkAndFill(chosenColumn(),
                  [this](const std::string& employee) { return chosen_.contains(employee) ? "1" : ""; });
}

void EmployeeList::invert() {
    invertMarks();
    fillColumn(chosenColumn(), "0");
}

void EmployeeList::sortBy(std::size_t column, std::string_view modifier) {
    // The first test also keeps the subtraction from wrapping below zero for the mark's own
    // column.
    if (column < firstShown || !shown().sortKey(column - firstShown)) return;
    order_.click(column - firstShown, modifier);

    std::vector<ListColumn> columns = list_->list().columns;
    // Every heading is set anew, so that no column keeps a sort mark from before the click.
    for (std::size_t i = firstShown; i < columns.size(); ++i) columns[i].sortMark = order_.markOf(i - firstShown);
    list_->setColumns(std::move(columns));

    // Putting the rows in another order keeps the clerk's marks; going back to the list's own order reads it
    // again, and drops them.
    filter(condition_, modifier == "Shift" ? std::set<std::string>() : marked());
}

}  // namespace qvbc::enrolment
