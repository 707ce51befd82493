// The objects that the shell may lend the module at INIT. Until it does, the module uses its own.
#pragma once

#include "common/platform/session.h"

namespace qvbc {

ErrorManager& errorManager();

// A setting of the installation: section [QVBC0] of the shell's INI file, or of the module's own QVBC0.INI.
std::string setting(Session& session, std::string_view key, std::string_view fallback = {});

}  // namespace qvbc
