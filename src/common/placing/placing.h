// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time.
//
// How it keeps its part of the promises of all_or_nothing.h:
// - The ledger, the list of the run's files and the run's receipt are committed together, the receipt naming every
//   payroll and period that the run's ledger rows are of. Every copy, the folder's entry that names it, and the
//   run's mark in that folder (marks.h), made before the first copy and whole once every copy is on disk, are on
//   disk before that commit; so a mark that is not whole, once its program has let go of it, is of a run that was
//   never committed, and any program takes it away with its copies.
// - A file that the run adds its lines to is put in place only over the file that the run read, or over none where
//   it found none: just before the commit, once its marks are whole, the run checks that it still is, and stops
//   with nothing registered where another program wrote it meanwhile; the list records that file, and its renames
//   after the commit look again (StagedFile::publish()). A run holds the folder of such a file from its reading
//   until its commit ends (Files::holdFolder()), so that another program of this machine that adds to a file there
//   waits for it; where it cannot take its list at once after the commit, it lets go of them sooner, before it
//   waits for its list (locks.h).
// - Whoever puts a run's listed files in place, or takes them off its list, holds that list until its transaction
//   ends (locks.h).
// - Once the commit is made, whatever fails ends in the message that the payment is registered and which files
//   wait, and the next start puts them in place; but a run whose period was cleared before it came to put its
//   files in place says so, and that the payment is no longer registered.
// - Whether a commit whose answer was lost was made is asked of the run's receipt, which only that commit writes.
//   It goes when the run itself has put its files in place, when the program that could not confirm the commit
//   has asked of it, or with the period's payments when they are cleared; never while that program may still ask.
// - The run's marks go with a run that is not committed; with one that is, from each folder once its files are in
//   place there. The run stops before its commit where another company's copy of one of its files has come to
//   wait beside it since it first looked (lookAgain()).
#pragma once

#include <map>
#include <set>

#include "common/placing/waiting_files.h"
#include "common/platform/session.h"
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

    // Before anything is written of a file, a full name: a Failure where the list could not name it as it is.
    void refuseWhatTheListCannotKeep(const std::string& target);
    // Before the run's first copy in the folder of `target`, a full name: makes and holds the run's mark there,
    // once it has taken away those that the company's runs that were never committed left there (marks.h). A
    // Failure that names the file where the mark cannot be made.
    void markTheFolderOf(const std::string& target);
    // Once every copy is made, before the folders are made to last, which makes the marks' names last too: looks
    // again at the folders' marks, and stops the run where another company's run has since left a copy of one of
    // its files there (waiting_files.h). A Failure, before anything is committed, for that, or for a name that the
    // list cannot keep.
    void lookAgain();
    // Once every copy is on disk, just before the copies are checked and the run committed: writes each mark's
    // whole text, which names the copies of its folder, and makes it last, so that the mark tells that the run may
    // be committed.
    void aboutToCommit();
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
    // registered, how many files wait, the first of them and why, and that the next start puts them in place; or,
    // where they are in place but their disk did not confirm it, or some went over a file that changed in the
    // meantime, says so. `letGoOfTheFolders` lets go of the run's holds of its folders, where it must wait for its
    // list (locks.h).
    void finish(const std::function<void()>& letGoOfTheFolders);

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
    std::vector<QVBCPEN> rows_;   // the list, as it is to be entered
    bool byPeriods_ = false;      // the receipt has rows of its periods
    std::string heading_;         // of every mark of the run
    std::string lookedAt_;        // the last folder whose name was found fit for the list
    std::vector<Emptied> marks_;  // by folder as this run reaches it
    struct Held {
        std::unique_ptr<Files::HeldMark> mark;
        std::string first;  // the first of its files, which a trouble of the mark is told by
    };
    std::map<std::string, Held> held_;                 // by folder as this run reaches it
    std::map<std::string, std::string> texts_;         // each mark's whole text, by folder
    std::map<std::string, std::size_t> listedLength_;  // in characters, by folder, as the list was entered
    bool committed_ = false;
    bool mayBeCommitted_ = false;
};

// Once the commit of a payment is made, whatever `work` meets (the line to the database lost, a letter that cannot
// be printed) is told as a registered payment, which the clerk must not make again.
void afterTheCommit(const std::function<void()>& work);

}  // namespace qvbc
