// The shell's settings: the file QVBC.INI of its home folder.
#pragma once

#include <filesystem>

#include "common/ini_file.h"
#include "suite/installation.h"

namespace qvbc::host::shell {

inline constexpr auto settingsName = "QVBC.INI";

struct Settings {
    std::filesystem::path file;
    IniFile ini;
    Installation installation;
};

// The database that the setting Database names: "odbc:" and a connection string, or a SQLite file named as a clerk
// names a file, from the home folder.
std::string databaseOf(const std::filesystem::path& home, const std::string& setting);

// A file that cannot be read, or that names no existing database, is a Failure.
Settings readSettings(const std::filesystem::path& home);

// Sets the globals that the sections [GLO] and [PWF] name. An unknown name or an unfit value is a Failure.
void setGlobals(Runtime& runtime, const Settings& settings);

}  // namespace qvbc::host::shell
