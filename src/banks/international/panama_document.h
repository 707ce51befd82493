// Panamanian identity documents, which are stored as province, book and entry between hyphens.
#pragma once

#include "frame/run_log.h"

namespace qvbc::international {

// In Banco General's 15 characters: "8-123-456" gives "08--  123-00456". A document of any other form, such as a
// passport, comes back as it is. With a `trace`, the steps are logged.
std::string normalizeIdentityDocument(const std::string& document, RunLog* trace = nullptr);

}  // namespace qvbc::international
