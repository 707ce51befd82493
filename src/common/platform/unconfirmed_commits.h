// The runs whose commit this program could not confirm, as it remembers them in its own folder for its next start.
//
// What it promises, and how it is kept:
// - A program that could not find out whether a commit was made remembers the run, and its next start says so
//   when it was made, even after another program has put its files in place: the run's receipt, which only that
//   commit writes and no other program takes away, tells.
#pragma once

#include <string>
#include <vector>

#include "common/platform/session.h"

namespace qvbc {

// Remembers the run, of which `file` is the first file, for the next start.
void rememberUnconfirmed(Files& machine, const std::string& run, const std::string& file);

// Whether the commit of each run that this program could not confirm was made, as far as the database can now
// tell: those that it cannot tell yet stay remembered. Answers what the clerk is told.
std::vector<std::string> confirmRuns(Session& session);

}  // namespace qvbc
