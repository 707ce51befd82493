// The run log, RRU: a heading, then a run's warnings and traces. It is shown when it has more than its heading.
#pragma once

#include "common/platform/session.h"

namespace qvbc {

// The parameters that have the run log follow everybody, or one employee.
struct Debug {
    bool DEBUG = false;
    Text<20> DEBUGEMP;

    // Whether the log follows everybody, and no employee in particular.
    [[nodiscard]] bool coversEverybody() const { return DEBUG && DEBUGEMP.empty(); }
    [[nodiscard]] bool covers(std::string_view employee) const {
        return DEBUGEMP.empty() ? DEBUG : DEBUGEMP == employee;
    }
};

class RunLog {
public:
    // All logs of one name write to the same file.
    explicit RunLog(Session& session, std::string_view name = "RRU.txt");

    // Empties the log and heads it with `firstLine` and the line that names user and company.
    void start(std::string_view firstLine, std::string_view afterCompany = {});
    // Empties the log and leaves it without a heading.
    void reset();

    // One line, of texts, numbers and amounts.
    template <typename... Pieces>
    void add(const Pieces&... pieces) {
        addLine(cat(pieces...));
    }

    // Opens the log if it grew since it was started, and otherwise empties it. Nothing if it was not started.
    void show();

private:
    void addLine(std::string_view line);

    Session& session_;
    LogFile& file_;
    std::optional<std::size_t> sizeAtStart_;
};

}  // namespace qvbc
