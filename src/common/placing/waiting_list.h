// The list of a committed run's files that still wait for their places, as the company's database keeps it
// (`QVBCPEN`, one row for each folder), and the putting in place of what it lists.
//
// How a listed copy is known, wherever it is looked for, for the promises of all_or_nothing.h:
// - By its size and a digest of its bytes, which neither a disk mounted anew nor another name of its folder
//   changes; the file that another program put in its place is known so too.
// - By what its run recorded of it, which the list keeps beside it: the file that it was built on, so that it goes
//   only over that file, and where that changed since, only its run's own lines go after what the file holds now;
//   and which file on disk the copy is, which the file in its place stays when lines are added to it, so that a
//   copy that is gone is known to be in place, or known lost only where the file is still the one that its run
//   found, or said to be neither where that cannot be told.
// - As one of a run's files only by what it alone carries: the full name that the list gives it, or, for a folder
//   that this program reaches under another name, as two machines map one share, the mark that the listed run
//   left in that very folder (marks.h). Another folder's file that happens to hold the same bytes is no reason.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/placing/marks.h"
#include "common/platform/session.h"
#include "common/tables.h"

namespace qvbc {

// Unique among the runs of every program on every company, whatever their clocks say.
std::string newRunNumber();

std::string folderOf(const std::string& target);
// Whether folderOf(target) is that folder, as it is for the next of many files of one folder, without making a
// name: a run that writes a file for each employee asks it for each. False where it cannot tell so.
bool isOfFolder(std::string_view target, std::string_view folder);

// The folder's name as the list keeps it, which the database gives back whole: one that ends in a blank would lose
// it, so it is listed with the separator that comes before its files' names.
std::string listedFolder(const std::string& folder);

struct ListedFile {
    std::string target;  // its full name
    std::string identity;
    std::string recorded;  // what its run recorded of it (StagedFile::recorded()); nothing in an older list
};

std::vector<ListedFile> filesOf(const QVBCPEN& row);
// Adds the file to its folder's row.
void list(QVBCPEN& row, const ListedFile& file);
// The run's list as it stands once these, which are still to be put in place, are all that is left of it.
void relist(Database& db, const std::string& run, const std::map<std::string, std::vector<ListedFile>>& left);

// What putting a run's listed files in place came to.
struct Outcome {
    std::size_t placed = 0;
    std::vector<std::string> troubles;      // why each file that still waits could not be put in place
    std::vector<std::string> missing;       // each file whose copy is known lost
    std::vector<std::string> unknown;       // each whose copy is gone, where its lines may be in the file or not
    std::vector<std::string> ownLinesOnly;  // each put after what its file held by then
    bool folderMissing = false;             // among the troubles
    std::vector<Emptied> emptied;           // the folders that no longer hold any of the run's files
    std::string firstPlaced;
};

// Puts in place, of the files that the rows of the company's run list, each whose copy still lies beside it, and
// takes off the list each that is in place already; the others are left listed. Each folder's renames are made to
// last once.
Outcome placeListed(Session& session, const std::string& run, const std::vector<QVBCPEN>& rows,
                    std::map<std::string, std::vector<ListedFile>>& left);

}  // namespace qvbc
