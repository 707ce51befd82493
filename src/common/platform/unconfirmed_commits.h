// The runs whose commit this program could not confirm, as it remembers them in its own folder for its next start.
//
// What it promises, and how it is kept:
// - A program that could not find out whether a commit was made remembers the run, and its next start on that
//   company says so when it was made, even after another program has put its files in place: the run's receipt,
//   which only that commit writes and no other program takes away, tells.
// - Programs that share a home folder never lose each other's runs: each run is kept in a file of its own, written
//   whole once and removed once the run is known, so that no program writes back what another may have changed.
// - A run is asked of its own company's database alone: its file names the company, and a start on another
//   company leaves it for when that company is opened again.
// - A start that waits to know says so in a window, and whatever keeps it from knowing leaves the run remembered
//   and what it has learned of the others told.
#pragma once

#include <string>
#include <vector>

#include "common/platform/session.h"

namespace qvbc {

// Remembers the run, of which `file` is the first file, for the next start on this company.
void rememberUnconfirmed(Session& session, const std::string& run, const std::string& file);

// Whether the commit of each run of this company that this program could not confirm was made, as far as the
// database can now tell: those that it cannot tell yet stay remembered. Answers what the clerk is told.
std::vector<std::string> confirmRuns(Session& session);

}  // namespace qvbc
