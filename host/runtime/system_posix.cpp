#include <dlfcn.h>
#include <fcntl.h>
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

std::error_code writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return lastError();
        if (written > 0) bytes.remove_prefix(written);
    }
    return ::fsync(file) == 0 ? std::error_code() : lastError();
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

std::error_code writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return lastError();
    const std::error_code error = writeAll(file, bytes);
    return ::close(file) != 0 && !error ? lastError() : error;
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
