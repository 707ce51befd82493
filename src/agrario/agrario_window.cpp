/*
 * Keeps the account that the bank lookup chose, for the payment runs of the derived windows, and
 * writes their trace line for an employee.
 */
#include "agrario/agrario_window.h"

namespace qvbc::agrario {

AgrarioWindow::AgrarioWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.caption = "Revise";
    refuseWithQuestionIcon();
}

void AgrarioWindow::payingBankField(Handler chosen) {
    bankField({.chosen = [this, chosen = std::move(chosen)] {
        // Copied before the caller's handler runs, so that debitAccount already answers with the
        // new account there.
        chosenAccount_ = buffers.bct;
        if (chosen) chosen();
    }});
}

BCT AgrarioWindow::debitAccount() const {
    return sameCode(chosenAccount_.BANCO, glo.BCO) ? chosenAccount_ : BCT{};
}

void AgrarioWindow::traceEmployee(const Candidate& candidate) {
    log.add(employeeLine(candidate, glo.BCO), " glo:slcEmp ", glo.SLCEMP);
}

}  // namespace qvbc::agrario
