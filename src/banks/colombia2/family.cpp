#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

// As glo.BCO holds them.
Text<12> joined(const BCU& branch) {
    return Text<12>(branch.BANCO + branch.SUCURSAL);
}

}  // namespace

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
    if (glo.TOMA_SUC) {
        // Two branches can join to the same text; the one chosen here goes first.
        if (joined(buffers.bcu) == glo.BCO) return buffers.bcu;
        for (const BCU& branch : db.all<BCU>(Sql("SELECT * FROM BCU ORDER BY BCU.BANCO,BCU.SUCURSAL"))) {
            if (joined(branch) == glo.BCO) return branch;
        }
    }
    BCU wholeBank;
    wholeBank.BANCO = glo.BCO;
    return wholeBank;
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
