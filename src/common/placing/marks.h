// The marks that a run leaves in each folder where its copies wait, until they are in their places.
//
// How a mark keeps its part of the promises of all_or_nothing.h:
// - It tells that one folder from every other, under whatever name it is reached: it is named by the company, the
//   run and the folder as the run's list names it, so that no two folders ever hold the same mark, and it holds
//   the names and identities of the copies that the run left in that very folder, by which a listed copy is found
//   under another name of its folder.
// - It tells another company's run, whose programs may share the folder, that the run's copy of one of the files
//   it names may be of a registered payment of that company: that run leaves it alone and stops before it writes.
//   A mark whose text is not whole, as while its run is still going, may be of any file.
// - It tells how far its run got, and whether its run is still going. It is made before the run's first copy in
//   its folder, and held by the run's program, which the system lets go of when that program ends however it
//   ends; just before the commit, once every copy is on disk, its whole text is written and made to last. So a
//   mark that no program holds and that is not whole is of a run that is gone and was never committed: any
//   program that meets it, of any company, takes it away with its run's copies in that folder. One that is whole
//   is of a run that may have been committed, and is left to its company: whoever meets it is told whose it is.
// - It goes once no copy of the run waits in its folder: whoever empties the folder takes that folder's mark away,
//   and no other, before the commit that takes those copies off the list, so that a line lost at that commit
//   leaves none behind. One that a run of the company that was never committed left goes, with the copies that
//   it names, at the company's next run into that folder; and a whole one that no program holds and beside which
//   none of its copies lies any longer, with whichever program meets it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/files.h"

namespace qvbc {

struct Mark {
    std::string company;  // its code
    std::string run;
    std::string folder;  // a digest of the folder's name as the run's list keeps it

    static Mark of(std::string company, std::string run, std::string_view listedFolder);
    // Nothing for a name of another form.
    static std::optional<Mark> named(std::string_view name);
    // The run's mark among those names of a folder that its list names so, under whatever code of its company it
    // was made: nothing where there is none.
    static std::optional<Mark> ofListedRun(const std::vector<std::string>& names, std::string_view run,
                                           std::string_view listedFolder);
    [[nodiscard]] std::string name() const;
};

// A copy that a run left in a folder: its identity, and the name of its file without the folder's.
struct MarkedCopy {
    std::string identity;
    std::string file;
};
// What a mark holds: on its first line the company, by the name that its clerks see and where its database lives,
// for the clerk of another, which is all that it holds from its making, before the run's first copy in its folder;
// then, just before the run's commit, the copies that its run left in the folder, one to a line, and an empty line,
// by which it is known to be whole.
std::string markHeading(std::string_view company, std::string_view where);
void addToMark(std::string& text, const MarkedCopy& copy);
void endMark(std::string& text);
// Whether the mark's run may have been committed: only a whole text, which is on disk before the commit, tells it.
// One whose run is gone (Files::clearIfLetGo()) and that is not whole is of a run that was never committed.
bool mayHaveCommitted(const std::optional<std::string>& text);

// Whether two names of files in one folder may be one file's: as a folder that does not tell letter case apart
// takes them. Only the disk can say whether they are.
bool sameName(std::string_view one, std::string_view other);
// Whether a mark with that text may be of a copy of that file: one that cannot be read, or is cut short, may be of
// any.
bool mayBeOf(const std::optional<std::string>& text, std::string_view file);
// Whether a mark with that text is of that very copy.
bool isOf(const std::optional<std::string>& text, const MarkedCopy& copy);
// The files whose copies the text names, as far as it can be read.
std::vector<std::string> filesIn(const std::optional<std::string>& text);
// The company as the text names it, for a clerk of another.
std::string companyIn(const std::optional<std::string>& text);
// Whether the text names the database that lives `where`, as markHeading() was given it.
bool madeIn(const std::optional<std::string>& text, std::string_view where);

// Takes the run's marks away from the folders, as the run reaches them, that no longer hold any of its copies,
// each folder by the name that the run's list gives it. One that cannot be taken away only lingers, and goes with
// the next run of its company into that folder.
struct Emptied {
    std::string folder;  // as this program reaches it
    Mark mark;
};
void unmark(Files& machine, const std::vector<Emptied>& emptied) noexcept;

}  // namespace qvbc
