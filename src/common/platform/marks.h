// The marks that a run leaves in each folder where its copies wait, until they are in their places.
//
// What a mark promises, and how it is kept:
// - It tells that one folder from every other, under whatever name it is reached: it is named by the company, the
//   run and the folder as the run's list names it, so that no two folders ever hold the same mark, and it holds
//   the names and identities of the copies that the run left in that very folder, by which a listed copy is found
//   under another name of its folder.
// - It tells another company's run, whose programs may share the folder, that a copy of one of the files it names
//   may be of this company's payment: that run leaves the copy alone and stops before it writes.
// - It goes once no copy of the run waits in its folder: whoever empties the folder takes that folder's mark away,
//   and no other, before the commit that takes those copies off the list, so that a line lost at that commit
//   leaves none behind. One that a run killed before its commit left, or any other whose run has no list, the
//   company's next run into that folder takes away.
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
    [[nodiscard]] std::string name() const;
};

// A copy that a run left in a folder: its identity, and the name of its file without the folder's.
struct MarkedCopy {
    std::string identity;
    std::string file;
};
// What a mark holds: the company as its setting names it, for the clerk of another, on its first line, and then
// the copies that its run left in the folder, one to a line.
std::string markHeading(std::string_view company);
// Adds one more copy to a mark's text.
void addToMark(std::string& text, const MarkedCopy& copy);
// Whether a mark with that text may be of a copy of that file: one that cannot be read, or is empty or cut short,
// as a crash may leave it, may be of any.
bool mayBeOf(const std::optional<std::string>& text, std::string_view file);
// Whether a mark with that text is of that very copy.
bool isOf(const std::optional<std::string>& text, const MarkedCopy& copy);
// The company as the text names it.
std::string companyIn(const std::optional<std::string>& text);

// Takes the run's marks away from the folders, as the run reaches them, that no longer hold any of its copies,
// each folder by the name that the run's list gives it.
struct Emptied {
    std::string folder;  // as this program reaches it
    Mark mark;
};
void unmark(Files& machine, const std::vector<Emptied>& emptied) noexcept;

}  // namespace qvbc
