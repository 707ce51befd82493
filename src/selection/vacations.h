// How employees' vacations stand against the period in hand, glo.F_INICIAL to glo.F_FINAL.
#pragma once

#include <map>
#include <unordered_map>

#include "common/platform/session.h"

namespace qvbc {

struct VacationStatus {
    std::string text;  // empty, like the dates, when no vacation bears on the period
    Date leave;
    Date back;
};

class Vacations {
public:
    // Reads at once the vacations of all the employees whose codes `employees` selects.
    Vacations(Session& session, const Sql& employees);

    [[nodiscard]] VacationStatus of(const EMP& emp) const;

private:
    [[nodiscard]] bool paysWeekInCash(const EMP& emp) const;
    [[nodiscard]] std::string_view statusOf(const VAC& vacation, bool weekInCash) const;

    Date first_;
    Date last_;
    std::string companyFlag_;
    std::optional<std::map<std::string, std::string>> flagOfType_;  // when each vacation type has its own
    std::unordered_map<std::string, std::vector<VAC>> byEmployee_;
};

}  // namespace qvbc
