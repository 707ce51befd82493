// The lines of the run log that several banks word alike.
#pragma once

#include "transfer/payment_run.h"

namespace qvbc {

// " GLO:Tipo_nom 01 GLO:clase_nom 01 GLO:Ano 2026 …", as the run log names a period.
std::string inLog(const PayrollKey& period);

// What decides whether an employee is paid through `bank`. `lead` goes before his code.
std::string employeeLine(const Candidate& candidate, std::string_view bank, std::string_view lead = " EMPLEADO ");
// One share of his net.
std::string shareLine(const Payment& share, std::string_view bank, std::string_view afterEmployee = {});
// What the agreement service was asked for.
std::string agreementNetLine(const Candidate& candidate, std::string_view structure, const Scope& scope);

}  // namespace qvbc
