/*
 * Matches a bank code against a run's bank, words a payroll period for the log and keeps glo.TREG
 * at the percentage of steps done.
 */
#include "transfer/scan.h"

#include <algorithm>

namespace qvbc {

bool isRunsBank(const PaymentRun& run, const std::string& bank, const std::string& branch, bool exact) {
    // Bank "07" with branch "001" makes "07001" where the payees go by branch.
    const std::string code = run.payees.withBranch ? bank + branch : bank;
    // Under exact, run.bank alone goes through clip; the code built above is compared as it was
    // given.
    return exact ? code == clip(run.bank) : sameCode(code, run.bank);
}

std::string inLog(const PayrollKey& period) {
    return cat(" GLO:Tipo_nom ", period.TIPO_NOM, " GLO:clase_nom ", period.CLASE_NOM, " GLO:Ano ", period.ANO,
               " GLO:Mes ", period.MES, " GLO:PRD ", period.PERIODO);
}

Progress::Progress(Session& session, long steps, AtEnd atEnd) : session_(session), steps_(steps), atEnd_(atEnd) {
    session_.glo().TREG = 0;
}

Progress::~Progress() {
    if (atEnd_ == AtEnd::Empties) session_.glo().TREG = 0;
}

void Progress::step() {
    const long percentage = steps_ > 0 ? std::min(++done_ * 100 / steps_, 100L) : 0;
    if (std::exchange(session_.glo().TREG, percentage) != percentage) session_.display();
}

}  // namespace qvbc
