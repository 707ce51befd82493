/*
 * Takes the module's list of exports from a runtime, then drives each one that has a window in a
 * script of its own, expecting a window to show and no stop.
 */
#include <sstream>

#include "drive/script_screen.h"
#include "suite/installation.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

using EveryExport = PayrollTest;

// A name with "CHQT@" counts as a ledger function only without ":WIN", so a CHQT window is still
// started.
bool hasNoWindow(const std::string& name) {
    const bool isLedgerFunction = name.find("CHQT@") != std::string::npos && name.find(":WIN") == std::string::npos;
    return isLedgerFunction || name.find(":OGEN") != std::string::npos || name.starts_with("QVBC0:INIT@") ||
           name == "QVBC0:KILL@F";
}

TEST_F(EveryExport, IsThereOnceAndOpensItsWindow) {
    sql("INSERT INTO PRF (PORCENTAJE) VALUES (25)");  // without it, the pension files start with a question
    std::ostringstream out;
    host::ScriptScreen screen(out);
    const Lines exports = host::Runtime(host::assemble({database(), home(), QVBC_MODULE}), screen).exports();
    // The loop below sees only names that are listed, so this count is what catches a lost export.
    EXPECT_EQ(exports.size(), 108);

    for (const std::string& name : exports) {
        SCOPED_TRACE(name);
        EXPECT_THAT(exports, Contains(name).Times(1));
        // Exports without a window have still had their name checked for duplicates.
        if (hasNoWindow(name)) continue;
        const Seen seen = drive(
            "global GLO:TIPO_NOM 01\nglobal GLO:CLASE_NOM 01\nglobal GLO:ANO 2026\nglobal GLO:MES 03\nglobal GLO:PRD 01\n"
            "start " +
            name);
        EXPECT_THAT(seen.lines("window"), Not(IsEmpty())) << seen.output;
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
    }
}

}  // namespace
}  // namespace qvbc::test
