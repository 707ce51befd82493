#include "frame/lifecycle.h"

#include <array>

#include "common/ini_file.h"
#include "frame/exports.h"

namespace qvbc {
namespace {

constexpr std::array siblings = {"KD55", "QVNOM", "QVLQ",  "QVCOMUN", "HUXO0", "QVCO2",
                                 "ZEP",  "QVCSG", "QV1CV", "QVC03",   "HUXO2"};

// Built when the library is loaded and released when it is let go.
struct Module {
    ErrorManager GLOBALERRORS;
    ErrorManager* ERRORMGR = &GLOBALERRORS;
    const IniFile* INIMGR = nullptr;  // null: the module's own file
    bool InitDone = false;
    bool KillDone = false;
} loaded;

int initialise(Session& session, const Call& call) {
    if (std::exchange(loaded.InitDone, true)) return 0;
    if (call.errors != nullptr) loaded.ERRORMGR = call.errors;
    loaded.INIMGR = call.ini;
    for (const char* sibling : siblings) session.call(cat(sibling, ":INIT@F10ERRORCLASS8INICLASS"), call);
    // Another program of the suite may have stored 03/05/1990 as it writes dates.
    Date::readStoredDatesLike(session.glo().FORMATFECHA);
    return 0;
}

int kill(Session& session, const Call& /*call*/) {
    if (std::exchange(loaded.KillDone, true)) return 0;
    for (const char* sibling : siblings) session.call(cat(sibling, ":KILL@F"), {});
    return 0;
}

const Exported initExport{"QVBC0:INIT@F10ERRORCLASS8INICLASS", initialise};
const Exported killExport{"QVBC0:KILL@F", kill};

}  // namespace

ErrorManager& errorManager() {
    return *loaded.ERRORMGR;
}

std::string setting(Session& session, std::string_view key, std::string_view fallback) {
    if (loaded.INIMGR != nullptr) return loaded.INIMGR->get("QVBC0", key, fallback);
    const std::string name = session.files().inHome("QVBC0.INI");
    return IniFile(name, session.files().read(name).value_or("")).get("QVBC0", key, fallback);
}

}  // namespace qvbc
