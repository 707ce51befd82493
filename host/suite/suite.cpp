#include "suite/suite.h"

#include "suite/editors.h"
#include "suite/help.h"
#include "suite/liquidation.h"
#include "suite/lookups.h"
#include "suite/security.h"

namespace qvbc::host {
namespace {

class StandIns final : public Suite {
public:
    explicit StandIns(Session& session)
        : session_(session), security_(makeSecurity(session)), liquidation_(makeLiquidation(session)) {}

    Security& security() override { return *security_; }
    Liquidation& liquidation() override { return *liquidation_; }

    // The host:: qualifier is needed: without it the name would find this member function and not
    // the free one.
    Response lookUp(Lookup lookup, Request request) override { return host::lookUp(session_, lookup, request); }

    Date O_CALENDAR(Date date) override {
        // An empty date opens the calendar on today, but only as a starting point. Cancelling
        // returns the date that was passed, still empty if it was, and so does an answer that does
        // not parse.
        const Date startAt = date.empty() ? session_.today() : date;
        const auto picked =
            session_.ask({.kind = Dialog::Kind::Calendar, .caption = "Calendario", .text = startAt.shown()});
        return picked ? Date::parse(*picked).value_or(date) : date;
    }

    void O_TRAERTF(std::string_view topic, std::string_view /*module*/, std::string_view procedure) override {
        showHelp(session_, topic, procedure);
    }

    void GENAYUDA(std::string_view /*procedure*/, std::string_view title,
                  const std::vector<HelpTopic>& rows) override {
        generateHelp(session_, title, rows);
    }

private:
    // Held by reference here, so the session must outlive this object.
    Session& session_;
    std::unique_ptr<Security> security_;
    std::unique_ptr<Liquidation> liquidation_;
};

// The stand-ins keep their state in the database, so most have nothing to set up, and none has anything to release.
int nothingToDo(Session& /*session*/, const Call& /*call*/) {
    return 0;
}

int initialiseLiquidation(Session& session, const Call& /*call*/) {
    const auto picture = storedParameter(session.db(), "Sys:FormatFecha");
    // A missing or blank parameter leaves the format that the session already has.
    if (picture && !isBlank(picture->DATO)) session.glo().FORMATFECHA = picture->DATO;
    return 0;
}

// Wraps a function that opens a window into the signature that an Export takes. The function is a
// template argument, so each window gets a plain function of its own with nothing captured.
template <void (*Open)(Session&)>
int window(Session& session, const Call& /*call*/) {
    Open(session);
    // The result is Cancelled however the window was closed, so a caller can't learn from it
    // whether something was changed.
    return static_cast<int>(Response::Cancelled);
}

}  // namespace

std::unique_ptr<Suite> makeSuite(Session& session) {
    return std::make_unique<StandIns>(session);
}

// INIT and KILL are present for each module even where they do nothing. QVLQ's INIT is the only
// one that sets something, the session's date format. The entries made with window<> open a window
// and return once its function does.
std::vector<Export> siblingExports() {
    return {
        {"KD55:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"KD55:KILL@F", nothingToDo},
        {"QVNOM:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QVNOM:KILL@F", nothingToDo},
        {"QVLQ:INIT@F10ERRORCLASS8INICLASS", initialiseLiquidation},
        {"QVLQ:KILL@F", nothingToDo},
        {"QVLQ:BRWVSV@F", window<editParameters>},
        {"QVCOMUN:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QVCOMUN:KILL@F", nothingToDo},
        {"HUXO0:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"HUXO0:KILL@F", nothingToDo},
        {"QVCO2:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QVCO2:KILL@F", nothingToDo},
        {"ZEP:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"ZEP:KILL@F", nothingToDo},
        {"ZEP:BRWTHY@Fsb", window<editHelp>},
        {"ZEP:TREEAYUDA@Fsb", window<searchHelp>},
        {"QVCSG:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QVCSG:KILL@F", nothingToDo},
        {"QVCSG:BRWBAT@F", window<editUserProcesses>},
        {"QV1CV:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QV1CV:KILL@F", nothingToDo},
        {"QVC03:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"QVC03:KILL@F", nothingToDo},
        {"HUXO2:INIT@F10ERRORCLASS8INICLASS", nothingToDo},
        {"HUXO2:KILL@F", nothingToDo},
    };
}

}  // namespace qvbc::host
