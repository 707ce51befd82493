// What the runtime asks of the operating system. Another system needs another system_*.cpp, and nothing else.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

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

// Creates the file, which must not exist, and returns once its bytes are on disk.
std::error_code writeNewFile(const std::filesystem::path& path, std::string_view bytes);
// Makes a rename in the folder last.
void syncFolder(const std::filesystem::path& folder);
bool isWritable(const std::filesystem::path& path);
bool hasDriveLetters();

std::filesystem::path programFolder();
Moment localTime();

}  // namespace qvbc::host
