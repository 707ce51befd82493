/*
 * Answers questions about users' rights from stored rows, and writes the change log.
 * StoredSecurity reads the tables anew at each call and keeps nothing but the session, so edited
 * rights count at once. The application, group and user come from the session's pwf, which must be
 * filled before a right is asked for. Rights on a procedure pass from storedRights() through the
 * filter on user and group in rightsOn() to rightsIn(), which merges them.
 */
#include "suite/security.h"

#include "suite/suite_tables.h"

namespace qvbc::host {
namespace {

// An empty column reads as a space, so that front() is never called on an empty string.
char flag(const std::string& stored) {
    return stored.empty() ? ' ' : stored.front();
}

// The group's own row, or else the one for every group, or else a blank one.
template <typename Row>
Row forGroup(const std::vector<Row>& rows, std::string_view group) {
    Row general;
    for (const Row& row : rows) {
        if (sameCode(row.GRUPO, group)) return row;
        // The search goes on after a general row, because the group's own may come later. Of
        // several general rows the last one wins; of several of the group's own, the first.
        if (isBlank(row.GRUPO)) general = row;
    }
    return general;
}

class StoredSecurity final : public Security {
public:
    explicit StoredSecurity(Session& session) : session_(session) {}

    bool O_VERIFI(std::string_view procedure) override {
        const auto granted = rightsOn(session_, procedure);
        // A refusal leaves the flags in pwf as they were, so callers must heed the result before
        // they read them.
        if (!granted) return false;
        Pwf& pwf = session_.pwf();
        pwf.A_ADI = granted->add;
        pwf.A_MOD = granted->change;
        pwf.A_BOR = granted->remove;
        pwf.A_VERONLY = granted->consult;
        return true;
    }

    // True when the procedure has a restriction for whatever group or control; LEERSCC then finds
    // which one applies.
    bool LEERSPR(std::string_view procedure) override { return !restrictionsOn(procedure).empty(); }

    ControlRight LEERSCC(std::string_view procedure, std::string_view control) override {
        auto rows = restrictionsOn(procedure);
        std::erase_if(rows, [&](const SCC& row) { return !sameCode(row.CONTROL, control); });
        const SCC row = forGroup(rows, session_.pwf().GRUPO);
        return {flag(row.SCCNOEJEC), flag(row.SCCVER)};
    }

    TableSecurity LEERSFL(std::string_view table) override {
        const auto row = rowNamed(session_.db(), &SFL::TABLA, table);
        // A table without a row of its own is still logged, under its own name as the key. A
        // stored row with a blank LLAVE gives a blank key instead, which EditorWindow::note()
        // takes as no logging.
        if (!row) return {.logKey = std::string(table), .SFLSEGC = '1', .SFLSEGU = '1', .SFLSEGT = '0'};
        return {row->LLAVE, flag(row->SFLSEGC), flag(row->SFLSEGU), flag(row->SFLSEGT)};
    }

    FieldRight LEERSFC(std::string_view table, std::string_view field, std::string_view group) override {
        const auto ofField = [&](const SFC& row) {
            return sameCode(row.TABLA, table) && sameCode(row.CAMPO, field);
        };
        const SFC row = forGroup(rowsWhere<SFC>(session_.db(), ofField), group);
        return {row.SFCPROMPT, flag(row.SFCNC), flag(row.SFCNR), flag(row.SFCSR), flag(row.SFCNV), flag(row.SFCNM)};
    }

    void PWF045(const std::vector<std::string>& controls, const std::vector<SecuredField>& fields) override {
        defineRights(session_, controls, fields);
    }

    void MAKELOG(std::string_view key, std::string_view table, std::string_view image, Change change) override {
        // The clock is read once, so that date and time belong to the same moment even around
        // midnight.
        const Moment now = session_.now();
        session_.db().insert(CAMBIOS{.LLAVE = std::string(key),
                                     .TABLA = std::string(table),
                                     .ACCION = static_cast<long>(change),
                                     .IMAGEN = std::string(image),
                                     .USUARIO = currentUser(session_),
                                     .FECHA = now.date,
                                     .HORA = now.time});
    }

private:
    std::vector<SCC> restrictionsOn(std::string_view procedure) {
        return rowsWhere<SCC>(session_.db(), [&](const SCC& row) {
            return sameCode(row.APLICACION, session_.pwf().APLICACION) && sameCode(row.PROCESO, procedure);
        });
    }

    Session& session_;
};

}  // namespace

std::unique_ptr<Security> makeSecurity(Session& session) {
    return std::make_unique<StoredSecurity>(session);
}

std::string currentUser(Session& session) {
    return orElse(session.pwf().USUARIO, session.glo().USUARIO);
}

std::vector<SPR> storedRights(Session& session) {
    return rowsWhere<SPR>(session.db(),
                          [&](const SPR& row) { return sameCode(row.APLICACION, session.pwf().APLICACION); });
}

std::optional<Rights> rightsOn(Session& session, std::string_view procedure) {
    std::vector<SPR> grants = storedRights(session);
    // Only the total absence of rights for the application opens everything, with consult left
    // false. Once a single one is stored, for whichever user, those without a grant are refused.
    if (grants.empty()) return Rights{.add = true, .change = true, .remove = true};

    const Pwf& pwf = session.pwf();
    const std::string user = currentUser(session);
    std::erase_if(grants,
                  [&](const SPR& row) { return !sameCode(row.TITULAR, row.TIPO == "G" ? pwf.GRUPO : user); });
    return rightsIn(grants, procedure);
}

std::optional<Rights> rightsIn(const std::vector<SPR>& grants, std::string_view procedure) {
    std::optional<Rights> rights;
    for (const SPR& grant : grants) {
        if (grant.PROCESO != everyProcedure && !sameCode(grant.PROCESO, procedure)) continue;
        // A matching grant opens the procedure even when its flags are all off: the result then
        // holds four false values, which differs from nullopt. Flags add up, so one grant with
        // A_ADI and another with A_MOD give both, and no grant takes away what another gives.
        if (!rights) rights.emplace();
        rights->add |= grant.A_ADI == "1";
        rights->change |= grant.A_MOD == "1";
        rights->remove |= grant.A_BOR == "1";
        rights->consult |= grant.A_VERONLY == "1";
    }
    return rights;
}

}  // namespace qvbc::host
