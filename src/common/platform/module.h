// How a library offers its procedures: one table behind one C entry point. A bank's own generator does the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvbc {

class ErrorManager;
class IniFile;
class Session;
enum class Request;

struct Call {
    // Amounts are plain decimals and dates day numbers; one that is left out counts as empty.
    std::vector<std::string> arguments = {};
    Request request = {};
    // The shell's own objects, for a module's INIT.
    ErrorManager* errors = nullptr;
    IniFile* ini = nullptr;

    [[nodiscard]] std::string argument(std::size_t index) const {
        return index < arguments.size() ? arguments[index] : std::string();
    }
};

// A window answers its Response, a function its result.
using EntryPoint = int (*)(Session& session, const Call& call);

struct Export {
    const char* name;  // "RXBC0:ACHS@F"
    EntryPoint entry;
};

struct ExportTable {
    // Changes whenever a library built before could no longer run.
    static constexpr int currentVersion = 1;

    int version = currentVersion;
    const Export* exports = nullptr;
    std::size_t count = 0;
};

}  // namespace qvbc

extern "C" [[gnu::visibility("default")]] const qvbc::ExportTable* qvbc_exports();
