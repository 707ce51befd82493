// The two sources of a run's payments. Each yields every share of everybody whom the run pays, in the order of the
// file; which accounts belong to the bank is the run's business.
#pragma once

#include "transfer/payment_run.h"

namespace qvbc {

Payments scanPayroll(Session& session, const PaymentRun& run);
Payments scanSettlements(Session& session, const PaymentRun& run);

}  // namespace qvbc
