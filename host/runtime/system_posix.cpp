#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "common/failure.h"
#include "common/text.h"
#include "runtime/system.h"

namespace qvbc::host {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Up to this many files of a folder are synced each on its own, which spares the rest of the disk; beyond them the
// whole disk is synced once.
#if defined(__linux__)
constexpr std::size_t syncedOneByOne = 4;
#else
constexpr std::size_t syncedOneByOne = SIZE_MAX;
#endif

std::error_code writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return lastError();
        if (written > 0) bytes.remove_prefix(written);
    }
    return {};
}

}  // namespace

// A full path keeps the loader from searching for the library anywhere else.
Library::Library(const std::filesystem::path& path)
    : handle_(dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw Failure(cat("No se puede cargar ", dlerror()));
    const auto entry = reinterpret_cast<decltype(&qvbc_exports)>(dlsym(handle_, "qvbc_exports"));
    const ExportTable* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->version != ExportTable::currentVersion) {
        dlclose(handle_);
        throw Failure(cat(path.string(), " no es un módulo de esta versión del programa."));
    }
    exports_.assign(table->exports, table->exports + table->count);
}

Library::~Library() {
    dlclose(handle_);
}

void* residentFunction(const std::filesystem::path& library, const char* name) {
    void* handle = dlopen(std::filesystem::absolute(library).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* function = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (function == nullptr) throw Failure(cat("No se puede cargar ", dlerror()));
    return function;
}

std::optional<FileFacts> factsOf(const std::filesystem::path& path, Links links) {
    struct stat facts {};
    const int looked = links == Links::Followed ? ::stat(path.c_str(), &facts) : ::lstat(path.c_str(), &facts);
    if (looked != 0) return std::nullopt;
    return FileFacts{.identity = {facts.st_dev, facts.st_ino},
                     .names = facts.st_nlink,
                     .regular = S_ISREG(facts.st_mode),
                     .link = S_ISLNK(facts.st_mode),
                     .size = static_cast<std::uintmax_t>(facts.st_size),
                     .permissions = static_cast<std::filesystem::perms>(facts.st_mode & 07777)};
}

// Opened before the first file is written, the folder's handle hears of any trouble in writing them to disk.
FolderWrites::FolderWrites(const std::filesystem::path& folder)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderWrites::~FolderWrites() {
    if (folder_ >= 0) ::close(static_cast<int>(folder_));
}

std::error_code FolderWrites::create(const std::filesystem::path& path, std::string_view bytes,
                                     std::optional<std::filesystem::perms> permissions) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return lastError();
    std::error_code error = writeAll(file, bytes);
    // A copy that cannot take the old file's permissions is written all the same, with the usual ones.
    if (!error && permissions) ::fchmod(file, static_cast<mode_t>(*permissions));
    if (!error && ++created_ <= syncedOneByOne && ::fsync(file) != 0) error = lastError();
    return ::close(file) != 0 && !error ? lastError() : error;
}

std::error_code FolderWrites::makeLasting() {
    if (created_ <= syncedOneByOne) {
        // Each of a few files is on disk already, but not yet the folder's entry that names it. A folder that may
        // be written but not read cannot be synced.
        if (created_ == 0 || folder_ < 0) return {};
        return ::fsync(static_cast<int>(folder_)) == 0 ? std::error_code() : lastError();
    }
#if defined(__linux__)
    if (folder_ < 0) return std::make_error_code(std::errc::no_such_file_or_directory);
    return ::syncfs(static_cast<int>(folder_)) == 0 ? std::error_code() : lastError();
#else
    return {};
#endif
}

void syncFolder(const std::filesystem::path& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

bool isWritable(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool hasDriveLetters() {
    return false;
}

std::filesystem::path programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Moment localTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const long seconds = (local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec;
    return {Date::of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(Date()),
            Time{seconds * 100 + now.tv_nsec / 10'000'000}};
}

}  // namespace qvbc::host
