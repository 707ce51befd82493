/*
 * Sets employees' vacations against the dates first_ to last_. The constructor reads the flags and
 * the vacations once, grouping these by employee in CNS order, and of() then answers from memory
 * by folding what statusOf says of each one. That order matters, because a later status replaces
 * an earlier one.
 */
#include "selection/vacations.h"

#include <algorithm>

namespace qvbc {

Vacations::Vacations(Session& session, const Sql& employees)
    : first_(session.glo().F_INICIAL), last_(session.glo().F_FINAL) {
    Database& db = session.db();
    companyFlag_ = db.first<CNM>(Sql("SELECT * FROM CNM")).value_or(CNM{}).BAS_PEN_V;
    if (db.first<VSY>(Sql("SELECT * FROM VSY")).value_or(VSY{}).IND_VAC == "E") {
        // Made even when TVA has no rows: from then on the company's flag is not consulted, and a
        // type not found counts as not paid in cash.
        flagOfType_.emplace();
        db.each<TVA>(Sql("SELECT * FROM TVA"),
                     [&](const TVA& type) { (*flagOfType_)[type.TIPO_VAC] = type.BAS_PEN_V; });
    }
    db.each<VAC>(Sql("SELECT * FROM VAC WHERE EMPLEADO IN (").add(employees).add(") ORDER BY EMPLEADO, CNS"),
                 [&](const VAC& vacation) {
                     if (isBlank(vacation.ESTADO) || vacation.ESTADO == "3") return;
                     byEmployee_[vacation.EMPLEADO].push_back(vacation);
                 });
}

// The last vacation that bears on the period names the status. The dates span the first that does and all after it.
VacationStatus Vacations::of(const EMP& emp) const {
    VacationStatus status;
    const auto found = byEmployee_.find(emp.EMPLEADO);
    if (found == byEmployee_.end()) return status;
    for (const VAC& vacation : found->second) {
        const std::string_view text = statusOf(vacation, paysWeekInCash(emp));
        if (status.text.empty() && text.empty()) continue;
        // The first date is taken as it is, so that the unset one has no part in the minimum.
        status.leave = status.text.empty() ? vacation.F_SALIDA : std::min(status.leave, vacation.F_SALIDA);
        status.back = std::max(status.back, vacation.F_REGRESO);
        if (!text.empty()) status.text = text;
    }
    return status;
}

bool Vacations::paysWeekInCash(const EMP& emp) const {
    if (!flagOfType_) return companyFlag_ == "S";
    const auto type = flagOfType_->find(emp.TIPO_VAC);
    return type != flagOfType_->end() && type->second == "S";
}

std::string_view Vacations::statusOf(const VAC& vacation, bool weekInCash) const {
    if (vacation.ESTADO == "1") return "A VACACIONES";
    if (vacation.ESTADO != "2") return {};
    const Date leave = vacation.F_SALIDA;
    const Date back = vacation.F_REGRESO;
    // For a period from the 1st to the 15th, leaving on the 10th and returning on the 20th is
    // "Semana en Caja" if the week is paid in cash. Leaving before the 1st is "En vacaciones"
    // either way.
    if (leave <= last_ && back > last_) return weekInCash && leave >= first_ ? "Semana en Caja" : "En vacaciones";
    if (!weekInCash && leave >= last_) return "En vacaciones";
    if (back >= first_ && back <= last_) return "Regreso ";
    return {};
}

}  // namespace qvbc
