#include "enrolment/employee_list.h"

#include <array>
#include <map>

namespace qvbc {
namespace {

struct Listed {
    const EMP& emp;
    const std::string& documentCode;
    bool chosen;
};

// A column shows a field of EMP, and can be sorted by it, or else something derived.
struct ShownColumn {
    std::string_view heading;
    std::size_t width;
    std::string_view field;
    std::string_view group = {};
    std::string (*derived)(const Listed&) = nullptr;
};

constexpr std::string_view ofBank = "Del Banco";
constexpr std::string_view ofDocument = "Del Documento de Identidad";
constexpr std::string_view ofStatus = "Estado Emp";

constexpr auto shownColumns = std::to_array<ShownColumn>({
    {"Empleado", 20, "EMPLEADO"},
    {"Apellidos y Nombre", 25, "APELLIDO"},
    {"Nombre", 25, "NOMBRE"},
    {"Antigüedad", 10, "F_ANTIGUEDAD"},
    {"Banco", 2, "BANCO", ofBank},
    {"Sucursal", 2, "SUCURSAL", ofBank},
    {"Cuenta Banco", 15, "CTA_BCO", ofBank},
    {"Tipo de la Cuenta", 1, "TIPO_CTA", ofBank},
    {"Documento de Identidad", 20, "DOCTO_IDENT", ofDocument},
    {"Clase Documento de Identidad", 1, "CLASE_DOCTO", ofDocument},
    {"Codigo Alterno", 20, "", ofDocument, [](const Listed& row) { return row.documentCode; }},
    {"Ciudad Trabajo", 5, "CIUDAD_TRABAJA"},
    {"Estado", 8, "", ofStatus, [](const Listed& row) { return statusText(row.emp); }},
    {"Estado", 1, "ESTADO", ofStatus},
    {"Primera Liquidación", 1, "IND_P_LIQ"},
    {"C.Costo", 6, "CCOSTO"},
    {"Dpto", 3, "DPTO"},
    {"Area", 4, "AREA"},
    {"Procediemto Retención Fuente", 1, "PROCEDIMTO"},
    {"Porcentaje Retención Fuente", 6, "PORC_RFTE"},
    {"Empleado Original", 20, "IDEMPLEADOOR"},
    {"Oficio", 12, "OFICIO"},
    {"Grupo", 16, "GRUPO"},
    {"Subgrupo", 16, "SUBGRUPO"},
    {"Ubicacion Geografica", 16, "UBICACION"},
    {"Nivel", 16, "NIVEL"},
    {"Seccion", 16, "SECCION"},
    {"Sucursal", 16, "SUC_CIA"},
    {"Clase de Empleado", 20, "CLASE_EMP"},
    {"Existe", 1, "", "", [](const Listed& row) { return std::string(row.chosen ? "1" : ""); }},
});

// On the screen the mark comes before them.
constexpr std::size_t firstShown = 1;
constexpr std::size_t chosenColumn = firstShown + shownColumns.size() - 1;

using Value = std::variant<std::string, Amount, Date>;

// Null for a derived column.
const Column* fieldOf(const ShownColumn& column) {
    return EMP::table().column(column.field);
}

Value valueOf(const Column& field, const EMP& emp) {
    const FieldPointer at = field.of(&emp);
    if (field.type == Column::Type::Decimal) return *std::get<Amount*>(at);
    if (field.type == Column::Type::Date) return *std::get<Date*>(at);
    return *std::get<std::string*>(at);
}

std::string cellOf(const Value& value, std::size_t width) {
    if (const auto* amount = std::get_if<Amount>(&value)) return amount->fixed(2);
    if (const auto* date = std::get_if<Date>(&value)) return date->shown();
    return left(std::get<std::string>(value), width);
}

// Rows are ordered here and not by the database, whose idea of capitals and of a missing date varies with the
// engine.
class SortedRows {
public:
    explicit SortedRows(const HeaderOrder& order) {
        for (const ShownColumn& column : shownColumns) fields_.push_back(fieldOf(column));
        if (!order.clicked()) keys_.push_back({EMP::table().column("F_ANTIGUEDAD"), true});
        for (const auto& [column, descending] : order.keys()) keys_.push_back({fields_[column], descending});
    }

    void add(const Listed& listed) {
        Entry& entry = entries_.emplace_back();
        entry.row.employee = listed.emp.EMPLEADO;
        for (std::size_t i = 0; i < shownColumns.size(); ++i) {
            const ShownColumn& column = shownColumns[i];
            const Value value =
                column.derived != nullptr ? column.derived(listed) : valueOf(*fields_[i], listed.emp);
            entry.row.cells.push_back(cellOf(value, column.width));
        }
        for (const Key& key : keys_) {
            Value& value = entry.keys.emplace_back(valueOf(*key.field, listed.emp));
            if (auto* text = std::get_if<std::string>(&value)) *text = upper(*text);
        }
    }

    // Those that tie go by their codes.
    std::vector<MarkedList::Row> take() && {
        std::ranges::sort(entries_, [this](const Entry& a, const Entry& b) {
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                if (a.keys[i] != b.keys[i]) return (a.keys[i] < b.keys[i]) != keys_[i].descending;
            }
            return a.row.employee < b.row.employee;
        });
        std::vector<MarkedList::Row> rows;
        rows.reserve(entries_.size());
        for (Entry& entry : entries_) rows.push_back(std::move(entry.row));
        return rows;
    }

private:
    struct Key {
        const Column* field;
        bool descending;
    };
    struct Entry {
        MarkedList::Row row;
        std::vector<Value> keys;
    };

    std::vector<const Column*> fields_;
    std::vector<Key> keys_;
    std::vector<Entry> entries_;
};

}  // namespace

void EmployeeList::describe(Window& window) {
    std::vector<ListColumn> columns;
    for (const ShownColumn& column : shownColumns) {
        const bool atRight = column.field == "IND_P_LIQ" || column.field == "PORC_RFTE";
        columns.push_back({std::string(column.heading), column.width, atRight, std::string(column.group)});
    }
    columns.front().tickedBy = chosenColumn;
    list_ = &MarkedList::describe(window, std::move(columns));
    list_->onSort([this](std::size_t column, std::string_view modifier) { sortBy(column, modifier); });
}

void EmployeeList::filter(Sql condition) {
    std::map<std::string, std::string> documentCodes;
    db_.each<DCT>(Sql("SELECT * FROM DCT"),
                  [&](const DCT& dct) { documentCodes[dct.CLASE_DOCTO] = dct.CLASE_ALT2; });

    SortedRows rows(order_);
    db_.each<EMP>(Sql("SELECT * FROM EMP WHERE").add(condition), [&](const EMP& emp) {
        rows.add({emp, documentCodes[emp.CLASE_DOCTO], chosen_.contains(emp.EMPLEADO)});
    });
    load(std::move(rows).take());
    condition_ = std::move(condition);
}

void EmployeeList::invert() {
    invertMarks();
    fillColumn(chosenColumn, "0");
}

void EmployeeList::sortBy(std::size_t column, std::string_view modifier) {
    if (column < firstShown || shownColumns.at(column - firstShown).derived != nullptr) return;
    order_.click(column - firstShown, modifier);

    std::vector<ListColumn> columns = list_->list().columns;
    for (std::size_t i = 0; i < shownColumns.size(); ++i) columns[firstShown + i].sortMark = order_.markOf(i);
    list_->setColumns(std::move(columns));
    reload();
}

}  // namespace qvbc
