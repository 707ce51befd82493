/*
 * Lists a table's rows in a window and lets the user add, change and delete them through a form
 * built from the same field descriptions. Changes go through write(), which runs the statements,
 * their hooks and the log entries in one transaction and then reloads the list. Rows are found
 * again by their identity, the columns in description_.identity, and not by their place. update()
 * leaves the new identity in changedTo_, so that reload() can highlight the row even after its key
 * was edited.
 */
#include "suite/table_editor.h"

#include <algorithm>

namespace qvbc::host {
namespace {

// `name` = the column's value in `row`.
Sql equation(const Column& column, void* row) {
    Sql sql;
    sql.addVerbatim(column.name);
    // The visitor receives a pointer of the column's own type, so the value is added as a number,
    // date or text without a switch here.
    std::visit([&](auto* value) { sql.add(" = ?", *value); }, column.in(row));
    return sql;
}

// The column's type must agree with the pointer that column.in() gives, since std::get throws on
// another alternative. Types not named in the switch are taken as text.
Variable variableOf(const Table& table, const Column& column, void* row) {
    const std::string name = cat(table.name, ":", column.name);
    const FieldPointer field = column.in(row);
    switch (column.type) {
        case Column::Type::Integer: return {name, *std::get<long*>(field)};
        case Column::Type::Decimal: return {name, *std::get<Amount*>(field)};
        case Column::Type::Date: return {name, *std::get<Date*>(field)};
        default: return {name, *std::get<std::string*>(field)};
    }
}

void describeField(Window& form, const Table& table, const Field& field, void* row) {
    const Column& column = *table.column(field.column);
    const Variable variable = variableOf(table, column, row);
    // Switches are handled first because a check box carries its own heading, while the other
    // kinds get a label line.
    if (field.kind == Field::Kind::Switch) {
        form.line();
        form.check(variable, field.heading);
        return;
    }
    form.line(field.heading + " :");
    if (field.kind == Field::Kind::Fixed) {
        form.display(variable);
    } else if (field.choices.empty()) {
        form.entry(variable, column.width);
    } else {
        form.dropList(variable, field.choices);
    }
}

// The row as the change log keeps it.
std::string imageOf(const Table& table, const void* row) {
    // Takes all of the table's declared columns, not just the form's, joined as in "7;ANA;1".
    // requireSame() compares these images too, so a change in a column that the form does not show
    // also counts.
    std::vector<std::string> values;
    for (const Column& column : table.columns) values.push_back(fieldText(column, row));
    return join(values, ";");
}

// A refusal of a row whose identity another row has.
class KeyTaken : public Failure {
public:
    using Failure::Failure;
};

constexpr const char* changedMeanwhile = "Otro usuario cambió o borró el registro. Vuelva a abrir la ventana.";

void requireDone(long rows) {
    // The statements look for the row by its identity, so zero rows means that it is no longer
    // stored under it.
    if (rows == 0) throw Failure(changedMeanwhile);
}

}  // namespace

// The title is read from the parameter before that is moved from, and the list is built from the
// member afterwards. Members are initialised in the order of their declaration, so window must be
// declared before description_, and description_ before list_.
EditorWindow::EditorWindow(Session& session, const Table& table, EditorDescription description, Rights rights)
    : window(description.title),
      session_(session),
      table_(table),
      description_(std::move(description)),
      list_(window, listColumns(table, description_.fields)),
      rights_(rights) {
    // Without an identity of its own the description takes the table's key. identifying() relies
    // on this: with no columns it would give no WHERE, and an UPDATE or DELETE would reach all the
    // rows.
    if (description_.identity.empty()) {
        for (const Column* column : table.key()) description_.identity.emplace_back(column->name);
    }
    const auto canChange = [this] { return rights_.change && list_.current(); };
    const auto changeCurrent = [this, canChange] {
        // Checked again here because picking a row in the list arrives without passing by the
        // button and its enabling.
        if (canChange()) change(*list_.current());
    };
    list_.onPick(changeCurrent);
    window.action("?Insert", "Agregar", [this] { add(); }).enable(rights_.add);
    window.action("?Change", "Cambiar", changeCurrent).enabledWhen(canChange);
    window.action("?Delete", "Borrar", [this] { confirmRemoval(); }).enabledWhen([this] {
        return rights_.remove && list_.current();
    });
}

void EditorWindow::run() {
    window.cancelAction("?Close", "Salir");
    list_.setRows(load(Sql("SELECT * FROM ").addVerbatim(table_.name).add(selection())));
    session_.run(window);
}

void EditorWindow::edit(void* row, Change change, const Handler& store) {
    Window form(cat("Registro de ", description_.title));
    for (const Field& field : description_.fields) describeField(form, table_, field, row);
    const auto accept = [&] {
        // The form closes only if write() returns; a Failure thrown by the checks or the
        // statements skips the close.
        write(change, store, "guardar el registro");
        form.close(Response::Completed);
    };
    form.action("?OK", "Aceptar", accept).role(ButtonRole::Default);
    form.cancelAction("?Cancel", "Cancelar");
    session_.run(form);
}

void EditorWindow::requireNewKey(void* row, const void* itself) {
    if (taken(row, itself)) throw KeyTaken("Ya existe un registro con esa llave.");
}

bool EditorWindow::taken(void* row, const void* itself) {
    // The exact comparison is left to the database. The one in any letter case goes through
    // storedAlike(), which is also told which row is being edited.
    return identityInAnyLetters
               ? storedAlike(row, itself)
               : session_.db().exists(Sql("SELECT 1 FROM ").addVerbatim(table_.name).add(identifying(row)));
}

bool EditorWindow::sameIdentity(const void* one, const void* other, bool inAnyLetters) const {
    return std::ranges::all_of(description_.identity, [&](const std::string& name) {
        const Column& column = *table_.column(name);
        const std::string a = fieldText(column, one);
        const std::string b = fieldText(column, other);
        return inAnyLetters ? sameCode(a, b) : clip(a) == clip(b);
    });
}

// Writes only the form's columns, since the suite's own table may have more than are declared here.
void EditorWindow::update(void* before, void* after) {
    if (identifying(before).text() != identifying(after).text()) requireNewKey(after, before);
    Sql sql = Sql("UPDATE ").addVerbatim(table_.name);
    // The first pass takes " SET " and leaves ", " for the rest, which gives " SET A = ?, B = ?".
    // identifying() joins its conditions in the same way.
    std::string_view separator = " SET ";
    for (const Field& field : description_.fields) {
        const Column& column = *table_.column(field.column);
        if (column.type == Column::Type::Decimal) {
            // Amounts are checked before the statement runs, so a refused one leaves the row
            // untouched.
            session_.db().requireExact(*std::get<Amount*>(column.in(after)), table_, column.name);
        }
        sql.add(std::exchange(separator, ", ")).add(equation(column, after));
    }
    // The WHERE comes from the row as it was, which finds it even when the form changed its
    // identity.
    requireDone(session_.db().execute(sql.add(identifying(before))));
    changedTo_ = identityOf(after);
    // Logged only after the statement has found its row, as a pair: the old image and then the new
    // one.
    note(before, Change::Before);
    note(after, Change::Update);
}

void EditorWindow::erase(void* row) {
    requireDone(session_.db().execute(Sql("DELETE FROM ").addVerbatim(table_.name).add(identifying(row))));
    note(row, Change::Delete);
}

Sql EditorWindow::selecting(void* row) const {
    return Sql("SELECT * FROM ").addVerbatim(table_.name).add(identifying(row));
}

void EditorWindow::requireSame(const void* listed, const void* stored) const {
    // A null stored row stands for one that is gone, and is refused with the same message as one
    // whose image differs.
    if (stored == nullptr || imageOf(table_, stored) != imageOf(table_, listed)) throw Failure(changedMeanwhile);
}

void EditorWindow::note(const void* row, Change change) {
    Security& security = session_.suite().security();
    const std::string key = security.LEERSFL(table_.name).logKey;
    if (!isBlank(key)) security.MAKELOG(key, table_.name, imageOf(table_, row), change);
}

Sql EditorWindow::selection() const {
    // selectionNow, where set, goes before the fixed selection and is called at each load, so its
    // condition may change while the window is open.
    return selectionNow ? selectionNow() : description_.selection;
}

void EditorWindow::reload() {
    // The identity to highlight is settled before load(), because listed() afterwards gives the
    // new rows. A changed row goes before the one highlighted until now, and the exchange keeps it
    // from steering a later reload.
    std::optional<Identity> picked = std::exchange(changedTo_, std::nullopt);
    if (!picked && list_.current()) picked = identityOf(listed(*list_.current()));
    std::vector<Cells> rows = load(Sql("SELECT * FROM ").addVerbatim(table_.name).add(selection()));
    std::optional<std::size_t> highlighted;
    for (std::size_t row = 0; picked && row < rows.size() && !highlighted; ++row) {
        // Compared by identity since a row's place may shift: one at place 3 moves to 4 when
        // another is added before it. If no row matches, as after a deletion, nothing is
        // highlighted.
        if (identityOf(listed(row)) == *picked) highlighted = row;
    }
    list_.setRows(std::move(rows), highlighted);
}

EditorWindow::Identity EditorWindow::identityOf(const void* row) const {
    Identity identity;
    for (const std::string& name : description_.identity) {
        identity.push_back(clip(fieldText(*table_.column(name), row)));
    }
    return identity;
}

void EditorWindow::write(Change change, const Handler& statements, std::string_view doing) {
    const Purpose purpose{"Cambio en espera", doing};
    // Clears what an earlier write that failed after update() may have left, or the reload would
    // look for the wrong row.
    changedTo_.reset();
    try {
        // Lives inside the try block, so it is destroyed uncommitted before the handler reloads.
        // Both hooks run before the commit, so a throw from either one also prevents it.
        ChangeTransaction transaction(session_, purpose);
        beforeChange(change, purpose);
        statements();
        afterChange(change);
        transaction.commit();
    } catch (const KeyTaken&) {
        // The row that the refusal speaks of may be one that another program stored after the list read its rows,
        // in letters that it did not list then: once the change is undone, the list shows it.
        changedTo_.reset();
        reload();
        throw;
    }
    reload();
}

void EditorWindow::confirmRemoval() {
    const Message question{"¿Borra el registro seleccionado?", description_.title, Icon::Question};
    // No is the default, and any answer but Yes leaves the row alone.
    if (session_.question(question, {"Yes", "No"}, "No") != "Yes") return;
    write(
        Change::Delete, [this] { remove(list_.current().value()); }, "borrar el registro");
}

Sql EditorWindow::identifying(void* row) const {
    Sql sql;
    std::string_view separator = " WHERE ";
    for (const std::string& column : description_.identity) {
        sql.add(std::exchange(separator, " AND ")).add(equation(*table_.column(column), row));
    }
    return sql;
}

// For checks before storing: a value of blanks alone counts as missing, and the message names the
// field as the caller words it.
void require(std::string_view value, std::string_view field) {
    if (isBlank(value)) throw Failure(cat("Falta el dato ", field, "."));
}

}  // namespace qvbc::host
