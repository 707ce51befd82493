/*
 * Turns employee rows into entries of the queue of chosen employees, and merges such entries into
 * the queue. chosenEntry does the conversion for both sources, a query and a list's marks. The
 * entries come back to the caller, and reach glo.QBCE only through addChosen.
 */
#include "selection/chosen.h"

#include <algorithm>

#include "common/platform/read_ahead.h"

namespace qvbc {

QBCE chosenEntry(const EMP& emp) {
    QBCE entry;
    entry.EMPLEADO = emp.EMPLEADO;
    entry.NOMBRE = fullName(emp);
    entry.F_ANTIGUEDAD = emp.F_ANTIGUEDAD;
    entry.ESTADO = emp.ESTADO;
    entry.BANCO = emp.BANCO;
    return entry;
}

std::vector<QBCE> chosenEntries(Database& db, Sql employees) {
    std::vector<QBCE> entries;
    // The column list has to cover whatever chosenEntry reads; a field added there must be added
    // here too.
    db.each<EMP>(employees.readingOnly("EMPLEADO, APELLIDO, NOMBRE, F_ANTIGUEDAD, ESTADO, BANCO"),
                 [&](const EMP& emp) { entries.push_back(chosenEntry(emp)); });
    return entries;
}

std::vector<QBCE> takeMarkedEmployees(Session& session, MarkedList& list) {
    Glo& glo = session.glo();
    Database& db = session.db();
    const std::set<std::string> marked = list.marked();
    ReadAhead<EMP, QBCE> employees(
        db, ReadAhead<EMP, QBCE>::listing("EMPLEADO", {marked.begin(), marked.end()}),
        [](const EMP& emp) { return emp.EMPLEADO; }, chosenEntry);
    std::vector<QBCE> entries;
    list.takeMarked([&](const std::string& employee) {
        glo.E_D = employee;
        glo.E_H = employee;
        const auto entry = employees.find(employee, [&] { return db.find<EMP>(employee); });
        if (entry) entries.push_back(*entry);
        // False for an employee who is no longer found, so his row keeps its mark.
        return entry.has_value();
    });
    glo.TREG = 0;
    return entries;
}

void addChosen(Glo& glo, std::vector<QBCE> entries) {
    std::ranges::move(entries, std::back_inserter(glo.QBCE));
    // The sort is stable: of two entries with one code, the one already queued stays ahead of the
    // newcomer.
    std::ranges::stable_sort(glo.QBCE, [](const QBCE& a, const QBCE& b) { return a.EMPLEADO < b.EMPLEADO; });
}

}  // namespace qvbc
