// A file that a run is about to read or write, against what committed runs left waiting.
//
// What it promises, and how each promise is kept:
// - While a run holds what it read of a file, or is about to list it, no other program's run commits a change to
//   that file. On the server a run holds the file's own name, in whatever folder, from its first look at the file
//   until its commit, and a run that writes a file for each employee holds every file at once; on a SQLite file
//   the run's write lock does both. A run that meets another waits for it in a window that says so, or stops
//   before it writes anything and says why.
// - Before a run reads or writes a file, it puts in place a copy of it that a committed run left waiting, under
//   whatever name that run reached the folder by, and takes it off that run's list in its own transaction; or it
//   stops before it writes anything and says why.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "common/platform/session.h"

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
}  // namespace qvbc
