/*
 * Reads the home folder's settings, settles which database they mean, and hands two of their
 * sections to the runtime as globals. Whatever is wrong with them is thrown as a Failure that
 * names the file.
 */
#include "shell/settings.h"

#include <fstream>

#include "runtime/local_files.h"

namespace qvbc::host::shell {

namespace fs = std::filesystem;

// A setting such as "odbc:x" is passed on as it stands; any other is a file name, completed from
// the home folder.
std::string databaseOf(const fs::path& home, const std::string& setting) {
    return setting.starts_with("odbc:") ? setting : fullNameOf(setting, home, home).string();
}

Settings readSettings(const fs::path& home) {
    const fs::path file = home / settingsName;
    std::ifstream in(file, std::ios::binary);
    // On some systems a folder can be opened as a stream, so the file's type is checked as well.
    if (!in || !fs::is_regular_file(file)) throw Failure(cat("No se puede leer ", file.string(), "."));
    const IniFile ini(file.string(), std::string(std::istreambuf_iterator<char>(in), {}));

    const std::string setting = ini.get("Shell", "Database");
    if (isBlank(setting)) throw Failure(cat(file.string(), ": falta el valor Database de la sección [Shell]."));
    const std::string database = databaseOf(home, setting);
    if (!database.starts_with("odbc:")) {
        // A mistyped name must not turn into a new, empty company.
        if (!fs::exists(database)) {
            throw Failure(cat(file.string(), ": no existe la base de datos ", database, "."));
        }
    }
    return {file, ini, {.database = database, .home = home.string(), .module = ini.get("Shell", "Module")}};
}

// Each key becomes a global with its section in front, such as GLO:NIT. The first value refused
// stops the rest.
void setGlobals(Runtime& runtime, const Settings& settings) {
    for (const char* section : {"GLO", "PWF"}) {
        for (const auto& [key, value] : settings.ini.section(section)) {
            try {
                runtime.setGlobal(cat(section, ":", key), value);
            } catch (const Failure& failure) {
                throw Failure(cat(settings.file.string(), ", [", section, "] ", key, ": ", failure.what()));
            }
        }
    }
}

}  // namespace qvbc::host::shell
