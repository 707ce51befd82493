// The one row of ENL, which holds the parameters of the bank links. Should there be more, the first counts.
#pragma once

#include "common/platform/database.h"
#include "common/tables.h"

namespace qvbc {

// Nothing while the table is empty.
std::optional<ENL> storedLinkRow(Database& db);

// Reads the row again and stores only the columns that `change` alters, so that what other windows have stored
// meanwhile stands. An empty table stays empty, and the answer is false.
bool changeLinkRow(Database& db, const std::function<void(ENL&)>& change);

// ENL.ORD_PAG is a date, whose day number is the payment-order number. A number past the last day is a Failure.
Date asOrderColumn(long orderNumber);

}  // namespace qvbc
