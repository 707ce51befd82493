// The two sources of a run's payments. Each yields every share of everybody whom the run pays, in the order of the
// file; which accounts belong to the bank is the run's business.
#pragma once

#include "transfer/payment_run.h"

namespace qvbc {

Payments scanPayroll(Session& session, const PaymentRun& run);
Payments scanSettlements(Session& session, const PaymentRun& run);

// Whether an account's or an employee's bank and branch are the run's.
bool isRunsBank(const PaymentRun& run, const std::string& bank, const std::string& branch, bool exact);

// " GLO:Tipo_nom 01 GLO:clase_nom 01 GLO:Ano 2026 …", as the run log names a period.
std::string inLog(const PayrollKey& period);

// Moves the window's progress bar, glo.TREG, through `steps` steps.
class Progress {
public:
    enum class AtEnd { Empties, Stays };

    Progress(Session& session, long steps, AtEnd atEnd = AtEnd::Empties);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void step();

private:
    Session& session_;
    long steps_;
    AtEnd atEnd_;
    long done_ = 0;
};

}  // namespace qvbc
