// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time.
//
// What it promises, and how each promise is kept:
// - The ledger, the list of the run's files and the run's receipt are committed together, the receipt naming every
//   payroll and period that the run's ledger rows are of. Every copy, the folder's entry that names it, and the
//   name of the run's mark in that folder (marks.h) are on disk before that commit; the mark's text may be cut
//   short by a crash, and is then taken for one that names every file.
// - Whoever puts a run's listed files in place, or takes them off its list, holds that list until its transaction
//   ends (locks.h).
// - Once the commit is made, whatever fails ends in the message that the payment is registered and which files
//   wait, and the next start puts them in place; but a run whose period was cleared before it came to put its
//   files in place says so, and that the payment is no longer registered.
// - Whether a commit whose answer was lost was made is asked of the run's receipt, which only that commit writes.
//   It goes when the run itself has put its files in place, when the program that could not confirm the commit
//   has asked of it, or with the period's payments when they are cleared; never while that program may still ask.
// - The run's marks go with a run that is not committed; with one that is, from each folder once its files are in
//   place there.
#pragma once

#include <map>
#include <set>

#include "common/platform/session.h"
#include "common/platform/waiting_files.h"
#include "common/tables.h"

namespace qvbc {

class Placing {
public:
    // The placing of the run's staged files, which `waiting` has cleared the way for; `paid` are the payrolls and
    // periods of the ledger rows that the run has entered.
    Placing(Session& session, WaitingFiles& waiting, std::string run,
            const std::vector<std::unique_ptr<StagedFile>>& staged, const std::set<PaidRows>& paid);
    // Takes the run's copies and marks away, and its note, unless the run was committed or may have been.
    ~Placing();
    Placing(const Placing&) = delete;
    Placing& operator=(const Placing&) = delete;

    // Before the run's first copy: notes the run, with the folders of its files (runs_in_progress.h).
    void note(const std::set<std::string>& folders);
    // Leaves the run's mark in each folder of its files, once it has taken away those that the company's runs
    // left there and no list names. Before the folders are made to last, which makes the marks last too. A
    // Failure, before anything is committed, for a name that the list cannot keep.
    void mark();
    // Lists the staged files, which have passed checkIntact(), and enters the run's receipt, in the transaction
    // that is to commit the run; and, where the run's ledger rows are of more payrolls and periods than its
    // window's one, or of another, each of those.
    void list();
    // Commits the run's transaction. After a commit that failed, asks whether it was made all the same, as when the
    // server made it and its answer was lost on the way: when it was not, the refusal goes on; once the outcome
    // cannot be known, the copies and marks stay for the next start of the program, which says whether it was
    // made, and the Failure tells the clerk so.
    void commit(Database::Transaction& transaction);
    // Once the run is committed: puts every file in place, makes that last, and takes the list away. Whatever
    // stops it, the files left stay listed, and the one Failure that it throws says that the payment is
    // registered, how many files wait, the first of them and why, and that the next start puts them in place.
    void finish();

private:
    // Those of the run's periods, none when its receipt's own is all that it paid.
    [[nodiscard]] std::vector<QVBCPER> periodRows(const QVBCCOR& receipt) const;
    bool committedAfterAll();
    // Once another clerk has cleared the run's payment: takes its copies that still wait away, and answers what
    // the clerk is told of its files, as the disk holds them.
    std::string clearAway();
    void rememberUnknownOutcome();

    Session& session_;
    WaitingFiles& waiting_;
    std::string run_;
    const std::vector<std::unique_ptr<StagedFile>>& staged_;
    const std::set<PaidRows>& paid_;
    std::vector<QVBCPEN> rows_;                        // the list, as it is to be entered
    bool byPeriods_ = false;                           // the receipt has rows of its periods
    std::vector<Emptied> marks_;                       // by folder as this run reaches it
    std::map<std::string, std::size_t> listedLength_;  // in characters, by folder, as the list was entered
    bool noted_ = false;
    bool committed_ = false;
    bool mayBeCommitted_ = false;
};

// Once the commit of a payment is made, whatever `work` meets (the line to the database lost, a letter that cannot
// be printed) is told as a registered payment, which the clerk must not make again.
void afterTheCommit(const std::function<void()>& work);

}  // namespace qvbc
