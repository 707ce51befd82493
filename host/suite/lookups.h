// The suite's lookups: one searchable list window, over one table or another.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

Response lookUp(Session& session, Lookup lookup, Request request);

}  // namespace qvbc::host
