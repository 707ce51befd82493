// The security definition: who may open a procedure, and from there its controls and its table's fields.
#include <algorithm>
#include <iterator>

#include "suite/suite_tables.h"
#include "suite/table_editor.h"

namespace qvbc::host {
namespace {

using enum Field::Kind;

constexpr std::string_view ownIdentifier = "PWF045";
constexpr const char* lockedOut = "Con ese cambio usted ya no podría definir la seguridad.";

bool isFull(const Rights& rights) {
    return rights.add && rights.change && rights.remove;
}

// Whether `after` still lets him add, change and remove wherever `before` did.
bool keepsAll(const Rights& after, const Rights& before) {
    return (after.add || !before.add) && (after.change || !before.change) && (after.remove || !before.remove);
}

// Whether the user or group that holds `grant` may, by his own rows, add, change and remove rights, and open a
// window from which to reach them: the definition opens from no menu.
bool defines(const std::vector<SPR>& rows, const SPR& grant) {
    std::vector<SPR> his;
    std::ranges::copy_if(rows, std::back_inserter(his), [&](const SPR& row) {
        return (row.TIPO == "G") == (grant.TIPO == "G") && sameCode(row.TITULAR, grant.TITULAR);
    });
    const bool reaches =
        std::ranges::any_of(his, [](const SPR& row) { return !sameCode(row.PROCESO, ownIdentifier); });
    return reaches && isFull(rightsIn(his, ownIdentifier).value_or(Rights{}));
}

// How the application's rights stand for whoever changes them.
struct Standing {
    bool stored = false;     // until a right is, everybody may do everything
    Rights own;              // his, on the definition
    bool opensHere = false;  // he may open the window whose definition he edits
    bool defined = false;    // somebody may still add, change and remove rights, and reach them
};

// A change takes from its maker neither the window that he defines nor a right that he had on the definition, and
// leaves the rights with somebody who may define them. Only he who may define them all may take the last away,
// which leaves everybody everything.
bool keeps(const Standing& after, const Standing& before) {
    return keepsAll(after.own, before.own) && (after.opensHere || !before.opensHere) &&
           (after.defined || !before.defined) && (after.stored || !before.stored || isFull(before.own));
}

class RightsWindow {
public:
    RightsWindow(Session& session, const std::vector<std::string>& controls,
                 const std::vector<SecuredField>& fields)
        : session_(session),
          application_(session.pwf().APLICACION),
          procedure_(session.pwf().PROCESO),
          controls_(controls),
          fields_(fields),
          // The window edits only as far as its user's own rights on it go, or he could grant himself the rest.
          rights_(ownRights()) {}

    void run() {
        TableEditor<SPR> editor(session_,
                                {cat("Seguridad de ", procedure_),
                                 {{"PROCESO", "Procedimiento (* = todos)"},
                                  {"TIPO", "Para", Value, {{"Usuario", "U"}, {"Grupo", "G"}}},
                                  {"TITULAR", "Usuario o Grupo"},
                                  {"A_ADI", "Adiciona", Switch},
                                  {"A_MOD", "Modifica", Switch},
                                  {"A_BOR", "Borra", Switch},
                                  {"A_VERONLY", "Consulta", Switch}},
                                 Sql(" WHERE APLICACION = ? ORDER BY CASE WHEN PROCESO = ? THEN 0 ELSE 1 END,"
                                     " PROCESO, TIPO, TITULAR",
                                     application_, procedure_)},
                                rights_);
        editor.newRow = [this] { return fullGrant(procedure_, ""); };
        editor.check = [](const SPR& row) {
            require(row.PROCESO, "Procedimiento");
            require(row.TITULAR, "Usuario o Grupo");
        };
        editor.window.action("?Controles", "Controles", [this] { editControls(); }).enable(!controls_.empty());
        editor.window.action("?Campos", "Campos", [this] { editFields(); }).show(!fields_.empty());
        editor.window.action("?Tabla", "Tabla", [this] { editTable(); }).show(!fields_.empty());
        // Whoever stores the first right is granted all, as everybody had until then; a clerk without a name is
        // granted nothing, as no right may be stored for nobody.
        guard(editor, [this, &editor](const Standing& before) {
            const std::string user = currentUser(session_);
            if (before.stored || isBlank(user) || storedRights(session_).empty()) return;
            SPR own = fullGrant(everyProcedure, user);
            if (!session_.db().fetch(own)) editor.insert(own);
        });
    }

private:
    void editControls() {
        TableEditor<SCC> editor(
            session_,
            {cat("Controles de ", procedure_),
             {{"CONTROL", "Control", Value, choicesOf(controls_)},
              {"GRUPO", "Grupo (vacío = todos)"},
              {"SCCNOEJEC", "Restringido", Value, {{"Siempre", "1"}, {"Al modificar", "2"}, {"Nunca", "0"}}},
              {"SCCVER", "Aspecto", Value, {{"Inactivo", "D"}, {"Oculto", "O"}}}},
             Sql(" WHERE APLICACION = ? AND PROCESO = ? ORDER BY CONTROL, GRUPO", application_, procedure_)},
            rights_);
        editor.newRow = [this] { return SCC{application_, procedure_, controls_.front(), "", "1", "D"}; };
        guard(editor);
    }

    void editFields() {
        std::vector<std::string> names;
        for (const SecuredField& field : fields_) names.push_back(field.NOMBRECAMPO);
        TableEditor<SFC> editor(session_,
                                {cat("Campos de ", table()),
                                 {{"CAMPO", "Campo", Value, choicesOf(names)},
                                  {"GRUPO", "Grupo (vacío = todos)"},
                                  {"SFCPROMPT", "Etiqueta"},
                                  {"SFCNV", "Oculto", Switch},
                                  {"SFCNC", "Inactivo", Switch},
                                  {"SFCNM", "Inactivo al modificar", Switch},
                                  {"SFCSR", "Obligatorio", Switch},
                                  {"SFCNR", "Opcional", Switch}},
                                 Sql(" WHERE TABLA = ? ORDER BY CAMPO, GRUPO", table())},
                                rights_);
        editor.newRow = [&] { return SFC{table(), names.front(), "", "", "0", "0", "0", "0", "0"}; };
        guard(editor);
    }

    void editTable() {
        TableEditor<SFL> editor(session_,
                                {cat("Seguridad de la Tabla ", table()),
                                 {{"TABLA", "Tabla", Fixed},
                                  {"LLAVE", "Llave de Auditoría"},
                                  {"SFLSEGC", "Seguridad por campo", Switch},
                                  {"SFLSEGU", "Por grupo", Switch},
                                  {"SFLSEGT", "Cerrada a todos", Switch}},
                                 Sql(" WHERE TABLA = ?", table())},
                                rights_);
        editor.newRow = [this] { return SFL{table(), table(), "1", "1", "0"}; };
        // Its forms are the only way to its definition: closed to all, nobody could open it again.
        editor.check = [](const SFL& row) {
            if (row.SFLSEGT.starts_with('1')) throw Failure(lockedOut);
        };
        guard(editor);
    }

    // Nobody locks himself out, nor everybody else. A change of controls, fields or tables stores no right, so it
    // leaves everybody everything, as it was.
    void guard(EditorWindow& editor, const std::function<void(const Standing& before)>& settle = {}) {
        Standing before;
        editor.beforeChange = [&] { before = standing(); };
        editor.afterChange = [&] {
            if (settle) settle(before);
            if (!keeps(standing(), before)) throw Failure(lockedOut);
        };
        editor.run();
    }

    [[nodiscard]] Standing standing() const {
        const std::vector<SPR> rows = storedRights(session_);
        Standing now{
            .stored = !rows.empty(), .own = ownRights(), .opensHere = rightsOn(session_, procedure_).has_value()};
        now.defined =
            !now.stored || (isFull(now.own) && now.opensHere) ||
            std::ranges::any_of(rows, [&](const SPR& row) { return !isBlank(row.TITULAR) && defines(rows, row); });
        return now;
    }

    // As the suite's security judges them, through his group too.
    [[nodiscard]] Rights ownRights() const { return rightsOn(session_, ownIdentifier).value_or(Rights{}); }

    [[nodiscard]] SPR fullGrant(std::string_view procedure, std::string user) const {
        return {application_, std::string(procedure), "U", std::move(user), "1", "1", "1", "0"};
    }

    // A form edits one table.
    [[nodiscard]] const std::string& table() const { return fields_.front().ARCHIVO; }

    Session& session_;
    std::string application_;
    std::string procedure_;
    const std::vector<std::string>& controls_;
    const std::vector<SecuredField>& fields_;
    Rights rights_;
};

}  // namespace

void defineRights(Session& session, const std::vector<std::string>& controls,
                  const std::vector<SecuredField>& fields) {
    RightsWindow(session, controls, fields).run();
}

}  // namespace qvbc::host
