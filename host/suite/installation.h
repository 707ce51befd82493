// Puts a runtime's parts together the way both shells use them.
#pragma once

#include "runtime/runtime.h"

namespace qvbc::host {

struct Installation {
    std::string database;  // a SQLite file, or "odbc:" and a connection string
    std::string home;      // folder of the INI files, the run log and the drive letters
    std::string module;    // the module's library; blank for the one that was built beside this program
};

// Opens the database, and gives one without tables the schema. One that cannot be used is a Failure. A SQLite
// file that another program holds is left to the machine's `beforeInit`, which waits for it in a window.
Machine assemble(const Installation& installation);

}  // namespace qvbc::host
