// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time.
//
// What it promises, and how each promise is kept:
// - The ledger, the list of the run's files and the run's receipt are committed together. Every copy, and the
//   folder's entry that names it, is on disk before that commit.
// - While a run holds what it read of a file, or is about to list it, no other program's run commits a change to
//   that file. On the server a run holds the file's own name, in whatever folder, from its first look at the file
//   until its commit, and a run that writes a file for each employee holds every file at once; on a SQLite file
//   the run's write lock does both. A run that meets another waits for it in a window that says so, or stops
//   before it writes anything and says why.
// - Before a run reads or writes a file, it puts in place a copy of it that a committed run left waiting, under
//   whatever name that run reached the folder by, and takes it off that run's list in its own transaction; or it
//   stops before it writes anything and says why.
// - Whoever puts a run's listed files in place, or takes them off its list, holds that list until its transaction
//   ends: on the server by a lock of the run's, on SQLite by the write lock.
// - A listed copy is known by its size and a digest of its bytes, which neither a disk mounted anew nor another
//   name of its folder changes. A copy that cannot be found stays listed, and every start says which file of
//   which payment it is and what to do, until it turns up or that period's payments are cleared.
// - Once the commit is made, whatever fails ends in the message that the payment is registered and which files
//   wait, and the next start puts them in place. A start puts in place every list it can, whatever one meets.
// - Whether a commit whose answer was lost was made is asked of the run's receipt, which only that commit writes
//   and no other program takes away. A program that could not find out remembers the run in its own folder, and
//   its next start says so when it was made.
#pragma once

#include <map>
#include <set>

#include "common/platform/session.h"
#include "common/tables.h"

namespace qvbc {

// What committed runs left waiting, as a run that is about to write files finds it.
class WaitingFiles {
public:
    explicit WaitingFiles(Session& session);

    // Before a run reads or writes that file, a full name: holds the file against other programs' runs until this
    // run's transaction ends, and puts in place a copy of it that a committed run left waiting. A Failure when
    // either cannot be had, which stops the run before it writes.
    void settle(const std::string& target);
    // Before the first file of a run that writes a file for each employee: holds every file at once.
    void holdEveryFile();
    // In the run's transaction, before its commit: takes what settle() put in place off the lists that named it,
    // and makes those renames last.
    void takeSettledOffTheirLists();

private:
    struct Listed {
        std::string target;
        std::string run;
        std::string identity;
    };
    // By the file's own name in capitals, as a share reached under two names still names it.
    using ByName = std::multimap<std::string, Listed, std::less<>>;

    // The list of a run that this one holds, as this run leaves it.
    struct Held {
        std::map<std::string, std::map<std::string, std::string>> files;  // identities by target, by folder
        std::set<std::string> renamedIn;                                  // folders
        bool changed = false;
    };

    void hold(const std::string& target);
    ByName read();
    Held& holdListOf(const std::string& run, const std::string& target);
    // Puts the listed copy in place as that target, and takes it off its run's list once it is there. Nothing when
    // another program has taken it off meanwhile.
    std::optional<LeftOver> placeAs(const std::string& target, const Listed& listed);

    Session& session_;
    bool holdsEveryFile_ = false;
    std::set<std::string> heldNames_;
    std::optional<ByName> listed_;      // read since the last file that this run began to hold
    std::map<std::string, Held> held_;  // by run
};

class Placing {
public:
    // Lists the staged files, which have passed checkIntact(), and enters the run's receipt, in the transaction
    // that is to commit the run. A Failure, before anything is committed, for a folder whose name is too long
    // for the list.
    Placing(Session& session, const std::vector<std::unique_ptr<StagedFile>>& staged);

    // After a commit that failed: whether it was made all the same, as when the server made it and its answer was
    // lost on the way. Once the outcome cannot be known, the copies stay beside their places for the next start of
    // the program, which says whether it was made, and the Failure tells the clerk so.
    bool committedAfterAll();

    // Once the run is committed: puts every file in place, makes that last, and takes the list away. Whatever
    // stops it, the files left stay listed, and the one Failure that it throws says that the payment is
    // registered, how many files wait, the first of them and why, and that the next start puts them in place.
    void finish();

private:
    void rememberUnknownOutcome();

    Session& session_;
    std::string run_;
    const std::vector<std::unique_ptr<StagedFile>>& staged_;
    std::map<std::string, std::size_t> listedLength_;  // in characters, by folder, as the list was entered
};

// Once the commit of a payment is made, whatever `work` meets (the line to the database lost, a letter that cannot
// be printed) is told as a registered payment, which the clerk must not make again.
void afterTheCommit(const std::function<void()>& work);

// At the start of the program, before its first window: puts in place what committed runs left listed, waiting in
// a window for another program that is doing so, and says whether the payments whose commit this program could
// not confirm were made. Answers what the clerk is told, nothing when there is nothing to tell.
std::optional<std::string> finishWaitingFiles(Session& session);

// With a period's payments, which the clerk clears from the ledger: takes the files of its runs that still wait
// off the list, in the transaction that clears them. Answers how many were.
std::size_t forgetWaitingFiles(Session& session, const PayrollKey& period);

}  // namespace qvbc
