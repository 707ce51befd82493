// The letter that authorises Bancolombia to debit the company's account for a payment file.
#pragma once

#include "common/platform/session.h"

namespace qvbc::reports {

// For the ledger's rows of these periods under `ledgerBank`, and the account glo.CTA_EMPRESA. It tells the user of
// its own failures, and leaves the caller's run log alone.
void printSupportLetter(Session& session, const std::string& ledgerBank, const std::vector<PayrollKey>& periods);

}  // namespace qvbc::reports
