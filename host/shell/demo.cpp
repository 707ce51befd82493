#include "shell/demo.h"

#include <fstream>

#include "demo_texts.h"
#include "shell/settings.h"

namespace qvbc::host::shell {
namespace {

namespace fs = std::filesystem;

// Each statement of the script ends its line with a semicolon.
void fill(const Installation& installation) {
    Database db(assemble(installation).connect);
    Database::Transaction transaction(db);
    std::string statement;
    for (const std::string& line : split(demoCompany, '\n')) {
        if (line.starts_with("--")) continue;
        statement += line + '\n';
        if (line.ends_with(';')) db.execute(Sql().addVerbatim(std::exchange(statement, {})));
    }
    transaction.commit();
}

}  // namespace

void createDemoOnFirstUse(const fs::path& home) {
    const fs::path settings = home / settingsName;
    if (fs::exists(settings)) return;

    // With the folder that some banks propose for their files.
    std::error_code error;
    fs::create_directories(home / "datos", error);
    if (error) throw Failure(cat("No se puede crear la carpeta ", home.string(), ": ", error.message()));

    // It gets its name only when it is whole, so an interrupted first use starts afresh.
    const fs::path database = databaseOf(home, IniFile(settingsName, demoSettings).get("Shell", "Database"));
    if (!fs::exists(database)) {
        const std::string unfinished = database.string() + ".nueva";
        fs::remove(unfinished);
        fill({.database = unfinished, .home = home.string(), .module = {}});
        fs::rename(unfinished, database);
    }
    if (!(std::ofstream(settings) << demoSettings << std::flush)) {
        throw Failure(cat("No se puede escribir ", settings.string(), "."));
    }
}

}  // namespace qvbc::host::shell
