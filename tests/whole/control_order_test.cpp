// Every window lists its controls in one order: the one in which dump prints them, Tab visits them and the rights
// definition offers them. The tables of control_order/ give that order for each window, one window a line:
//
//     EXPORT <tab> SCRIPT <tab> CONTROLS
//
// SCRIPT is what a clerk does to bring the window on top, lines separated by " ; " (blank: start EXPORT);
// CONTROLS are the names of all its controls, hidden ones too, separated by blanks; a label without a name does
// not count. Letter case does not count.
#include <filesystem>
#include <fstream>

#include "common/text.h"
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
            // A label without a name is no control that a clerk can reach or that rights can cover.
            if (isControl && !split(line, '\t').at(1).empty()) shown.push_back(upper(split(line, '\t').at(1)));
            inRun = isControl;
        }
        EXPECT_EQ(shown, window.controls);
    }
}

}  // namespace
}  // namespace qvbc::test
