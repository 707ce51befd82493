/*
 * Answers the runtime's requests to the system with POSIX calls, and with Linux ones where those
 * can do more. HeldFile and LockedFile work on an open handle, so what they tell or write concerns
 * the file first opened, even if its name later leads elsewhere. Failed file calls come back as an
 * empty result or an error code, while a library that cannot be loaded throws a Failure. New files
 * go through create() and then makeLasting(): both compare one count with syncedOneByOne, so that
 * what the first left unsynced the second puts on disk.
 */
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>

#include "common/failure.h"
#include "common/text.h"
#include "runtime/system.h"

namespace qvbc::host {
namespace {

// Reads errno, so it has to run straight after the call that failed, before a close or another
// call can overwrite it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Up to this many files of a folder are synced each on its own, which spares the rest of the disk; beyond them the
// whole disk is synced once.
#if defined(__linux__)
constexpr std::size_t syncedOneByOne = 4;
#else
// No count can pass this limit, so create() syncs each file itself and makeLasting() has only the
// folder's entries left to sync, where the folder could be opened.
constexpr std::size_t syncedOneByOne = SIZE_MAX;
#endif

// One write may take only part of the bytes: if 6 of 10 are taken, the next turn offers the last
// 4. An interrupted call took nothing and is repeated.
std::error_code writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return lastError();
        if (written > 0) bytes.remove_prefix(written);
    }
    return {};
}

// The whole disk that holds the handle's file or folder; where the system cannot sync one disk, every disk.
std::error_code syncDiskOf(int handle) {
#if defined(__linux__)
    return ::syncfs(handle) == 0 ? std::error_code() : lastError();
#else
    (void)handle;
    ::sync();
    // sync() returns no result, so there is no error to pass on here.
    return {};
#endif
}

// A handle on the disk of a folder that the clerk may write but not read: that of the nearest folder above it on
// the same disk that he may read, or else of a file without a name, made in it and gone when closed.
int diskHandleOf(const std::filesystem::path& folder) {
    struct stat its {};
    if (::stat(folder.c_str(), &its) != 0) return -1;
    // For /srv/pay/out it tries /srv/pay, then /srv, then the root. A relative name of one part
    // has an empty parent, and the loop is skipped.
    for (std::filesystem::path above = folder.parent_path(); !above.empty(); above = above.parent_path()) {
        struct stat facts {};
        // A parent with another device number lies beyond a mount point, and syncing its disk
        // would not reach this folder.
        if (::stat(above.c_str(), &facts) != 0 || facts.st_dev != its.st_dev) break;
        const int handle = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle >= 0) return handle;
        // The root is its own parent, so without this test the loop would never end there.
        if (above == above.parent_path()) break;
    }
#if defined(O_TMPFILE)
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    return -1;
#endif
}

}  // namespace

// A full path keeps the loader from searching for the library anywhere else.
Library::Library(const std::filesystem::path& path)
    : handle_(dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    // RTLD_NOW binds every function at once, so a library with an unresolved one fails here and
    // not at some later call.
    if (handle_ == nullptr) throw Failure(cat("No se puede cargar ", dlerror()));
    const auto entry = reinterpret_cast<decltype(&qvbc_exports)>(dlsym(handle_, "qvbc_exports"));
    const ExportTable* table = entry != nullptr ? entry() : nullptr;
    // The version is compared before the list and its count are used, as a table of another
    // version may be laid out differently.
    if (table == nullptr || table->version != ExportTable::currentVersion) {
        // The destructor does not run for an object whose constructor throws, so the handle has to
        // be closed here.
        dlclose(handle_);
        throw Failure(cat(path.string(), " no es un módulo de esta versión del programa."));
    }
    exports_.assign(table->exports, table->exports + table->count);
}

Library::~Library() {
    dlclose(handle_);
}

// The handle is never closed, which keeps the returned address valid until the program ends.
// Asking again for the same library only raises the loader's count of its users.
void* residentFunction(const std::filesystem::path& library, const char* name) {
    void* handle = dlopen(std::filesystem::absolute(library).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* function = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (function == nullptr) throw Failure(cat("No se puede cargar ", dlerror()));
    return function;
}

namespace {

// Puts both parts in one number that can be compared directly: 2 s and 5 ns give 2'000'000'005.
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Shared by the lookups by name and by handle, so that the facts of one file compare equal
// whichever way they were got. The mask 07777 keeps the permission bits and drops those that tell
// the file's type.
FileFacts factsFrom(const struct stat& facts) {
    return FileFacts{.identity = {facts.st_dev, facts.st_ino},
                     .names = facts.st_nlink,
                     .regular = S_ISREG(facts.st_mode),
                     .link = S_ISLNK(facts.st_mode),
                     .size = static_cast<std::uintmax_t>(facts.st_size),
                     .permissions = static_cast<std::filesystem::perms>(facts.st_mode & 07777),
                     .modified = nanoseconds(facts.st_mtim),
                     .changed = nanoseconds(facts.st_ctim)};
}

// The two public overloads hand over a const char*, which matches this one exactly, so they end up
// here and do not call themselves or each other.
std::optional<FileFacts> factsOf(const char* path, Links links) {
    struct stat facts {};
    const int looked = links == Links::Followed ? ::stat(path, &facts) : ::lstat(path, &facts);
    if (looked != 0) return std::nullopt;
    return factsFrom(facts);
}

}  // namespace

std::optional<FileFacts> factsOf(const std::filesystem::path& path, Links links) {
    return factsOf(path.c_str(), links);
}

std::optional<FileFacts> factsOf(const std::string& path, Links links) {
    return factsOf(path.c_str(), links);
}

std::vector<std::string> namesBeginningWith(const std::filesystem::path& folder, std::string_view prefix) {
    std::vector<std::string> names;
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        // The entry's name may be overwritten by the next readdir, so the rest of it is copied at
        // once. With the prefix "run-", "run-17" gives "17", and "run-" itself gives an empty
        // string. The order is the system's, not sorted.
        if (name.starts_with(prefix)) names.emplace_back(name.substr(prefix.size()));
    }
    ::closedir(listing);
    return names;
}

// errno is read right after the open because handle_ is declared, and so initialized, before
// absent_. ENOTDIR counts as absent too: some part of the path is a file, so nothing can lie below
// it. A symbolic link fails with another error, and is therefore not absent.
HeldFile::HeldFile(const std::filesystem::path& path)
    : handle_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)),
      absent_(handle_ < 0 && (errno == ENOENT || errno == ENOTDIR)) {}

HeldFile::~HeldFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::optional<FileFacts> HeldFile::facts() const {
    struct stat facts {};
    if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &facts) != 0) return std::nullopt;
    return factsFrom(facts);
}

namespace {

std::int64_t bornOf(int handle) {
    struct statx facts {};
    // The empty name with AT_EMPTY_PATH asks about the handle itself. The call can succeed on a
    // disk that keeps no birth time, so the mask has to be checked before the field is used.
    if (::statx(handle, "", AT_EMPTY_PATH, STATX_BTIME, &facts) != 0 || (facts.stx_mask & STATX_BTIME) == 0) {
        return 0;
    }
    return static_cast<std::int64_t>(facts.stx_btime.tv_sec) * 1'000'000'000 + facts.stx_btime.tv_nsec;
}

}  // namespace

std::int64_t HeldFile::born() const {
    return handle_ < 0 ? 0 : bornOf(static_cast<int>(handle_));
}

// The size is taken once, at the start: bytes added later are not read, and a file that has become
// shorter meanwhile gives nothing. pread leaves the handle's position alone, so each call reads
// from the beginning.
std::optional<std::string> HeldFile::bytes() const {
    const std::optional<FileFacts> facts = this->facts();
    if (!facts) return std::nullopt;
    std::string bytes(facts->size, '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t got =
            ::pread(static_cast<int>(handle_), bytes.data() + read, bytes.size() - read, static_cast<off_t>(read));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        read += static_cast<std::size_t>(got);
    }
    return bytes;
}

LockedFile::LockedFile(const std::filesystem::path& path, Opening opening) {
    // Reading access is enough for Existing, since flock does not ask for a handle that can write.
    // O_EXCL makes New fail when the name is taken, while Made opens the file that is there, with
    // its text untouched.
    const int flags = opening == Opening::Existing ? O_RDONLY
                      : opening == Opening::New    ? O_RDWR | O_CREAT | O_EXCL
                                                   : O_RDWR | O_CREAT;
    handle_ = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle_ < 0) error_ = lastError();
}

// Closing the handle also lets go of the lock, if lock() took it.
LockedFile::~LockedFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

// A signal may interrupt the wait, which then starts again. EWOULDBLOCK, which only the call that
// does not wait can give, means that the lock is held elsewhere; any other error, or a file that
// was never opened, tells nothing about a holder.
LockedFile::Hold LockedFile::lock(bool waiting) {
    if (handle_ < 0) return Hold::NotKept;
    while (::flock(static_cast<int>(handle_), LOCK_EX | (waiting ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Hold::Busy : Hold::NotKept;
    }
    return Hold::Held;
}

bool LockedFile::removed() const {
    struct stat facts {};
    // The link count reaches 0 only when the last name is gone, so a file with a second hard link
    // does not count as removed.
    return handle_ >= 0 && ::fstat(static_cast<int>(handle_), &facts) == 0 && facts.st_nlink == 0;
}

std::optional<std::string> LockedFile::text() const {
    struct stat facts {};
    if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &facts) != 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(facts.st_size), '\0');
    std::size_t read = 0;
    while (read < text.size()) {
        const ssize_t got =
            ::pread(static_cast<int>(handle_), text.data() + read, text.size() - read, static_cast<off_t>(read));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        // Unlike HeldFile::bytes(), a file cut short during the read is no failure: the text is
        // trimmed to what was read. With 10 bytes expected and 6 got, 6 are returned.
        if (got == 0) break;
        read += static_cast<std::size_t>(got);
    }
    text.resize(read);
    return text;
}

std::error_code LockedFile::write(std::string_view text, bool lasting) {
    if (handle_ < 0) return error_;
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t put = ::pwrite(static_cast<int>(handle_), text.data() + written, text.size() - written,
                                     static_cast<off_t>(written));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return lastError();
        written += static_cast<std::size_t>(put);
    }
    // The new text is laid over the old one, so a shorter text needs the rest cut off: after 4
    // bytes over 10, the last 6 would remain. The cut comes before the sync, so that the new
    // length reaches the disk with the text.
    if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(text.size())) != 0) return lastError();
    if (lasting && ::fdatasync(static_cast<int>(handle_)) != 0) return lastError();
    return {};
}

std::error_code HeldFile::alsoName(const std::filesystem::path& path) const {
#if defined(__linux__)
    if (handle_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    const std::string self = cat("/proc/self/fd/", handle_);
    // The entry in /proc is a link to the open file, and AT_SYMLINK_FOLLOW makes linkat name that
    // file and not the entry. linkat fails where the new name already exists, so nothing is
    // replaced, and it cannot cross to another disk.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) return lastError();
    return {};
#else
    (void)path;
    return std::make_error_code(std::errc::operation_not_supported);
#endif
}

// Opened before the first file is written, the folder's handle hears of any trouble in writing them to disk.
FolderWrites::FolderWrites(const std::filesystem::path& folder)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderWrites::~FolderWrites() {
    if (folder_ >= 0) ::close(static_cast<int>(folder_));
    if (file_ >= 0) ::close(static_cast<int>(file_));
}

std::error_code FolderWrites::create(const std::filesystem::path& path, std::string_view bytes,
                                     std::optional<std::filesystem::perms> permissions, Made* made) {
    // O_EXCL refuses a name already in use, even by a symbolic link, so an existing file is never
    // overwritten.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return lastError();
    if (struct stat facts{}; made != nullptr && ::fstat(file, &facts) == 0) {
        *made = {factsFrom(facts).identity, bornOf(file)};
    }
    std::error_code error = writeAll(file, bytes);
    // A copy that cannot take the old file's permissions is written all the same, with the usual ones.
    if (!error && permissions) ::fchmod(file, static_cast<mode_t>(*permissions));
    // Only files written without error are counted. With a limit of 4, the fifth is not synced
    // here, and makeLasting() then syncs the whole disk.
    if (!error && ++created_ <= syncedOneByOne && ::fsync(file) != 0) error = lastError();
    // The folder's disk is reached through the first file, kept open until the end.
    if (!error && folder_ < 0 && file_ < 0) {
        // The copy of the handle outlives the close below, and the destructor closes it.
        file_ = ::fcntl(file, F_DUPFD_CLOEXEC, 0);
        if (file_ < 0) error = lastError();
    }
    // close can be the first to report a failed write, but an earlier error is kept in preference
    // to its own.
    return ::close(file) != 0 && !error ? lastError() : error;
}

std::error_code FolderWrites::makeLasting() {
    if (created_ == 0) return {};
    // A folder that may be written but not read cannot be opened to be synced, but its disk can.
    if (folder_ < 0) return syncDiskOf(static_cast<int>(file_));
    // Each of a few files is on disk already, but not yet the folder's entry that names it.
    if (created_ <= syncedOneByOne) {
        return ::fsync(static_cast<int>(folder_)) == 0 ? std::error_code() : lastError();
    }
    return syncDiskOf(static_cast<int>(folder_));
}

std::error_code syncFolder(const std::filesystem::path& folder) {
    int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::error_code error;
    if (handle >= 0) {
        if (::fsync(handle) != 0) error = lastError();
    } else if ((handle = diskHandleOf(folder)) >= 0) {
        error = syncDiskOf(handle);
    } else {
        error = lastError();
    }
    if (handle >= 0) ::close(handle);
    return error;
}

// Asks without opening or changing anything; a path that leads nowhere gives false.
bool isWritable(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool hasDriveLetters() {
    return false;
}

std::string machineIdentity() {
    // The first file with a first line that is not empty decides. Failing both, the host name
    // stands in, and the array's last byte stays zero so that a cut name still ends.
    for (const char* kept : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (std::ifstream file(kept); file) {
            std::string identity;
            if (std::getline(file, identity) && !identity.empty()) return identity;
        }
    }
    std::array<char, 256> name{};
    return ::gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string("?");
}

std::filesystem::path programFolder() {
    // The link leads to the running program itself, so the folder does not depend on the current
    // one or on how the program was called.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Moment localTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const long seconds = (local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec;
    // Time counts hundredths of a second: 13:05:09 is 47109 s, and with 987'654'321 ns it gives
    // 4710900 + 98 = 4710998.
    return {Date::of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(Date()),
            Time{seconds * 100 + now.tv_nsec / 10'000'000}};
}

}  // namespace qvbc::host
