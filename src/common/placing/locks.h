// The locks that keep programs on one company from changing its files and their lists at once, and the order in
// which every program takes them, so that no two ever wait for each other (all_or_nothing.h):
// 1. The company's files (`holdTheCompanysFiles`): on a SQLite file its write lock, on the server a lock of the
//    company's. Taken first, as its transaction begins, by every run that writes files, every start that puts
//    listed files in place and every clearing of a period; held until that transaction ends.
// 2. Under it, in whatever order the holder comes to them: the lists of committed runs (`runLock`), that of each
//    run whose waiting copy a run meets as it comes to that file, one list after another at a start, those of a
//    period's runs at its clearing, and of the runs of the other periods that their waiting files pay; and, for a
//    run, the ledger's rows of its payroll, period and bank (`Ledger::holdRows`), as it clears them. Nobody takes
//    the ledger's rows without the company's files, so two programs never wait for each other there.
// 3. A run's list alone, without the company's files: by a run that finishes its own files once it is committed,
//    and by a program that asks whether its lost commit was made. They hold nothing else on the server (on a
//    SQLite file, the write lock that their transaction began with), and wait for nothing while they hold it.
// 4. The holds of the folders of the files that a run adds its lines to (Files::holdFolder()), under the company's
//    files. A run that writes files into several folders takes them all in the order of their names before it
//    reads any (Output::open()); one that comes to a file of another folder unannounced, and cannot take it at
//    once, lets go of them all and takes them again in that order, and should another program have written a
//    file meanwhile that it had read, its check before the commit stops it. It lets go of them as its commit
//    ends, however it ends, before the clerk is told anything; and sooner where it cannot take its list (3.) at
//    once after the commit: before it waits for it, which on a SQLite file waits for the write lock, and so for
//    whoever holds the company's files and may be waiting for one of those folders. A start that puts a run's
//    listed files in place holds, under the company's files and the run's list, those of their folders that it can
//    take at once, and waits for none.
// So whoever waits for a lock waits for a program that holds the company's files, which it took before anything
// else, or one run's list and nothing more, or folders that it took in their order, and that program ends without
// waiting for it, nor for a clerk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/patience.h"
#include "common/platform/session.h"

namespace qvbc {

// Held by whoever puts the run's files in place, or takes them off its list, until its transaction ends. On a
// SQLite file the write lock of that transaction does the same.
std::string runLock(std::string_view run);

// Begins a transaction that holds the company's files and lists, the first lock of all, waiting while another
// program holds them in that window; false when it still holds them after a while.
bool holdTheCompanysFiles(Session& session, std::optional<Database::Transaction>& transaction,
                          const Waiting& waiting);

// Begins a transaction that holds the run's list, but not the company's files; false while another program still
// holds either after a while.
bool holdTheListOf(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction);
// The same, at once or not at all.
bool holdTheListOfAtOnce(Session& session, const std::string& run,
                         std::optional<Database::Transaction>& transaction);

// What the window says while another program puts a list's files in place.
extern const std::string_view placingElsewhere;

}  // namespace qvbc
