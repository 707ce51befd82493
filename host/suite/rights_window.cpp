// The security definition: who may open a procedure, and from there its controls and its table's fields.
#include "suite/suite_tables.h"
#include "suite/table_editor.h"

namespace qvbc::host {
namespace {

using enum Field::Kind;

constexpr std::string_view ownIdentifier = "PWF045";

// Whether `after` still lets him add, change and remove wherever `before` did.
bool keepsAll(const Rights& after, const Rights& before) {
    return (after.add || !before.add) && (after.change || !before.change) && (after.remove || !before.remove);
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
        guard(editor);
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
        guard(editor);
    }

    // Nobody locks himself out, nor everybody else. Whoever stores the first right is granted all, as everybody had
    // until then; a change of controls, fields or tables stores no right, so it leaves everybody everything. And no
    // change takes from whoever makes it a right to add, change or remove here that he had before it.
    void guard(EditorWindow& editor) {
        bool noneStored = false;
        Rights before;
        editor.beforeChange = [&] {
            noneStored = !session_.db().any<SPR>();
            before = ownRights();
        };
        editor.afterChange = [&] {
            SPR own = fullGrant(everyProcedure, currentUser(session_));
            if (noneStored && session_.db().any<SPR>() && !session_.db().fetch(own)) session_.db().insert(own);
            if (!keepsAll(ownRights(), before)) {
                throw Failure("Con ese cambio usted ya no podría definir la seguridad.");
            }
        };
        editor.run();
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
