// The type of an identity document, as the banks number them.
#pragma once

#include "frame/run_log.h"

namespace qvbc {

// The second alternative code of the employee's class of document. Without one it is "1", a cédula, and the run log
// says so.
std::string documentTypeOf(const EMP& emp, Database& db, RunLog& log);

}  // namespace qvbc
