// A file that a run is about to read or write, against what committed runs left waiting.
//
// How it keeps its part of the promises of all_or_nothing.h:
// - While a run holds what it read of a file, or is about to list it, no other program's run on the company
//   commits a change to that file: from its beginning to its commit a run holds the company's files (locks.h), and
//   a run that meets another waits for it in a window that says so, or stops before it writes anything and says
//   why.
// - Before a run reads or writes a file, it puts in place a copy of it that a committed run of the company left
//   waiting, in that folder under whatever name that run reached it by, and takes it off that run's list in its
//   own transaction; or it stops before it writes anything and says why. How a listed copy is known is said in
//   waiting_list.h.
// - It never clears away, replaces or puts in place a copy but one that the company's list names, one of a run of
//   the company that was never committed, or one of a run of any company that is gone and was never committed, as
//   its mark tells (marks.h). Where a mark of another company's names that file and that run's copy lies beside
//   it, the run stops before it writes: as it comes to the file, and again once its own marks and copies are made,
//   just before its commit; and a run that adds its lines to a file puts its own in place only over the file that
//   it read (StagedFile::checkIntact()), so that of two companies' runs into one file at once, none takes the
//   other's lines away.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "common/placing/marks.h"
#include "common/placing/waiting_list.h"
#include "common/platform/session.h"

namespace qvbc {

// What committed runs left waiting, as a run that is about to write files finds it.
class WaitingFiles {
public:
    // `codes` are the company's code, and those that it had before (company.h).
    WaitingFiles(Session& session, std::vector<std::string> codes);

    // Before a run reads or writes that file, a full name, in its transaction that holds the company's files: puts
    // in place a copy of it that a committed run left waiting. A Failure when it cannot, or when another company's
    // copy of it waits, which stops the run before it writes.
    void putWaitingCopyInPlace(const std::string& target);
    // In the run's transaction, before its commit: takes what was put in place off the lists that named it, makes
    // those renames last, and takes the marks of those lists' runs from the folders that hold none of their files
    // any longer.
    void takePlacedOffTheirLists();

    [[nodiscard]] const std::string& company() const { return codes_.front(); }
    // Whether the mark is one that this company's programs left: under any of its codes, or of a run that its list
    // names.
    [[nodiscard]] bool isThisCompanys(const Mark& mark);
    // Takes away the marks that the company's runs that were never committed left in the folder, with their copies;
    // but not a whole one under the code that the company has now that another database made, as a copy of it that
    // keeps its code may: that run may have been committed there.
    void clearWhatUncommittedRunsLeft(const std::string& folder);
    // Once the run's own marks and copies are made: stops the run before its commit where another company's run
    // has since left a copy of one of these files of the folder, by their names without the folder's.
    // The names of files of a folder without the folder's, worked out only where they are needed: a run that
    // writes a file for each employee names thousands.
    using Names = std::function<std::vector<std::string>()>;
    void lookAgainForAnotherCompanysCopies(const std::string& folder, const Names& files);
    // Whether the run has a list, as this run found the lists at its first file: no other run of the company
    // lists any more meanwhile.
    [[nodiscard]] bool isListedRun(std::string_view run);
    // The names of the marks in the folder, as this run first found them, less those of runs that are gone and were
    // never committed, which it took away, and as it has changed them since.
    const std::vector<std::string>& marksLeftIn(const std::string& folder);
    void unmark(const std::string& folder, const std::string& name);

private:
    struct Listed {
        std::string target;
        std::string run;
        std::string identity;
        std::string recorded;
        std::string folder;  // as the list has it
    };
    // By the file's own name in capitals, as a share reached under two names still names it, and a server's
    // folders may not tell letter case apart.
    using ByName = std::multimap<std::string, Listed, std::less<>>;

    // The list of a run that this one holds, as this run leaves it.
    struct Held {
        std::map<std::string, std::map<std::string, ListedFile>> files;  // by target, by folder listed
        std::map<std::string, std::string>
            placedIn;  // the first file put in place, by folder as this run reaches it
        bool changed = false;
    };

    void readTheLists();
    // Takes the list of a run whose copy it meets within this run's own transaction, which holds the company's
    // files already, and reads it as it stands.
    Held& lockTheListOf(const std::string& run, const std::string& target);
    // The name of the mark in the folder, as this program reaches it, by which it is the listed copy's folder.
    std::optional<std::string> markOf(const std::string& folder, const Listed& listed);
    // Puts the listed copy in place as that target, and takes it off its run's list once it is there, with the
    // folder's mark once no copy of the run waits there. Nothing when another program has taken it off meanwhile.
    std::optional<LeftOver> placeAs(const std::string& target, const Listed& listed, const std::string& mark);
    // Stops the run before it writes, when another company's copy of one of the files may wait beside it: by
    // what the disk holds, where one of those marks of the folder may name it and its run is not gone uncommitted.
    void stopForAnotherCompanysCopy(const std::string& folder, const std::vector<std::string>& marks,
                                    const Names& files);
    // Takes away the copies in the folder of a run that was never committed: those that its mark names, or, where
    // it names none yet, every one of the run's.
    void clearCopies(const std::string& folder, const std::string& run, const std::optional<std::string>& text);
    // Takes away the mark, and its run's copies in the folder, where no program holds it and it is not whole; or,
    // whole, where none of the copies that it names lies beside its file any longer. Whether it went, and if not,
    // why.
    Files::LetGo clearIfGone(const std::string& folder, const std::string& name, const Mark& mark);

    // Whether the code is one of the company's.
    [[nodiscard]] bool isOwnCode(std::string_view code) const;

    Session& session_;
    std::vector<std::string> codes_;
    std::optional<ByName> listedCopies_;  // read at the first file, and left as it is read: no run lists any more
    std::set<std::string, std::less<>> listedRuns_;  // those that had a list then
    std::map<std::string, Held> heldLists_;          // by run
    std::vector<Emptied> emptied_;
    std::map<std::string, std::vector<std::string>> marks_;  // by folder as this run reaches it
};

}  // namespace qvbc
