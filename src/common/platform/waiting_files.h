// A file that a run is about to read or write, against what committed runs left waiting.
//
// What it promises, and how each promise is kept:
// - While a run holds what it read of a file, or is about to list it, no other program's run commits a change to
//   that file: from its beginning to its commit a run holds the company's files (waiting_list.h), and a run that
//   meets another waits for it in a window that says so, or stops before it writes anything and says why.
// - Before a run reads or writes a file, it puts in place a copy of it that a committed run left waiting, in that
//   folder under whatever name that run reached it by, and takes it off that run's list in its own transaction;
//   or it stops before it writes anything and says why.
// - A listed copy is taken for one of this run's files only by what it alone carries: its full name, or the mark
//   of its run in the folder that this run reaches under another name. Another folder's file that happens to hold
//   the same bytes is no reason.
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

    // Before a run reads or writes that file, a full name, in its transaction that holds the company's files: puts
    // in place a copy of it that a committed run left waiting. A Failure when it cannot, which stops the run before
    // it writes.
    void settle(const std::string& target);
    // In the run's transaction, before its commit: takes what settle() put in place off the lists that named it,
    // and makes those renames last.
    void takeSettledOffTheirLists();
    // Once the run is committed: takes the marks of those lists' runs from the folders that hold none of their
    // files any longer.
    void unmarkSettled() noexcept;
    // Whether the run has a list, as this run found them at its first file; no other run lists any more meanwhile.
    [[nodiscard]] bool listed(std::string_view run) const;

private:
    struct Listed {
        std::string target;
        std::string run;
        std::string identity;
        std::string folder;  // as the list has it
    };
    // By the file's own name in capitals, as a share reached under two names still names it, and a server's
    // folders may not tell letter case apart.
    using ByName = std::multimap<std::string, Listed, std::less<>>;

    // The list of a run that this one holds, as this run leaves it.
    struct Held {
        std::map<std::string, std::map<std::string, std::string>> files;  // identities by target, by folder listed
        std::set<std::string> renamedIn;                                  // folders, as this run reaches them
        bool changed = false;
    };

    ByName read();
    Held& holdListOf(const std::string& run, const std::string& target);
    // Puts the listed copy in place as that target, and takes it off its run's list once it is there. Nothing when
    // another program has taken it off meanwhile.
    std::optional<LeftOver> placeAs(const std::string& target, const Listed& listed);

    Session& session_;
    std::optional<ByName> listed_;  // read at the first file, and left as it is read: no run lists any more
    std::set<std::string, std::less<>> listedRuns_;             // those that had a list then
    std::map<std::string, Held> held_;                          // by run
    std::vector<std::pair<std::string, std::string>> emptied_;  // the folders as this run reaches them, and runs
};

}  // namespace qvbc
