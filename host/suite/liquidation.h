// Stands in for the payroll's liquidation module.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

std::unique_ptr<Liquidation> makeLiquidation(Session& session);

// The parameter with that id in any letter case.
std::optional<VSV> storedParameter(Database& db, std::string_view id);

}  // namespace qvbc::host
