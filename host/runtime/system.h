// What the runtime asks of the operating system. Another system needs another system_*.cpp, and nothing else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/date.h"
#include "common/platform/module.h"

namespace qvbc::host {

// A shared library, loaded from exactly that path.
class Library {
public:
    // Throws a Failure when it cannot be loaded or offers no export table of this version.
    explicit Library(const std::filesystem::path& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    [[nodiscard]] const std::vector<Export>& exports() const { return exports_; }

private:
    void* handle_;
    std::vector<Export> exports_;
};

// The function of that name in a library that then stays loaded. Throws a Failure when there is none.
void* residentFunction(const std::filesystem::path& library, const char* name);

// Which file a name leads to, links followed: two names of one file lead to the same.
struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t number = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What one look at a name tells.
struct FileFacts {
    FileIdentity identity;
    std::uintmax_t names = 1;  // the hard links that lead to it
    bool regular = false;
    bool link = false;  // a symbolic one, told only when links are not followed
    std::uintmax_t size = 0;
    std::filesystem::perms permissions = std::filesystem::perms::none;
    // When its bytes, and when its facts, last changed, in nanoseconds: a file rewritten where it lies keeps its
    // number and may keep its size.
    std::int64_t modified = 0;
    std::int64_t changed = 0;
};

enum class Links { Followed, Told };

// Nothing when the name leads to no file.
std::optional<FileFacts> factsOf(const std::filesystem::path& path, Links links = Links::Followed);
// The same for a name kept as text, with no path made of it: a run looks at each of thousands of files.
std::optional<FileFacts> factsOf(const std::string& path, Links links = Links::Followed);

// The names in the folder that begin with `prefix`, without it; none where the folder cannot be read. One look at
// each entry, with no copy of the names that do not begin so: a run's folder may hold thousands of files.
std::vector<std::string> namesBeginningWith(const std::filesystem::path& folder, std::string_view prefix);

// A file held open for reading: it stays that file, whatever becomes of its name meanwhile.
class HeldFile {
public:
    // A name that is a symbolic link is not followed; nor is one that leads nowhere, whose facts are nothing.
    explicit HeldFile(const std::filesystem::path& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    [[nodiscard]] std::optional<FileFacts> facts() const;
    // When it was made, in nanoseconds, which neither a rename nor a write changes, and which a file made later
    // under the same number on its disk does not share; 0 where the system does not tell.
    [[nodiscard]] std::int64_t born() const;
    // Whether it could not be opened because no file lies under that name.
    [[nodiscard]] bool absent() const { return absent_; }
    // Nothing when it cannot be read whole.
    [[nodiscard]] std::optional<std::string> bytes() const;
    // Gives this very file that other name too, made where no file lies, whatever becomes of the name that it was
    // opened by; the system's error where it cannot, as where the system gives no way to name an open file.
    [[nodiscard]] std::error_code alsoName(const std::filesystem::path& path) const;

private:
    std::intptr_t handle_;
    bool absent_ = false;
};

// A file held open with the system's lock on it, which the system lets go of when the program ends, however it
// ends: by it a program tells whether the one that made the file is still going. Its lock is taken only by lock().
class LockedFile {
public:
    enum class Opening {
        Existing,  // to read it, and take its lock
        New,       // made, where no file of that name lies, to be written
        Made,      // made if it is not there, to take its lock
    };
    enum class Hold {
        Held,
        Busy,     // another program holds it
        NotKept,  // its disk keeps no such locks, as some shares do not: nothing tells
    };
    LockedFile(const std::filesystem::path& path, Opening opening);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // The system's error when it could not be opened.
    [[nodiscard]] std::error_code error() const { return error_; }
    // Waits for another program that holds it, or takes it at once or not at all.
    Hold lock(bool waiting);
    // Whether its name was taken away since it was opened, as by a program that cleared it away meanwhile.
    [[nodiscard]] bool removed() const;
    // Nothing where it cannot be read.
    [[nodiscard]] std::optional<std::string> text() const;
    // Writes the whole text in place of what it held; `lasting`, returns once it is on disk.
    std::error_code write(std::string_view text, bool lasting);

private:
    std::intptr_t handle_;
    std::error_code error_;
};

// New files of one folder that reach the disk together. A few are synced one by one, as they are written; many,
// as a run that writes a file for each employee makes, at once with the whole disk where the system can, and not
// with a call for each. A folder that the clerk may write but not read cannot be synced: the whole disk that holds
// it is, through one of its new files.
class FolderWrites {
public:
    explicit FolderWrites(const std::filesystem::path& folder);
    ~FolderWrites();
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    // Which file a new one is: its identity, and when it was made (HeldFile::born()).
    struct Made {
        FileIdentity identity;
        std::int64_t born = 0;
    };
    // Creates the file in the folder, which must not exist there; `made`, where given, learns which file it is.
    std::error_code create(const std::filesystem::path& path, std::string_view bytes,
                           std::optional<std::filesystem::perms> permissions, Made* made = nullptr);
    // Returns once the bytes of every file that it created, and the folder's entries that name them, are on disk.
    std::error_code makeLasting();

private:
    std::intptr_t folder_;     // the system's handle of it
    std::intptr_t file_ = -1;  // of its first new file, where the folder has none
    std::size_t created_ = 0;
};

// Makes a rename in the folder last, whether or not the clerk may read the folder; the system's error when the disk
// could not say that it did.
std::error_code syncFolder(const std::filesystem::path& folder);
bool isWritable(const std::filesystem::path& path);
bool hasDriveLetters();

std::filesystem::path programFolder();
// What tells this machine from every other, for as long as its system is installed.
std::string machineIdentity();
Moment localTime();

}  // namespace qvbc::host
