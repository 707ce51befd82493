// qvbc-drive: the test shell. It shows the module's windows to a script in place of a screen.
#include <fstream>
#include <iostream>

#include "drive/driver.h"
#include "runtime/database/engines.h"
#include "runtime/local_files.h"
#include "suite/installation.h"
#include "suite/suite.h"

namespace {

constexpr int cannotStart = 1;
constexpr int cannotBeDone = 2;

int fail(int status, std::string_view reason) {
    std::cout.flush();
    std::cerr << "qvbc-drive: " << reason << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qvbc::host;
    constexpr std::string_view usage = "usage: qvbc-drive --db DATABASE [--home DIR] [SCRIPT]";

    Installation installation{.database = "", .home = ".", .module = ""};
    std::string scriptName;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const bool hasValue = argument + 1 != arguments.end();
        if (*argument == "--db" && hasValue) {
            installation.database = *++argument;
        } else if (*argument == "--home" && hasValue) {
            installation.home = *++argument;
        } else if (scriptName.empty() && !argument->starts_with("--")) {
            scriptName = *argument;
        } else {
            return fail(cannotBeDone, usage);
        }
    }
    if (installation.database.empty()) return fail(cannotBeDone, usage);
    if (!installation.database.starts_with("odbc:")) {
        // Named as the desktop program's setting names it, but from the current folder.
        installation.database =
            fullNameOf(installation.database, installation.home, std::filesystem::path()).string();
    }

    std::ifstream script(scriptName);
    if (!scriptName.empty() && !script) return fail(cannotStart, "cannot read " + scriptName);
    try {
        Machine machine = assemble(installation);
        if (!scriptName.empty()) {
            Driver(std::move(machine), std::cout).run(script);
        } else if (machine.beforeInit) {
            // With no window to wait in, it waits unseen for the other program that holds the file.
            ensureSchema(installation.database, suiteTables());
        }
    } catch (const ScriptError& error) {
        return fail(cannotBeDone, error.what());
    } catch (const std::exception& error) {
        return fail(cannotStart, error.what());
    }
    return 0;
}
