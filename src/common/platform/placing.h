// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time.
//
// What it promises, and how each promise is kept:
// - The ledger, the list of the run's files and the run's receipt are committed together. Every copy, and the
//   folder's entry that names it, is on disk before that commit.
// - Whoever puts a run's listed files in place, or takes them off its list, holds that list until its transaction
//   ends: on the server by a lock of the run's, on SQLite by the write lock.
// - Once the commit is made, whatever fails ends in the message that the payment is registered and which files
//   wait, and the next start puts them in place.
// - Whether a commit whose answer was lost was made is asked of the run's receipt, which only that commit writes
//   and no other program takes away.
#pragma once

#include <map>

#include "common/platform/session.h"
#include "common/tables.h"

namespace qvbc {

class Placing {
public:
    // Lists the staged files, which have passed checkIntact(), and enters the run's receipt, in the transaction
    // that is to commit the run. A Failure, before anything is committed, for a folder whose name is too long
    // for the list.
    Placing(Session& session, std::string run, const std::vector<std::unique_ptr<StagedFile>>& staged);

    // After a commit that failed: whether it was made all the same, as when the server made it and its answer was
    // lost on the way. Once the outcome cannot be known, the copies stay beside their places for the next start of
    // the program, which says whether it was made, and the Failure tells the clerk so.
    bool committedAfterAll();

    // Once the run is committed: puts every file in place, makes that last, and takes the list away. Whatever
    // stops it, the files left stay listed, and the one Failure that it throws says that the payment is
    // registered, how many files wait, the first of them and why, and that the next start puts them in place.
    void finish();

private:
    // The rows that list the files, one for each folder. A Failure for a name that the list cannot keep as it is.
    [[nodiscard]] std::vector<QVBCPEN> listOf(const std::vector<std::unique_ptr<StagedFile>>& staged) const;
    void rememberUnknownOutcome();

    Session& session_;
    std::string run_;
    const std::vector<std::unique_ptr<StagedFile>>& staged_;
    std::map<std::string, std::size_t> listedLength_;  // in characters, by folder, as the list was entered
};

// Once the commit of a payment is made, whatever `work` meets (the line to the database lost, a letter that cannot
// be printed) is told as a registered payment, which the clerk must not make again.
void afterTheCommit(const std::function<void()>& work);

}  // namespace qvbc
