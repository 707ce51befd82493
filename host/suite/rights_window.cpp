// The security definition: who may open a procedure, and from there its controls and its table's fields.
#include <algorithm>
#include <chrono>
#include <iterator>

#include "common/ini_file.h"
#include "common/platform/patience.h"
#include "frame/menu_rows.h"
#include "suite/desktop_menus.h"
#include "suite/suite_tables.h"
#include "suite/table_editor.h"

namespace qvbc::host {
namespace {

using enum Field::Kind;

constexpr std::string_view ownIdentifier = "PWF045";
constexpr const char* lockedOut = "Con ese cambio usted ya no podría definir la seguridad.";
constexpr const char* notAllowed = "No tiene permiso para ese cambio de la seguridad. Vuelva a abrir la ventana.";
// A change takes a moment; a program that holds the rights longer is no longer changing them.
constexpr std::chrono::seconds patienceWithAnotherClerksChange{30};

bool isFull(const Rights& rights) {
    return rights.add && rights.change && rights.remove;
}

// Whether they let him make that change.
bool allow(const Rights& rights, Change change) {
    switch (change) {
        case Change::Insert: return rights.add;
        case Change::Update: return rights.change;
        default: return rights.remove;
    }
}

// Whether `after` still lets him add, change and remove wherever `before` did.
bool keepsAll(const Rights& after, const Rights& before) {
    return (after.add || !before.add) && (after.change || !before.change) && (after.remove || !before.remove);
}

// The windows that a clerk opens by himself, and from which he reaches the definition: the menu tree, and those on
// the desktop's menus. Every other window opens from the tree, or from another window.
constexpr std::string_view ownEntries[] = {
    "Qvbcm0:TreeApp",       "Qvbc0:QVLDGenTransf", "Qvbc0:QVLDConavi",      "Rxbc0:ACHsAnt",     "Rxbc0:Agrario",
    "Rxbc0:WinCredito_old", "Rxbc0:BcoGanadero",   "Rxbc0:BcoGanaderoNvo1", "Qvbc0:PaylinkPlus", "Qvbc0:PlayLink",
    "Qvbc0:nen040",         "Qvbc0:nen080",        "Qvbc0:nen0852",         "Qvbc0:nen0851",     "Rxbc0:wintravill",
    "Qvbc0:nen087",         "Qvbc0:nen0053",       "Qvbc0:nen0058",         "Qvbc0:WinExtCHQT",
};

constexpr std::string_view tree = ownEntries[0];

using Opens = std::function<bool(std::string_view procedure)>;

// Whether `opens` lets him open a window from which to reach the definition.
bool reaches(const Opens& opens) {
    return std::ranges::any_of(ownEntries, opens);
}

// The windows that start that one, by their identifiers: the tree, for a window of its rows or its button; the
// window of the users' processes, for whatever they may start; those that start it from their buttons or lookups,
// for the rest.
std::vector<std::string_view> openersOf(std::string_view procedure) {
    const auto isProcedure = [&](std::string_view exportName) {
        return sameCode(procedureOf(exportName), procedure);
    };
    std::vector<std::string_view> openers;
    for (const MenuRow& row : transferRows()) {
        const std::string started = entryOfRow(row.PROCEDIMIENTO).exportName;
        if (!started.empty() && isProcedure(started)) openers.push_back(tree);
    }
    if (isProcedure(userProcessesExport)) openers.push_back(tree);
    for (const std::string& started : startedFromTheTreeOrTheMenus()) {
        if (isProcedure(started)) openers.push_back(procedureOf(userProcessesExport));
    }
    for (const Opening& opening : openings) {
        if (!isProcedure(opening.window)) continue;
        for (std::string_view from : opening.from) openers.push_back(procedureOf(from));
    }
    return openers;
}

// Whether `opens` lets him reach that window as it opens: one of the menus, or the tree, by itself; any other
// through one of the windows that start it, which he reaches so in turn, though not through one that it leads to on
// the way here (`onTheWay`), which would be a round. A window that none starts, as another module's, counts by its
// own right.
bool reachesWindow(std::string_view procedure, const Opens& opens, std::vector<std::string_view> onTheWay = {}) {
    const auto isProcedure = [&](std::string_view entry) { return sameCode(entry, procedure); };
    if (!opens(procedure) || std::ranges::any_of(onTheWay, isProcedure)) return false;
    if (std::ranges::any_of(ownEntries, isProcedure)) return true;
    const std::vector<std::string_view> openers = openersOf(procedure);
    onTheWay.push_back(procedure);
    return openers.empty() || std::ranges::any_of(openers, [&](std::string_view opener) {
               return reachesWindow(opener, opens, onTheWay);
           });
}

// Whether somebody may sign in as that user or in that group: the suite takes the name as his settings give it.
bool signsIn(std::string_view holder) {
    return !looksBlank(holder) && settingValue(holder) == clip(holder);
}

// Whether the user or group that holds `grant` may, by his own rows, add, change and remove rights, and open a
// window from which to reach them.
bool defines(const std::vector<SPR>& rows, const SPR& grant) {
    if (!signsIn(grant.TITULAR)) return false;
    std::vector<SPR> his;
    std::ranges::copy_if(rows, std::back_inserter(his), [&](const SPR& row) {
        return (row.TIPO == "G") == (grant.TIPO == "G") && sameCode(row.TITULAR, grant.TITULAR);
    });
    return reaches([&](std::string_view procedure) { return rightsIn(his, procedure).has_value(); }) &&
           isFull(rightsIn(his, ownIdentifier).value_or(Rights{}));
}

// The suite finds a clerk's group as his settings give it, as it signs in a user: a blank or a tab pasted around a
// group is no part of it.
template <typename Row>
void tidyGroup(Row& row) {
    row.GRUPO = settingValue(row.GRUPO);
}

// How the application's rights stand for whoever changes them.
struct Standing {
    bool stored = false;     // until a right is, everybody may do everything
    Rights own;              // his, on the definition
    bool opensHere = false;  // he may reach the window whose definition he edits, as it opens
    bool reaches = false;    // and a window from which to reach the definition
    bool defined = false;    // somebody may still add, change and remove rights, and reach them
};

// Whether the rights, as they stand, let their maker make that change: as the definition would open for him now,
// from a window that he may open, and as it would let him do there.
bool mayMake(const Standing& standing, Change change) {
    return standing.reaches && allow(standing.own, change);
}

// A change takes from its maker neither the window that he defines nor a right that he had on the definition, and
// leaves the rights with somebody who may define them. Only he who may define them all may take the last away,
// which leaves everybody everything.
bool keeps(const Standing& after, const Standing& before) {
    return keepsAll(after.own, before.own) && (after.opensHere || !before.opensHere) &&
           (after.reaches || !before.reaches) && (after.defined || !before.defined) &&
           (after.stored || !before.stored || isFull(before.own));
}

class RightsWindow {
public:
    RightsWindow(Session& session, const std::vector<std::string>& controls,
                 const std::vector<SecuredField>& fields)
        : session_(session),
          spellings_(spellingsOf(session)),
          application_(spellings_.front()),
          procedure_(session.pwf().PROCESO),
          controls_(controls),
          fields_(fields),
          // They switch the window's buttons as far as its user's own rights on it go, until it closes. What a row
          // may grant is the guard's to judge: he who may add, change and remove on the definition defines the
          // rights, and may give himself more.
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
                                 {}},
                                rights_);
        editor.selectionNow = [this] {
            readSpellings();
            return ofApplication().add(" ORDER BY CASE WHEN PROCESO = ? THEN 0 ELSE 1 END, PROCESO, TIPO, TITULAR",
                                       procedure_);
        };
        editor.newRow = [this] { return fullGrant(procedure_, ""); };
        // The suite grants a right whatever the letters that spell its application, procedure and holder, so a
        // second one that differs from a stored one only so would be the same right.
        editor.identityInAnyLetters = true;
        // The suite signs in a user, and finds a procedure, by the name as the settings give it: a blank or a tab
        // pasted around it is no part of it.
        editor.check = [](SPR& row) {
            row.PROCESO = settingValue(row.PROCESO);
            row.TITULAR = settingValue(row.TITULAR);
            // Nor by one that shows nothing, as a no-break space pasted from elsewhere.
            if (looksBlank(row.TITULAR)) row.TITULAR.clear();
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
            if (before.stored || looksBlank(user) || storedRights(session_).empty()) return;
            // His own, where he has just stored it in whatever letters, as the list tells one right from another.
            const SPR own = fullGrant(everyProcedure, user);
            if (!editor.stored(own)) editor.insert(own);
        });
    }

private:
    // The procedure's restrictions under whatever letters they spell it with, as the suite applies them; a new one
    // in the letters of the first. Another clerk may store one in other letters while the list is open, so those
    // are read each time it reads its rows.
    void editControls() {
        std::vector<std::string> procedures;
        TableEditor<SCC> editor(
            session_,
            {cat("Controles de ", procedure_),
             {{"CONTROL", "Control", Value, choicesOf(controls_)},
              {"GRUPO", "Grupo (vacío = todos)"},
              {"SCCNOEJEC", "Restringido", Value, {{"Siempre", "1"}, {"Al modificar", "2"}, {"Nunca", "0"}}},
              {"SCCVER", "Aspecto", Value, {{"Inactivo", "D"}, {"Oculto", "O"}}}},
             {}},
            rights_);
        editor.selectionNow = [&] {
            readSpellings();
            procedures = procedureSpellings();
            return Sql(" WHERE")
                .add(among("APLICACION", spellings_))
                .add(" AND")
                .add(among("PROCESO", procedures))
                .add(" ORDER BY CONTROL, GRUPO");
        };
        editor.newRow = [&] { return SCC{application_, procedures.front(), controls_.front(), "", "1", "D"}; };
        editor.check = tidyGroup<SCC>;
        editor.identityInAnyLetters = true;
        guard(editor);
    }

    // The table's restrictions under whatever letters they spell it with, as the suite applies them, read each time
    // the list reads its rows; a new one in the letters of the first.
    void editFields() {
        std::vector<std::string> tables;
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
                                 {}},
                                rights_);
        editor.selectionNow = [&] {
            tables = tableSpellings();
            return Sql(" WHERE").add(among("TABLA", tables)).add(" ORDER BY CAMPO, GRUPO");
        };
        editor.newRow = [&] { return SFC{tables.front(), names.front(), "", "", "0", "0", "0", "0", "0"}; };
        editor.check = tidyGroup<SFC>;
        editor.identityInAnyLetters = true;
        guard(editor);
    }

    void editTable() {
        std::vector<std::string> tables;
        TableEditor<SFL> editor(session_,
                                {cat("Seguridad de la Tabla ", table()),
                                 {{"TABLA", "Tabla", Fixed},
                                  {"LLAVE", "Llave de Auditoría"},
                                  {"SFLSEGC", "Seguridad por campo", Switch},
                                  {"SFLSEGU", "Por grupo", Switch},
                                  {"SFLSEGT", "Cerrada a todos", Switch}},
                                 {}},
                                rights_);
        editor.selectionNow = [&] {
            tables = tableSpellings();
            return Sql(" WHERE").add(among("TABLA", tables));
        };
        editor.newRow = [&] { return SFL{tables.front(), table(), "1", "1", "0"}; };
        editor.identityInAnyLetters = true;
        // Its forms are the only way to its definition: closed to all, nobody could open it again.
        editor.check = [](const SFL& row) {
            if (row.SFLSEGT.starts_with('1')) throw Failure(lockedOut);
        };
        guard(editor);
    }

    // Nobody locks himself out, nor everybody else. A change of controls, fields or tables stores no right, so it
    // leaves everybody everything, as it was. Each change is judged by the rights as they are stored when it is
    // made: another program's change between that reading and this one could leave the rights with nobody, so it
    // waits for this one to end. So is what its maker may do there: the window shows what he might when it opened,
    // and another clerk may have taken that from him since, or every window from which he could open it again.
    void guard(EditorWindow& editor, const std::function<void(const Standing& before)>& settle = {}) {
        Standing before;
        editor.refusesRowsChangedMeanwhile = true;
        editor.beforeChange = [&](Change, const Purpose& purpose) {
            if (!lockPatiently(session_, purpose, std::string(ownIdentifier), patienceWithAnotherClerksChange)) {
                throw Failure("Otro usuario sigue cambiando la seguridad. Intente de nuevo.");
            }
            before = standing();
        };
        editor.afterChange = [&](Change change) {
            // He who may not make it is told so, whatever it would have left.
            if (!mayMake(before, change)) throw Failure(notAllowed);
            if (settle) settle(before);
            if (!keeps(standing(), before)) throw Failure(lockedOut);
        };
        editor.run();
    }

    [[nodiscard]] Standing standing() const {
        const std::vector<SPR> rows = storedRights(session_);
        const Opens opens = [&](std::string_view procedure) { return rightsOn(session_, procedure).has_value(); };
        Standing now{.stored = !rows.empty(),
                     .own = ownRights(),
                     .opensHere = reachesWindow(procedure_, opens),
                     .reaches = reaches(opens)};
        now.defined = !now.stored || (isFull(now.own) && now.reaches) ||
                      std::ranges::any_of(rows, [&](const SPR& row) { return defines(rows, row); });
        return now;
    }

    // As the suite's security judges them, through his group too.
    [[nodiscard]] Rights ownRights() const { return rightsOn(session_, ownIdentifier).value_or(Rights{}); }

    [[nodiscard]] SPR fullGrant(std::string_view procedure, std::string user) const {
        return {application_, std::string(procedure), "U", std::move(user), "1", "1", "1", "0"};
    }

    // As they are stored now, for a list that reads its rows.
    void readSpellings() {
        spellings_ = spellingsOf(session_);
        application_ = spellings_.front();
    }

    // The application as the stored rights, and then the controls' restrictions, spell it, the first spelling
    // first; as the session spells it while none is stored. The suite takes it in any letter case.
    static std::vector<std::string> spellingsOf(Session& session) {
        std::vector<std::string> stored;
        for (const SPR& row : storedRights(session)) stored.push_back(row.APLICACION);
        for (const SCC& row : restrictionsOf(session)) stored.push_back(row.APLICACION);
        return spellingsOf(stored, session.pwf().APLICACION);
    }

    // Each of the stored spellings of a name once, in their order; `otherwise` while none is stored.
    static std::vector<std::string> spellingsOf(const std::vector<std::string>& stored,
                                                std::string_view otherwise) {
        std::vector<std::string> spellings;
        for (const std::string& spelling : stored) {
            if (std::ranges::find(spellings, clip(spelling)) == spellings.end()) {
                spellings.push_back(clip(spelling));
            }
        }
        if (spellings.empty()) spellings.push_back(clip(otherwise));
        return spellings;
    }

    // The procedure as its stored control restrictions spell it, the first spelling first; as the window spells it
    // while none is stored.
    [[nodiscard]] std::vector<std::string> procedureSpellings() const {
        std::vector<std::string> stored;
        for (const SCC& row : restrictionsOf(session_)) {
            if (sameCode(row.PROCESO, procedure_)) stored.push_back(row.PROCESO);
        }
        return spellingsOf(stored, procedure_);
    }

    // The application's control restrictions, in any letter case.
    static std::vector<SCC> restrictionsOf(Session& session) {
        return rowsWhere<SCC>(session.db(),
                              [&](const SCC& row) { return sameCode(row.APLICACION, session.pwf().APLICACION); });
    }

    // The form's table as the stored restrictions of its fields and its own row spell it, the first spelling first;
    // as the form spells it while none is stored. The suite takes it in any letter case.
    [[nodiscard]] std::vector<std::string> tableSpellings() const {
        const auto ofTable = [this](const auto& row) { return sameCode(row.TABLA, table()); };
        std::vector<std::string> stored;
        for (const SFC& row : rowsWhere<SFC>(session_.db(), ofTable)) stored.push_back(row.TABLA);
        for (const SFL& row : rowsWhere<SFL>(session_.db(), ofTable)) stored.push_back(row.TABLA);
        return spellingsOf(stored, table());
    }

    // " COLUMN IN (…)", one of these spellings.
    static Sql among(std::string_view column, const std::vector<std::string>& spellings) {
        Sql sql(" ");
        sql.addVerbatim(column).add(" IN (");
        std::string_view separator;
        for (const std::string& spelling : spellings) sql.add(std::exchange(separator, ", ")).add("?", spelling);
        return sql.add(")");
    }

    // " WHERE" the row is of the application, in any of its spellings.
    [[nodiscard]] Sql ofApplication() const { return Sql(" WHERE").add(among("APLICACION", spellings_)); }

    // A form edits one table.
    [[nodiscard]] const std::string& table() const { return fields_.front().ARCHIVO; }

    Session& session_;
    std::vector<std::string> spellings_;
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
