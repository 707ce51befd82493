// The queue of chosen employees, glo.QBCE, and the ways into it.
#pragma once

#include "selection/marked_list.h"

namespace qvbc {

// The employee as the queue of chosen employees holds him.
QBCE chosenEntry(const EMP& emp);
// The same of everybody whom a "SELECT * FROM EMP …" finds.
std::vector<QBCE> chosenEntries(Database& db, Sql employees);
// The entries of the marked employees who still exist. Their rows lose the mark.
std::vector<QBCE> takeMarkedEmployees(Session& session, MarkedList& list);
// Adds to glo.QBCE, in order of code. Somebody who is there already then stands twice.
void addChosen(Glo& glo, std::vector<QBCE> entries);

}  // namespace qvbc
