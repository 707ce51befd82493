// The machine's files. Names are as a clerk types them: they may use \ and a drive letter.
// What cannot be done is thrown as a Failure that names the file.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvbc {

// The name of the copy that a run stages beside a file, a full name: the run's own, so that no two runs ever meet
// in one name.
std::string copyOf(std::string_view target, std::string_view run);

// What became of a copy that a committed run left beside its place.
enum class LeftOver {
    Placed,  // it was beside its place, and now is in it, over the file that it was built on or where none was
    // The file had changed since the run read it to add its lines: only those lines were added after what it
    // holds now, or made the file alone where it was gone.
    OwnLinesPlaced,
    AlreadyInPlace,  // the file in its place is that copy, renamed there, perhaps grown since, or begins with it
    Lost,      // gone, and the file in its place is still the very one that the run found: its lines are not in it
    NotFound,  // neither beside its place nor in it, and whether its lines are in the file cannot be told
    NoFolder,  // nor is its folder, as when the share that holds it is not there
};

// A finished file, safely on disk beside its place, under a name of its own (copyOf()). It is removed unless it
// gets published.
class StagedFile {
public:
    virtual ~StagedFile() = default;
    // A Failure that names it when it no longer lies there with its size, as when its folder was removed
    // meanwhile; or, for a file that the run built on what the file in its place held, when that is no longer the
    // file that the run read (Files::readToAppend()), or some file lies where the run found none.
    virtual void checkIntact() const = 0;
    // Puts it in its place, in one step, by its name: one that is its run's alone, made where no file lay, so no
    // other program's file is ever under it. If that fails, the file is kept and the Failure says where it lies.
    // The rename lasts once Files::makeLasting() has been told the folder. A file that the run added its lines to
    // goes only over the file that it was built on, or where none was; where that file changed since, as
    // Files::placeLeftOver() says. Answers which of the two it did.
    virtual LeftOver publish() = 0;
    // Leaves it beside its place whatever becomes of the run: a committed run's list may name it.
    virtual void keep() = 0;
    [[nodiscard]] virtual std::string folder() const = 0;
    // The full name of its place.
    [[nodiscard]] virtual std::string target() const = 0;
    // Which copy it is, by its size and a digest of its bytes, told apart from any other that may lie under its
    // name later, such as another run's (waiting_list.h says how a listed copy is known).
    [[nodiscard]] virtual std::string identity() const = 0;
    // What the run recorded of it for whoever puts it in place later, in a few words without a tab or a line end:
    // the file that it was built on, as the run read it or found it, whether it adds the run's own lines after
    // what that file held and from where, and which file on disk the copy is, which it stays once renamed into
    // its place and grown.
    [[nodiscard]] virtual std::string recorded() const = 0;
};

// What a run that adds its lines to a file built its copy on: the file as it read it (Files::readToAppend()), and
// where the run's own lines begin in the copy; nothing there where the run also changed what it read, as a header
// that totals every line of the file.
struct BuiltOn {
    std::string basis;
    std::optional<std::size_t> ownFrom;
};

// Files staged for one run, which reach the disk together: for a run that writes a file for each employee, at once
// and not one by one.
class Staging {
public:
    virtual ~Staging() = default;
    // As Files::stage(), but the file may reach the disk only at makeLasting(). `builtOn` is what the bytes were
    // built on, nothing for a file written anew over whatever lies there.
    virtual std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes,
                                              const std::optional<BuiltOn>& builtOn) = 0;
    // Returns once every file staged so far is safely on disk. A Failure names a file when one could not be.
    virtual void makeLasting() = 0;
};

// A text file that grows line by line. Trouble with it never stops a payment, so it throws nothing.
class LogFile {
public:
    virtual ~LogFile() = default;
    virtual void reset() = 0;
    virtual void append(std::string_view bytes) = 0;
    [[nodiscard]] virtual std::size_t size() const = 0;
    [[nodiscard]] virtual std::string name() const = 0;
};

class Files {
public:
    virtual ~Files() = default;

    // The full name on this machine. Two names of one file resolve alike.
    [[nodiscard]] virtual std::string resolve(std::string_view name) const = 0;
    // The full name of a file in the installation's own folder, beside the INI files and the run log.
    [[nodiscard]] virtual std::string inHome(std::string_view name) const = 0;
    // The names of the files in the installation's own folder that begin with `prefix`, in the order of their
    // texts.
    [[nodiscard]] virtual std::vector<std::string> namesInHome(std::string_view prefix) const = 0;
    // Removes that file of the installation's own folder, if it is there; a Failure when it cannot.
    virtual void removeFromHome(std::string_view name) = 0;

    [[nodiscard]] virtual bool exists(std::string_view name) const = 0;
    // Nothing when there is no such file.
    [[nodiscard]] virtual std::optional<std::string> read(std::string_view name) const = 0;
    // What a run read of a file to add its lines to it: its bytes, nothing where there was no file, and which file
    // that was, or that there was none, so that the run puts its own in place only over that very file.
    struct ReadToAppend {
        std::optional<std::string> bytes;
        std::string basis;
    };
    [[nodiscard]] virtual ReadToAppend readToAppend(std::string_view name) const = 0;

    // Checks that `name` can be replaced, and writes and syncs its new content beside it, under a name that no
    // other copy has. The company's database and its journals are never replaced.
    virtual std::unique_ptr<StagedFile> stage(std::string_view name, std::string_view bytes) = 0;
    // For the many files of one run at once, each copy named by the run.
    virtual std::unique_ptr<Staging> stageTogether(std::string_view run) = 0;
    // Makes the renames in the folder survive a crash: once for any number of files. A Failure, whose text is the
    // reason in the clerk's words, when the disk does not say that they will.
    virtual void makeLasting(std::string_view folder) = 0;
    // Puts in place the copy of that identity that the committed run staged for `target`, a full name, if it
    // still lies beside it, by what the run recorded of it (StagedFile::recorded(), empty where the list of an
    // older program kept nothing): over the file that it was built on, or where none was; over whatever lies
    // there for a copy that replaces the file; and where the file changed since the run read it, only the run's
    // own lines after what it holds now. A copy whose run also changed what it read is left beside it then. Where
    // the copy is gone, tells by the same record whether the file holds it. A Failure says why it could not be put
    // in place. A caller that can holds the folder (holdFolder()), so that no program of this machine adds to the
    // file meanwhile; one that adds to it all the same stops at its check before its commit, or, past it, puts its
    // own lines after these.
    virtual LeftOver placeLeftOver(const std::string& target, std::string_view run, std::string_view identity,
                                   std::string_view recorded) = 0;

    // Whether the file in the place `target`, a full name, is the copy of that identity.
    [[nodiscard]] virtual bool holdsCopy(const std::string& target, std::string_view identity) const = 0;
    // Whether the run's copy of `target`, a full name, lies beside it.
    [[nodiscard]] virtual bool copyBeside(const std::string& target, std::string_view run) const = 0;
    // Takes away every copy that the run left in the folder, as this program reaches it: only for a run that is
    // known never to be committed. A Failure when one cannot be.
    virtual void removeCopiesOf(std::string_view folder, std::string_view run) = 0;
    // Takes away the run's copy of `target`, if it is there: only for a run that is known never to be committed.
    // A Failure when it cannot.
    virtual void removeCopy(const std::string& target, std::string_view run) = 0;

    // A run's mark (marks.h), held by its program from its making: the system lets go of it when the program ends,
    // however it ends, so that any program tells by it a run that is gone.
    class HeldMark {
    public:
        virtual ~HeldMark() = default;  // lets go of it; the mark stays
        // Writes its whole text in place, and returns once that is on disk. A Failure whose text is the reason in
        // the clerk's words when it could not be.
        virtual void rewrite(std::string_view text) = 0;
    };
    // Makes the mark of that name in the folder, holding `text`, and holds it. Its name lasts with the files that
    // the folder's staging makes last; its text only once rewritten. A Failure whose text is the reason in the
    // clerk's words when it could not be made.
    virtual std::unique_ptr<HeldMark> mark(std::string_view folder, std::string_view name,
                                           std::string_view text) = 0;
    // Where no program holds the mark, the one that made it having ended: holds it meanwhile, gives `clear` what it
    // holds (nothing where that cannot be read), and takes it away if `clear` answers true. Nothing is asked while
    // a program holds it, where its disk keeps no holds that would tell, or where it is gone already.
    using ClearMark = std::function<bool(const std::optional<std::string>& text)>;
    enum class LetGo {
        Cleared,  // taken away, or by another program meanwhile
        Kept,     // `clear` answered false
        Held,     // its program is still going
        Untold,   // its disk keeps no holds, or it cannot be opened
    };
    virtual LetGo clearIfLetGo(std::string_view folder, std::string_view name, const ClearMark& clear) = 0;

    // Held by a run that adds its lines to a file of the folder, from its reading of the file until its own is in
    // place, so that another program of this machine that does the same reads it only after that.
    class FolderHold {
    public:
        virtual ~FolderHold() = default;
    };
    // Nothing while another program still holds it after `patience`. One that holds nothing where the folder is not
    // there or keeps no holds, as some shares do not: there the check before the commit stands alone
    // (StagedFile::checkIntact()).
    virtual std::unique_ptr<FolderHold> holdFolder(std::string_view folder, std::chrono::milliseconds patience) = 0;
    // A mark that cannot be taken away only lingers.
    virtual void unmark(std::string_view folder, std::string_view name) noexcept = 0;
    // The names of the marks that the folder holds; none where the folder cannot be read.
    [[nodiscard]] virtual std::vector<std::string> marksIn(std::string_view folder) const = 0;
    // What the mark holds; nothing where it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> markText(std::string_view folder,
                                                              std::string_view name) const = 0;

    // The log of that name in the installation's folder.
    virtual LogFile& log(std::string_view name) = 0;
};

// Puts staged files in their places and makes that last. What could not be put in place, or not for sure, is named
// in one Failure; the others are in place all the same.
void publish(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged);
// A file that could not be put in place, by its place among those staged, and why.
struct PlacingTrouble {
    std::size_t file;
    std::string why;
    bool inPlace = false;  // renamed into its place, but its folder's disk did not say that the rename will last
};
struct Placed {
    std::vector<PlacingTrouble> troubles;   // in their order
    std::vector<std::size_t> ownLinesOnly;  // the files that had changed since the run read them (LeftOver)
};
// The same, answering for each file that could not be put in place, or whose folder's disk did not say that its
// rename will last, why, in their order.
Placed placeAll(Files& machine, const std::vector<std::unique_ptr<StagedFile>>& staged);
// Why a file is not for sure in its place, its folder's disk having not said that its rename will last.
std::string notLasting(std::string_view target, std::string_view reason);

}  // namespace qvbc
