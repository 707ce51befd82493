// The report services are a library of their own, which brings Qt with it and is loaded at the first report.
// It then stays, since Qt cannot be unloaded.
#pragma once

#include "common/platform/printing.h"
#include "common/platform/session.h"

// The caller owns the answer.
extern "C" [[gnu::visibility("default")]] qvbc::Printing* qvbc_printing(qvbc::Session& session);
