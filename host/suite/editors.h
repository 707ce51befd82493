// The suite's windows that edit a table. A user without the right gets no window.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

// The accounts over which an employee's net is split.
void editAccounts(Session& session, const EMP& emp);
// The values of the run-time parameters that the procedures have declared.
void editParameters(Session& session);
// The users' own names for procedures, from which they can start them.
void editUserProcesses(Session& session);

}  // namespace qvbc::host
