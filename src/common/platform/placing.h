// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time.
//
// That list is the one account of what waits, whichever program's run left it: whoever puts one of its files in
// place takes it off the list in the same transaction, and holds the run's list meanwhile, so that no other program
// puts the same files in place or takes them for a payment left unfinished.
#pragma once

#include <map>
#include <set>

#include "common/platform/session.h"

namespace qvbc {

// One file of a run's list.
struct ListedFile {
    std::string target;  // its full name
    std::string identity;
};

// What committed runs left waiting, as a run that is about to write files finds it.
class WaitingFiles {
public:
    explicit WaitingFiles(Session& session);

    // Before a run reads or writes that file, a full name: a copy of it that a committed run left waiting is put in
    // place, and taken off that run's list. A Failure when it cannot be, which stops the run before it writes.
    void settle(const std::string& target);
    // Just before the run writes its copies beside their places: a Failure when another program's run has listed
    // one of them since, whose lines the run has not taken in. On the server it holds those folders until the
    // commit, so that no other run lists them meanwhile.
    void requireNoneListedSince(const std::vector<std::string>& targets);

private:
    struct Listed {
        std::string run;
        std::string identity;
    };
    using ByTarget = std::map<std::string, Listed, std::less<>>;

    // The list of a run that this one holds, as this run leaves it.
    struct Held {
        std::map<std::string, std::map<std::string, std::string>> files;  // identities by target, by folder
        std::set<std::string> renamedIn;                                  // folders
        bool changed = false;
    };

    ByTarget read();

    Session& session_;
    std::optional<ByTarget> listed_;    // read at the run's first file
    std::map<std::string, Held> held_;  // by run
};

class Placing {
public:
    // Lists the staged files, which have passed checkIntact(), in the transaction that is to commit the run.
    Placing(Session& session, const std::vector<std::unique_ptr<StagedFile>>& staged);

    // After a commit that failed: whether it was made all the same, as when the server made it and its answer was
    // lost on the way. Once the outcome cannot be known, the copies stay beside their places for the next start of
    // the program, and the Failure tells the clerk so.
    bool committedAfterAll();

    // Once the run is committed: puts every file in place, makes that last, and takes the list away. When a file
    // could not be put in place it stays listed, and the Failure says how many wait, the first of them and why, and
    // that the next start puts them in place.
    void finish();

private:
    Session& session_;
    std::string run_;
    const std::vector<std::unique_ptr<StagedFile>>& staged_;
    std::map<std::string, std::size_t> listedLength_;  // in characters, by folder, as the list was entered
};

// At the start of the program, before its first window: puts in place what committed runs left listed, waiting in
// a window for another program that is doing so. Answers what the clerk is told, nothing when this start put
// nothing in place and found nothing that still waits.
std::optional<std::string> finishWaitingFiles(Session& session);

}  // namespace qvbc
