// What the clerk is told of the files of a registered payment that wait for their places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform/database.h"
#include "common/tables.h"

namespace qvbc {

// Which payment a run's list is of, as its receipt tells: every payroll and period that its ledger rows are of, and
// its bank.
struct RegisteredPayment {
    std::string periods;  // as payrollsAndPeriods() names them; empty where the run has no receipt
    std::string bank;
    bool several = false;  // of more than one payroll or period
};
RegisteredPayment paymentOf(Database& db, const std::string& run);
// "del pago ya registrado de la nómina 01 01, período 2026 03 01, banco 07"; "de un pago ya registrado" where the
// run has no receipt.
std::string described(const RegisteredPayment& payment);
// "el pago ya registrado de la nómina 01 01, período 2026 03 01, banco 07"; "un pago ya registrado".
std::string named(const RegisteredPayment& payment);
// "la nómina 01 01, período 2026 03 01"; of several, "la nómina 01 01, períodos 2026 03 01 y 2026 03 02, y la
// nómina 02 01, período 2026 03 01", in their order, which keeps each payroll's periods together.
std::string payrollsAndPeriods(const std::vector<PayrollKey>& periods);

// A listed copy that is gone while the file in its place is still the one that its run found: its lines are not in
// it.
std::string missing(const std::string& target, std::string_view run, const RegisteredPayment& payment);
// A listed copy that is gone, where the file changed since: its lines may be in it or not.
std::string cannotTell(const std::string& target, std::string_view run, const RegisteredPayment& payment);
// A listed copy of which only the payment's own lines went after what the file held by then.
std::string ownLinesOnly(const std::string& target, const RegisteredPayment& payment);
std::string noFolder(const std::string& target, std::string_view run);

// What to do about a file of that payment that waits: its copy known lost, its copy gone where the program cannot
// tell whether its lines are in the file, or its folder refusing it for the reason that `why` gives. Only the
// first names the clearing of the payment and making it again; the others, never while the file may hold it.
std::string whatToDoWhenMissing(const RegisteredPayment& payment);
std::string whatToDoWhenItCannotTell(const RegisteredPayment& payment);
std::string whatToDoWhenRefused(const RegisteredPayment& payment, std::string_view why);
// A run stops before it writes anything, on a file that waits for `why`.
std::string stopsTheRun(std::string_view why, std::string_view whatToDo);
// A run stops before it writes a file whose copy, beside it, another company's run may have left.
std::string anotherCompanysCopy(const std::string& target, std::string_view run, std::string_view company);
// The same, where that run's program is still going: it may be about to put its copy in place, or to take it away.
std::string anotherCompanysRunGoesOn(const std::string& target, std::string_view run, std::string_view company);

}  // namespace qvbc
