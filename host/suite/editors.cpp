/*
 * Opens the windows in which the clerk edits accounts, parameters and user processes. Each one
 * asks for the user's rights first and returns without a window when there are none. It then
 * describes its columns and order to a `TableEditor`, hangs its own checks on it and runs it. The
 * checks throw a Failure with the text for the clerk. User processes can also be started, within
 * the limits of the tree and the menus.
 */
#include "suite/editors.h"

#include <algorithm>

#include "frame/menu_rows.h"
#include "suite/desktop_menus.h"
#include "suite/suite_tables.h"
#include "suite/table_editor.h"

namespace qvbc::host {
namespace {

using enum Field::Kind;

// Comes after the employee's other accounts, and takes what they leave.
EMPT nextAccount(Database& db, const EMP& emp) {
    EMPT account;
    account.EMPLEADO = emp.EMPLEADO;
    account.IDTERCERO = emp.DOCTO_IDENT;
    // A percentage of 100 is cut to what is left when the net is split. With 30 % for the account
    // before it, a net of 1000 gives that one 300 and this one 700.
    account.TIPOVLR = "P";
    account.VALOR = 100;
    // MAX without a grouping gives one row even when no row matches, so `value` has something to
    // return. The number runs over the whole table, while the priority below runs within the
    // employee.
    account.CNSEMPT = db.first<EMPT>(Sql("SELECT MAX(CNSEMPT) AS CNSEMPT FROM EMPT")).value().CNSEMPT + 1;
    const Sql lastPriority("SELECT MAX(PRIORIDAD) AS PRIORIDAD FROM EMPT WHERE EMPLEADO = ?", emp.EMPLEADO);
    account.PRIORIDAD = db.first<EMPT>(lastPriority).value().PRIORIDAD + 1;
    return account;
}

void checkAccount(Database& db, const EMPT& account) {
    require(account.BANCO, "Banco");
    require(account.CTA_BCO, "Cuenta");
    // Comes after the blank test, so that a missing bank is told as missing and not as unknown.
    if (!db.find<BCO>(account.BANCO)) throw Failure(cat("El banco ", account.BANCO, " no existe."));
    if (account.VALOR < 0) throw Failure("El valor no puede ser negativo.");
    // The limit holds for each account alone. Two accounts of 60 % pass: of 1000 the first gets
    // 600, and the second the 400 that are left.
    if (account.TIPOVLR == "P" && account.VALOR > 100) throw Failure("El porcentaje no puede pasar de 100.");
}

// A user's process is a way to what the clerk may start from the tree, as it is listed for him, or from a menu,
// where each window checks his rights; never to what only another window starts, which trusts that one to have
// checked them, as a bank's file that its window writes, nor to the exported functions, which write the ledger or
// end the module.
bool startsFromTheTreeOrAMenu(Session& session, std::string_view exportName) {
    std::vector<std::string> started = startedFromTheTreeOrTheMenus();
    // The help rows depend on the rights of the clerk in this session, so the list is made at each
    // start and not kept.
    for (const MenuRow& row : listedHelpRows(session.suite().security())) {
        MenuEntry entry = entryOfHelpRow(row.PROCEDIMIENTO);
        if (!entry.exportName.empty()) started.push_back(std::move(entry.exportName));
    }
    // Compared as codes, like the other codes of the suite, since the name comes from a field that
    // the user fills in.
    return std::ranges::any_of(started, [&](const std::string& each) { return sameCode(each, exportName); });
}

}  // namespace

void editAccounts(Session& session, const EMP& emp) {
    const auto rights = rightsOn(session, "Qvnom:BrwEMPT");
    if (!rights) return;
    TableEditor<EMPT> editor(session,
                             {cat("Cuentas de ", fullName(emp)),
                              {{"PRIORIDAD", "Prioridad"},
                               {"BANCO", "Banco"},
                               {"SUCURSAL", "Sucursal"},
                               {"CTA_BCO", "Cuenta"},
                               {"TIPO_CTA", "Tipo de Cuenta"},
                               {"IDTERCERO", "Documento del Titular"},
                               {"TIPOVLR", "Reparto", Value, {{"Valor fijo", "V"}, {"Porcentaje", "P"}}},
                               {"VALOR", "Valor"},
                               {"MND_PAGO", "Moneda"},
                               {"ESTADO", "Estado", Value, {{"Activa", ""}, {"Inactiva", "I"}}}},
                              Sql(" WHERE EMPLEADO = ? ORDER BY PRIORIDAD, CNSEMPT", emp.EMPLEADO),
                              {"EMPLEADO", "CNSEMPT", "PRIORIDAD", "BANCO", "SUCURSAL", "CTA_BCO"}},
                             *rights);
    // These functions hold `session` and `emp` by reference, which is sound because the editor
    // runs and ends within this call.
    editor.newRow = [&] { return nextAccount(session.db(), emp); };
    editor.check = [&](const EMPT& account) { checkAccount(session.db(), account); };
    editor.run();
}

void editParameters(Session& session) {
    const auto rights = rightsOn(session, "Qvlq:BrwVSV");
    if (!rights) return;
    TableEditor<VSV> editor(session,
                            {"Parámetros",
                             {{"IDVARIABLE", "Parámetro"},
                              {"DATO", "Valor"},
                              {"DESCRIPCION", "Descripción", Fixed},
                              {"DATO_DF", "Valor Inicial", Fixed},
                              {"TP_VARIABLE", "Tipo", Fixed}},
                             Sql(" ORDER BY UPPER(IDVARIABLE)")},
                            *rights);
    // Only the name is required; a parameter may have a blank value.
    editor.check = [](const VSV& row) { require(row.IDVARIABLE, "Parámetro"); };
    editor.run();
}

void editUserProcesses(Session& session) {
    const auto rights = rightsOn(session, "Qvcsg:BrwBAT");
    if (!rights) return;
    TableEditor<BAT> editor(session,
                            {"Procesos Definidos por el Usuario",
                             {{"NOMBRE", "Nombre"}, {"PROCEDIMIENTO", "Procedimiento"}, {"ARGUMENTO", "Argumento"}},
                             Sql(" ORDER BY NOMBRE")},
                            *rights);
    editor.check = [](const BAT& row) {
        require(row.NOMBRE, "Nombre");
        require(row.PROCEDIMIENTO, "Procedimiento");
    };
    const auto start = [&] {
        // The action is enabled only while a row is current, so the pointer is not null here.
        const BAT& process = *editor.current();
        // The list is asked first, so a name outside it never reaches `session.start`. A name
        // outside the list and one that the module lacks end in the same message.
        if (!startsFromTheTreeOrAMenu(session, process.PROCEDIMIENTO) ||
            session.start(process.PROCEDIMIENTO, {{process.ARGUMENTO}}) == 0) {
            throw Failure(cat("No existe la ventana ", process.PROCEDIMIENTO, "."));
        }
    };
    // Must be added before `run`, which shows the window and returns when it is done.
    editor.window.action("?Run", "Ejecutar", start).enabledWhen([&] { return editor.current() != nullptr; });
    editor.run();
}

}  // namespace qvbc::host
