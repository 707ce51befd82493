// What committed runs left listed, at the start of the program and when a period's payments are cleared.
//
// How it keeps its part of the promises of all_or_nothing.h:
// - A start puts in place every list it can, whatever one meets, before the program's first window.
// - A copy that cannot be found (waiting_list.h says how one is known) stays listed, and every start says which
//   file of which payment it is and what to do, until it turns up or that period's payments are cleared; so does
//   one that cannot be put in place, or whose folder's disk does not say that its rename will last.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/platform/session.h"

namespace qvbc {

// At the start of the program, before its first window: puts in place what committed runs left listed, waiting in
// a window for another program that is doing so, and says whether the payments whose commit this program could
// not confirm were made. Answers what the clerk is told, nothing when there is nothing to tell.
std::optional<std::string> finishWaitingFiles(Session& session);

// Takes a period's payments out of the ledger: every bank's, or that bank's alone.
using ClearLedger = std::function<void(const PayrollKey&, const std::optional<std::string>& bank)>;
// Clears a period's payments: `clearLedger` takes a period's out of the ledger, in a transaction that first holds
// the company's files, so that no run or start is between its first look at them and its commit meanwhile; the
// files of the period's runs that still wait go off the list with them, and so do those runs' own payments of
// every other period that those files pay, their bank's and no other, which would otherwise stay in the ledger
// with no file. Answers what the clerk is told of those files and periods, nothing when none waited. A Failure,
// with nothing cleared, while another program still pays after a while.
std::optional<std::string> clearPeriod(Session& session, const PayrollKey& period, const ClearLedger& clearLedger);

}  // namespace qvbc
