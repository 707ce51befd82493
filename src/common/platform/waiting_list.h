// The list of a committed run's files that still wait for their places, as the company's database keeps it
// (`QVBCPEN`, one row for each folder), and the locks that hold it: what the code that puts files in place shares.
//
// The locks, and the one order in which every program takes them, so that no two ever wait for each other:
// 1. The company's files (`holdTheCompany`): on a SQLite file its write lock, on the server a lock of the
//    company's. Taken first, as its transaction begins, by every run that writes files, every start that puts
//    listed files in place and every clearing of a period; held until that transaction ends.
// 2. The ledger's rows of a payroll, period and bank (`Ledger::holdRows`), taken by a run as it clears them.
// 3. A run's list (`runLock`), taken by whoever puts its files in place or takes them off it. Only a holder of
//    the company's files takes more than one; the others (a run that finishes its own files once it is
//    committed, a program that asks whether its lost commit was made) take it alone, and hold nothing else on
//    the server (on a SQLite file, the write lock that their transaction began with).
// So whoever waits for a lock waits for a program that holds only locks of a later rank, and that program ends
// without waiting for it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/platform/patience.h"
#include "common/platform/session.h"
#include "common/tables.h"

namespace qvbc {

// Unique among the runs of every program on the company, whatever their clocks say.
std::string newRunNumber();

// Held by whoever puts the run's files in place, or takes them off its list, until its transaction ends. On a
// SQLite file the write lock of that transaction does the same.
std::string runLock(std::string_view run);

// Begins a transaction that holds the company's files and lists, the first lock of all, waiting while another
// program holds them in that window; false when it still holds them after a while.
bool holdTheCompany(Session& session, std::optional<Database::Transaction>& transaction, const Waiting& waiting);

std::string folderOf(const std::string& target);

// The folder's name as the list keeps it, which the database gives back whole: one that ends in a blank would lose
// it, so it is listed with the separator that comes before its files' names.
std::string listedFolder(const std::string& folder);

struct ListedFile {
    std::string target;  // its full name
    std::string identity;
};

std::vector<ListedFile> filesOf(const QVBCPEN& row);
// Adds the file to its folder's row.
void list(QVBCPEN& row, std::string_view identity, std::string_view target);
// The run's list as it stands once these, which are still to be put in place, are all that is left of it.
void relist(Database& db, const std::string& run, const std::map<std::string, std::vector<ListedFile>>& left);

extern const std::string_view placingElsewhere;

// Begins a transaction that holds the run's list, but not the company's files; false while another program still
// holds either after a while.
bool holdList(Session& session, const std::string& run, std::optional<Database::Transaction>& transaction);

// In the clerk's words: the driver's own are English.
std::string_view reasonOf(const SqlError& refusal);

// Which payment a run's list is of, as its receipt tells; nothing for a list entered before there were receipts.
std::string paymentOf(Database& db, const std::string& run);

std::string missing(const std::string& target, std::string_view payment);
std::string noFolder(const std::string& target);

// Why a run stops on a file that waits.
extern const std::string_view untilThen;
extern const std::string_view whatToDoWhenMissing;
extern const std::string_view whatToDoWhenRefused;
// A run stops before it writes anything, on a file that waits for `why`.
std::string stopsTheRun(std::string_view why, std::string_view whatToDo);

// What putting a run's listed files in place came to.
struct Outcome {
    std::size_t placed = 0;
    std::vector<std::string> troubles;  // why each file that still waits could not be put in place
    std::vector<std::string> missing;   // each file whose copy is nowhere to be seen
    bool folderMissing = false;         // among the troubles
    std::vector<std::string> emptied;   // the folders that no longer hold any of the run's files
    std::string firstPlaced;
};

// Takes the run's mark away from the folders that no longer hold its files, once that is committed.
void unmarkEmptied(Files& machine, const std::string& run, const std::vector<std::string>& folders) noexcept;

// Puts in place, of the files that the rows list, each whose copy still lies beside it, and takes off the list
// each that is in place already; the others are left listed. Each folder's renames are made to last once.
Outcome placeListed(Session& session, const std::string& run, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left);

}  // namespace qvbc
