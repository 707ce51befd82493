#include "banks/international/family.h"

namespace qvbc::international {

BankWindow::BankWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.icon = button.nobodyChosen.icon = button.noClassification.icon = Icon::Question;
}

void BankWindow::distributionAction(std::string name, std::string text) {
    window.action(std::move(name), std::move(text), [this] { session.call("QVBC0:SLCEMPT@F", {}); });
}

ClassifiedWindow::ClassifiedWindow(Session& on, std::string identifier, std::string title)
    : BankWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.caption = "Revise";
    button.noMovements->caption = "ATENCION";
    button.noMovements->icon = Icon::Question;
}

void ClassifiedWindow::selectionFields() {
    selectionTypeField();
    employeeCheck();
    eraseOption();
}

PaymentRun ClassifiedWindow::classifiedRun(std::string_view bankName) const {
    PaymentRun run = newRun();
    scanByBank(run);
    run.file->refusal = "{error} detalle {reason}";
    run.nobodyPaid = {cat("Enlace de BANCO ", bankName, " no generado"), "Revise", Icon::Question};
    return run;
}

void scanByBank(PaymentRun& run) {
    run.payroll.byBank = true;
    run.payroll.movementsByConcept = true;
    run.payroll.employeesRefusal = {"{error} EMP  {sql} {reason}", true};
}

void payAccountsOfAnyBank(PaymentRun& run) {
    run.payees.atBank = [](const Candidate&) { return true; };
    run.payees.account = [](const Payment&) { return true; };
}

std::string givenNamesFirst(const QEMPT& payee) {
    return cat(payee.NOMBRE, " ", payee.APELLIDO);
}

Record filledTo255(const Record& record) {
    return Record("DET", 255).text("REGISTRO", 255, record.line());
}

}  // namespace qvbc::international
