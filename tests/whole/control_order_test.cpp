// Every window lists its controls in one order: the one in which dump prints them, Tab visits them and the rights
// definition offers them. The tables of control_order/ give that order for each window, one window a line:
//
//     EXPORT <tab> SCRIPT <tab> CONTROLS
//
// SCRIPT is what a clerk does to bring the window on top, lines separated by " ; " (blank: start EXPORT);
// CONTROLS are the names of all its controls, hidden ones too, separated by blanks; a text without a name is not
// among them. Letter case does not count.
#include <filesystem>
#include <fstream>

#include <set>
#include <sstream>

#include "common/text.h"
#include "drive/script_screen.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

struct Window {
    std::string source;  // file and line, for the failure
    std::string exportName;
    std::string script;
    Lines controls;
};

std::vector<Window> windowsOfTables() {
    std::vector<Window> windows;
    for (const auto& entry : std::filesystem::directory_iterator(QVBC_TEST_SOURCES "/whole/control_order")) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream stream(entry.path());
        int number = 0;
        for (std::string line; std::getline(stream, line);) {
            ++number;
            if (isBlank(line) || line.starts_with("#")) continue;
            const std::vector<std::string> fields = split(line, '\t');
            if (fields.size() != 3)
                ADD_FAILURE() << entry.path().filename() << ":" << number << " needs three fields";
            if (fields.size() != 3) continue;
            Lines controls;
            for (const std::string& name : split(fields[2], ' ')) {
                if (!name.empty()) controls.push_back(upper(name));
            }
            const std::string script = isBlank(fields[1]) ? cat("start ", fields[0]) : fields[1];
            windows.push_back({cat(entry.path().filename().string(), ":", number), fields[0],
                               replaceAll(script, " ; ", "\n"), controls});
        }
    }
    return windows;
}

using EveryWindow = PayrollTest;

TEST_F(EveryWindow, ListsItsControlsInTheOrderOfItsTable) {
    const std::vector<Window> windows = windowsOfTables();
    ASSERT_THAT(windows, Not(IsEmpty()));
    for (const Window& window : windows) {
        SCOPED_TRACE(cat(window.source, " ", window.exportName));
        const Seen seen = tryDrive(window.script + "\ndump");
        ASSERT_EQ(seen.status, 0) << seen.errors;
        // The dump is the last run of control lines: the window on top when the script ended.
        Lines shown;
        bool inRun = false;
        for (const std::string& line : split(seen.output, '\n')) {
            const bool isControl = line.starts_with("control\t");
            if (isControl && !inRun) shown.clear();
            const std::string name = isControl ? split(line, '\t').at(1) : "";
            if (!name.empty()) shown.push_back(upper(name));
            inRun = isControl;
        }
        EXPECT_EQ(shown, window.controls);
    }
}

// The ledger functions and the file generators behind the link windows have no window; a report shows only its
// progress while it is composed, and never waits for the clerk there.
bool hasNoWindowToList(const std::string& name) {
    static const std::set<std::string, std::less<>> generators{
        "QVBC0:OGENBIC@F", "QVBC0:OGENLINBIC@F", "QVBC0:OGENCAVI@F", "QVBC0:OGENDAVI@F", "QVBC0:OGENDVPL@F"};
    const bool isLedgerFunction = name.find("CHQT@") != std::string::npos && name.find(":WIN") == std::string::npos;
    const bool isReport = name.starts_with("QVBC0:RPT") || name.starts_with("QVBC0:QVLDRPT");
    return isLedgerFunction || isReport || generators.contains(name) || name.starts_with("QVBC0:INIT@") ||
           name == "QVBC0:KILL@F";
}

TEST_F(EveryWindow, HasALineInTheTables) {
    std::set<std::string, std::less<>> tabled;
    for (const Window& window : windowsOfTables()) tabled.insert(window.exportName);
    std::ostringstream out;
    host::ScriptScreen screen(out);
    for (const std::string& name :
         host::Runtime(host::assemble({database(), home(), QVBC_MODULE}), screen).exports()) {
        EXPECT_TRUE(hasNoWindowToList(name) || tabled.contains(name)) << name;
    }
}

}  // namespace
}  // namespace qvbc::test
