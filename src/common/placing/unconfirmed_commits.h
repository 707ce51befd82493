// The runs whose commit this program could not confirm, as it remembers them in its own folder for its next start.
//
// How it keeps its part of the promises of all_or_nothing.h:
// - A program that could not find out whether a commit was made remembers the run, and its next start on that
//   company says so when it was made, even after another program has put its files in place: the run's receipt,
//   which only that commit writes (placing.h says when it goes), tells.
// - Programs that share a home folder never lose each other's runs: each run is kept in a file of its own, written
//   beside its place and renamed, so never seen half-written, and removed once the run is known; no program writes
//   back what another may have changed.
// - A run is known by its company's code (company.h), whatever the spelling of the connection, and is its company's
//   under any code that the company has had. Only its own company drops it: as made, once its receipt tells it; as
//   not made, once it finds none. Another company whose receipt tells it says so, since a copy of the company's
//   database holds the original's receipts and ledger, but keeps it for its own company. One whose file cannot be
//   read names no company: it is told at every start, and kept until it is taken away by hand.
// - A start that waits to know says so in a window, and whatever keeps it from knowing leaves the run remembered,
//   and told as not known yet, whosever it is; what it has learned of the others is told too.
#pragma once

#include <string>
#include <vector>

#include "common/platform/session.h"

namespace qvbc {

// Remembers the run, of which `file` is the first file, for the next start on this company. A Failure when it
// cannot be kept.
void rememberUnconfirmed(Session& session, const std::string& run, const std::string& file);

// How a clerk learns whether a payment whose commit could not be confirmed was registered, where the program cannot
// tell him: a sentence of its own.
extern const std::string_view howToLearnWhetherItWasRegistered;

// Whether the commit of each run that programs of this home folder could not confirm was made, as far as this
// company's database can now tell: those of this company that it cannot tell yet stay remembered, and those of any
// other, as the promises above say. Answers what the clerk is told.
std::vector<std::string> confirmRuns(Session& session);

// Whether a program of this home folder remembers the run as one whose commit it could not confirm.
bool isRemembered(const Files& machine, std::string_view run);

}  // namespace qvbc
