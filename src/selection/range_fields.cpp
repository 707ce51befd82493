/*
 * Lays out two code entries with their lookup buttons and decides which table answers for the
 * criterion in hand. An accepted entry or a pressed button calls codeTable(), which pairs a lookup
 * with a way to seek a code and a way to read the chosen one; pick() then runs the lookup and
 * writes its answer back to the variable. The seeks and lookups meet in the session's shared
 * buffers, so a seek has to come before the lookup that starts from it. The table is worked out at
 * each use, so the handlers follow a criterion that changes after the lines are built.
 */
#include "selection/range_fields.h"

#include <algorithm>
#include <array>

namespace qvbc {

bool hasCodeTable(std::string_view criterion) {
    static constexpr std::array names{"Area",     "Depto",    "Ccosto",        "Ubicacion", "Grupo",
                                      "Subgrupo", "Nivel",    "ClaseEmpleado", "Division",  "SubDivision",
                                      "Proyecto", "Sucursal", "Seccion"};
    return std::ranges::any_of(names, [&](const char* name) { return sameCode(criterion, name); });
}

// The criterion is kept as a reference, so the caller's variable must outlive this object.
RangeFields::RangeFields(Session& on, Window& window, const std::string& criterion, Lookup employees)
    : Context(on), window_(window), criterion_(criterion), employees_(employees) {}

void RangeFields::describe(const Bound& from, const Bound& to) {
    describeBound(from, [lower = from.code, higher = to.code] {
        // The comparison is by text, not by number: with a lower bound of "20" and an upper one of
        // "100", "100" sorts first and the upper bound becomes "20".
        if (clip(higher.get()) < clip(lower.get())) higher.set(lower.get());
    });
    describeBound(to, [] {});
}

void RangeFields::show(bool visible) {
    for (Control* entry : entries_) entry->show(visible);
    for (Control* button : buttons_) button->show(visible);
}

// show(true) brings both buttons back whatever the criterion, so this has to run after it, and
// again whenever the criterion changes. A criterion outside the code tables, such as "Empleado",
// keeps its buttons without asking VERDTR().
void RangeFields::fitButtons() {
    const bool useful = hasCodeTable(criterion_) ? !isBlank(suite.liquidation().VERDTR(criterion_))
                                                 : !sameCode(criterion_, "Clasificado");
    for (Control* button : buttons_) button->show(useful);
}

void RangeFields::describeBound(const Bound& bound, const Handler& then) {
    // A blank code passes, and so does any code where the criterion has no table. The order of the
    // last test matters: the lookup opens only when the seek fails, and the entry is rejected only
    // when the user then chooses nothing.
    const auto check = [this, code = bound.code] {
        if (code.blank() || (sameCode(criterion_, "Convenio") && !glo.byAgreement())) return;
        const auto table = codeTable();
        if (table && !table->seek(code.get()) && !pick(*table, code)) window_.reject();
    };
    const auto lookUp = [this, code = bound.code, then] {
        const auto table = codeTable();
        if (!table) return;
        // The answer of the seek is ignored here: it is called only to leave the typed code in the
        // buffer, and the lookup opens whether or not the code exists.
        table->seek(code.get());
        if (pick(*table, code)) then();
    };
    window_.line(bound.prompt);
    // The check is registered ahead of `then` because it may replace the code that `then`
    // compares.
    entries_.push_back(&window_.entry(bound.code, 20).tip(bound.tip).onAccept(check).onAccept(then));
    buttons_.push_back(&window_.lookupButton(bound.button, lookUp));
}

template <typename Row>
RangeFields::CodeTable RangeFields::keyedBy(Row& buffer, std::string& key, Lookup lookup) {
    // `key` must be a field of `buffer`. The row is emptied first and the code written through
    // `key` afterwards; the other way round would wipe the code before the fetch. Both are held by
    // reference and must outlive the returned table.
    const auto seek = [this, &buffer, &key](const std::string& code) {
        buffer = {};
        key = code;
        return db.fetch(buffer);
    };
    return {lookup, seek, [&key] { return key; }};
}

std::optional<RangeFields::CodeTable> RangeFields::codeTable() {
    const auto is = [this](std::string_view name) { return sameCode(criterion_, name); };
    if (is("Empleado")) return keyedBy(buffers.emp, buffers.emp.EMPLEADO, employees_);
    if (is("Oficio")) return keyedBy(buffers.ofi, buffers.ofi.OFICIO, Lookup::BRWOFI);
    if (is("Relacion Sindical")) return keyedBy(buffers.rsi, buffers.rsi.REL_SINDICA, Lookup::BRWRSI);
    if (is("Relacion Laboral")) return keyedBy(buffers.rel, buffers.rel.REL_LABORAL, Lookup::BRWREL);
    if (is("Convenio")) return keyedBy(buffers.cnv, buffers.cnv.CONVENIO, Lookup::SLCCNVAB);
    if (is("Nomina")) return payrolls();
    if (is("Sucursal del Banco")) {
        // A branch's code means something only with its bank, so whatever is typed passes.
        return CodeTable{Lookup::BRWBCO, [](const std::string&) { return true; },
                         [this] { return buffers.bcu.SUCURSAL; }};
    }
    // The criteria with tables of their own have been answered above; whatever is left is either
    // in the code tables or has nothing to look up.
    if (!hasCodeTable(criterion_)) return std::nullopt;
    glo.INDICE = criterion_;
    // VERDTR() is called before buffers.dtr is read, and its answer is not used. A POR_CIA other
    // than zero leads to the codes kept by company in DTX, zero to the shared ones in DTS.
    suite.liquidation().VERDTR(criterion_);
    return buffers.dtr.POR_CIA != 0 ? companyCodes() : sharedCodes();
}

// A payroll's code is its type and its class, two characters each.
RangeFields::CodeTable RangeFields::payrolls() {
    const auto seek = [this](const std::string& code) {
        // The positions count from one and include both ends: "0102" gives type "01" and class
        // "02", and chosen() joins them again as "0102".
        buffers.nom.TIPO_NOM = slice(code, 1, 2);
        buffers.nom.CLASE_NOM = slice(code, 3, 4);
        return db.fetch(buffers.nom);
    };
    return {Lookup::SLCNOM, seek, [this] { return buffers.nom.TIPO_NOM + buffers.nom.CLASE_NOM; }};
}

// The suite spells a criterion now "Ccosto" and now "CCosto", so the code tables are not read by their keys.
RangeFields::CodeTable RangeFields::sharedCodes() {
    const auto seek = [this](const std::string& code) {
        // The query only answers yes or no, so the buffer is filled by hand for the lookup to
        // start at. Both sides of the criterion are compared in capitals: "Ccosto" and "CCosto"
        // both become "CCOSTO".
        buffers.dts = {};
        buffers.dts.CRITERIO = criterion_;
        buffers.dts.CODIGO = code;
        return db.exists(
            Sql("SELECT 1 FROM DTS WHERE UPPER(RTRIM(CRITERIO)) = ? AND CODIGO = ?", upper(criterion_), code));
    };
    return {Lookup::BRWDTS, seek, [this] { return buffers.dts.CODIGO; }};
}

// Works as sharedCodes() does, but within glo.CIAUSR: a code that only another company has counts
// as not found.
RangeFields::CodeTable RangeFields::companyCodes() {
    const auto seek = [this](const std::string& code) {
        buffers.dtx = {};
        buffers.dtx.CRITERIO = criterion_;
        buffers.dtx.CODIGO = code;
        buffers.dtx.COMPANIA = glo.CIAUSR;
        return db.exists(Sql("SELECT 1 FROM DTX WHERE UPPER(RTRIM(CRITERIO)) = ? AND CODIGO = ? AND COMPANIA = ?",
                             upper(criterion_), code, glo.CIAUSR));
    };
    return {Lookup::BRWDTX, seek, [this] { return buffers.dtx.CODIGO; }};
}

// Whoever may open the window may choose a code: these lookups never open just to view.
bool RangeFields::pick(const CodeTable& table, const Variable& code) {
    // The variable is written only after a completed lookup, so leaving the lookup keeps what was
    // typed.
    return suite.lookUp(table.lookup, Request::Select) == Response::Completed && code.set(table.chosen());
}

}  // namespace qvbc
