#include "agrario/agrario_window.h"

namespace qvbc {

AgrarioWindow::AgrarioWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.caption = "Revise";
    button.incomplete.icon = button.nobodyChosen.icon = button.noClassification.icon = Icon::Question;
}

void AgrarioWindow::payingBankField(Handler chosen) {
    bankField({.chosen = [this, chosen = std::move(chosen)] {
        chosenAccount_ = buffers.bct;
        if (chosen) chosen();
    }});
}

BCT AgrarioWindow::debitAccount() const {
    return sameCode(chosenAccount_.BANCO, glo.BCO) ? chosenAccount_ : BCT{};
}

void AgrarioWindow::traceEmployee(const Candidate& candidate) {
    log.add(" EMPLEADO ", candidate.emp.EMPLEADO, " EMP:FORMAPAGO ", candidate.emp.FORMAPAGO, " FPF:Req_Banco ",
            candidate.fpf.REQ_BANCO, " FPF:MULTIPLESCTAS ", candidate.fpf.MULTIPLESCTAS, " EMP:Banco ",
            candidate.emp.BANCO, " GLO:BCO ", glo.BCO, " glo:slcEmp ", glo.SLCEMP);
}

void AgrarioWindow::traceShare(const QEMPT& share) {
    log.add(" EMPLEADO ", share.EMPLEADO, " QEMPT:NETO ", share.NETO, " QEMPT:Banco ", share.BANCO, " GLO:BCO ",
            glo.BCO);
}

}  // namespace qvbc
