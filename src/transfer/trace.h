// The lines of the run log that several banks word alike.
#pragma once

#include "transfer/payment_run.h"

namespace qvbc {

// " GLO:Tipo_nom 01 GLO:clase_nom 01 GLO:Ano 2026 …", as the run log names a period.
std::string inLog(const PayrollKey& period);

}  // namespace qvbc
