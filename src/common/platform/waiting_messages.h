// What the clerk is told of the files of a registered payment that wait for their places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/database.h"
#include "common/tables.h"

namespace qvbc {

// In the clerk's words: the driver's own are English.
std::string_view reasonOf(const SqlError& refusal);

// Which payment a run's list is of, as its receipt tells: every payroll and period that its ledger rows are of, and
// its bank; nothing for a list entered before there were receipts.
std::string paymentOf(Database& db, const std::string& run);
// "la nómina 01 01, período 2026 03 01"; of several, "la nómina 01 01, períodos 2026 03 01 y 2026 03 02, y la
// nómina 02 01, período 2026 03 01", in their order, which keeps each payroll's periods together.
std::string payrollsAndPeriods(const std::vector<PayrollKey>& periods);

std::string missing(const std::string& target, std::string_view run, std::string_view payment);
std::string noFolder(const std::string& target, std::string_view run);

// What to do about a file that waits.
extern const std::string_view whatToDoWhenMissing;
extern const std::string_view whatToDoWhenRefused;
// A run stops before it writes anything, on a file that waits for `why`.
std::string stopsTheRun(std::string_view why, std::string_view whatToDo);
// A run stops before it writes a file whose copy, beside it, another company's run may have left.
std::string anotherCompanysCopy(const std::string& target, std::string_view run, std::string_view company);

}  // namespace qvbc
