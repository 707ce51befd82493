// Hands a finished file, a log or a mail to the desktop.
#pragma once

#include "common/platform/session.h"

namespace qvbc {

// Opens a file with its associated program, and tells the user when the desktop refuses.
void ShellOpen(Session& session, std::string_view file);

}  // namespace qvbc
