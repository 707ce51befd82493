// What stands in for the rest of the payroll suite on this machine.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

std::unique_ptr<Suite> makeSuite(Session& session);

// The other modules' exports: their INIT and KILL, and the windows that start on a thread of their own.
std::vector<Export> siblingExports();

// The dictionary's tables, and those in which the stand-ins keep rights, help and the change log.
std::vector<const Table*> suiteTables();

}  // namespace qvbc::host
