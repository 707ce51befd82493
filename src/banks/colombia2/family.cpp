#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {

void BranchWindow::bankAndBranchField(std::function<void(const std::string&)> chosen) {
    bankField({.chosen = [this, chosen = std::move(chosen)] {
        std::string bank = glo.BCO;
        if (glo.TOMA_SUC && !bank.empty()) {
            // Only the lookup can say which branch is meant.
            if (companyBranch(bank).BANCO.empty() && !lookUp(Lookup::BRWBCO)) return window.reject();
            bank = buffers.bco.BANCO;
            glo.BCO = bank + companyBranch(bank).SUCURSAL;
        }
        if (chosen) chosen(bank);
    }});
}

BCU BranchWindow::namedBranch() const {
    BCU named;
    named.BANCO = glo.BCO;
    if (!glo.TOMA_SUC) return named;
    if (buffers.bcu.BANCO + buffers.bcu.SUCURSAL == glo.BCO) return buffers.bcu;

    // The bank is the one that has the rest as a branch or, failing that, the longest that the code starts with.
    for (std::size_t width = 1; width <= 4; ++width) {
        if (!db.find<BCO>(left(glo.BCO, width))) continue;
        named.BANCO = left(glo.BCO, width);
        named.SUCURSAL = slice(glo.BCO, width + 1);
        if (db.fetch(named)) break;
    }
    return named;
}

PaymentRun BranchWindow::newBranchRun() const {
    PaymentRun run = newRun();
    run.payees.withBranch = glo.TOMA_SUC;
    run.payees.exactEmployeeBank = true;
    run.layout.rounding = Rounding::Units;
    run.ledger.entry.bank = namedBranch().BANCO;
    return run;
}

}  // namespace qvbc::colombia2
