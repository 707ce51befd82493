// The runs that this program has begun to write files for, as it notes them in its own folder, from before its
// first copy until its commit is settled: so that a run killed before its commit leaves nothing in another
// company's way beyond its company's next start.
//
// What it promises, and how it is kept:
// - Before a run writes its first copy, its note names its company and every folder where it may leave copies and
//   marks. It goes once the run is committed, or once it has taken its copies and marks away.
// - A start on the company clears away, for each of its notes whose run is neither committed nor remembered as
//   one whose commit could not be confirmed, the copies that the run left in those folders under its own number,
//   and its marks there. It does so holding the company's files, so that no run of the company is between its
//   note and its commit meanwhile: a run holds them from its beginning. While another program holds them, the
//   start leaves the note for a later one, and does not wait.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/platform/session.h"

namespace qvbc {

// Notes the run, with the folders of its files as this program reaches them. A Failure when it cannot, before
// anything is written.
void noteTheRun(Files& machine, const std::string& company, const std::string& run,
                const std::set<std::string>& folders);
// The run's commit is settled, or what it wrote is taken away: its note goes.
void forgetTheRun(Files& machine, const std::string& run) noexcept;

// At the start of the program, once the company's waiting files and its unconfirmed runs are seen to: clears away
// what the company's runs killed before their commit left. Answers what the clerk is told of what could not be.
std::vector<std::string> clearWhatKilledRunsLeft(Session& session, const std::string& company);

}  // namespace qvbc
