/*
 * Sets the wording, icons and run settings that the windows of this group share, so that a bank's
 * own class adds its fields and its record. The constructors act first, and a derived window may
 * still change what they set. A derived generate() starts from classifiedRun(), adjusts the run it
 * gets back and hands it to pay().
 */
#include "banks/international/family.h"

namespace qvbc::international {

FamilyWindow::FamilyWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    refuseWithQuestionIcon();
    rightsQuestionIcon = Icon::Information;
    button.progressLast = true;
}

ClassifiedWindow::ClassifiedWindow(Session& on, std::string identifier, std::string title)
    : FamilyWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.caption = "Revise";
    // The message must exist here, for it is reached through a pointer-like member. A window that
    // drops it has to do so later, in its own describe().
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
    run.payroll = PayrollScan::byBankAndConcept();
    run.file->refusal = "{error} detalle {reason}";
    run.nobodyPaid = {cat("Enlace de BANCO ", bankName, " no generado"), "Revise", Icon::Question};
    return run;
}

Record filledTo255(const Record& record) {
    return Record("DET", 255).text("REGISTRO", 255, record.line());
}

}  // namespace qvbc::international
