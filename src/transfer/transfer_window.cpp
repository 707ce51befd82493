/*
 * Lays out the window of a payment transfer and runs the transfer behind its button. While
 * describe() places the fields, the field methods register through requireThat what must hold
 * before a run, and note which ways of choosing employees are offered. The button calls
 * transfer(), which tests those conditions, settles selection_ and only then calls generate().
 * newRun() gathers the globals, the bank, the file, the listed periods and the selection into one
 * PaymentRun, so it gives the right employees only after chooseEmployees() has run.
 */
#include "transfer/transfer_window.h"

#include <algorithm>
#include <utility>

namespace qvbc {
namespace {

bool completed(int response) {
    return response == static_cast<int>(Response::Completed);
}

}  // namespace

// The last two calls place what describe() has not already placed itself; each does nothing the
// second time.
void TransferWindow::open() {
    glo.TREG = 0;
    describe();
    buttons();
    progressBar();
}

void TransferWindow::buttons() {
    if (std::exchange(buttonsPlaced_, true)) return;
    window.foot();
    // The bar goes above the buttons here unless progressLast is set; then open() adds it after
    // them.
    if (!button.progressLast) progressBar();
    window.action(button.name, button.text, [this] { transfer(); }).role(ButtonRole::Default).icon(button.icon);
    // A generation runs to its end.
    window.cancelAction("?Close", button.closeText).icon(button.closeIcon).enabledWhen([this] {
        return !window.working();
    });
}

void TransferWindow::progressBar() {
    if (std::exchange(progressPlaced_, true)) return;
    window.progress({"GLO:TREG", glo.TREG});
}

void TransferWindow::refuseWithQuestionIcon() {
    button.incomplete.icon = button.nobodyChosen.icon = button.noClassification.icon = Icon::Question;
}

// Conditions are kept as functions and tested at each press of the button, so they see the fields
// as they stand then.
void TransferWindow::requireThat(Condition complete) {
    required_.push_back(std::move(complete));
}

void TransferWindow::forgetLastRun() {
    glo.setPayrollKey({});
    glo.BCO.clear();
}

void TransferWindow::periodFields(const PayrollFields& options) {
    payrollFields(options);
    requireThat([this] {
        // With several periods, the list stands in for the five fields, which may then be blank.
        if (overSeveralPeriods()) return !listedPeriods_.empty();
        return !glo.TIPO_NOM.empty() && !glo.CLASE_NOM.empty() && !glo.ANO.empty() && !glo.MES.empty() &&
               !glo.PRD.empty();
    });
}

void TransferWindow::severalPeriodsFields(const PayrollFields& options, std::string listButton) {
    offersSeveralPeriods_ = true;
    glo.QCN.clear();
    // The called window works on glo.QCN. The list is lent to it there and taken back into
    // listedPeriods_, which is what the checks and newRun() read.
    const auto editList = [this] {
        glo.QCN = listedPeriods_;
        session.call("QVBC0:WINSLCNOM@F", {});
        listedPeriods_ = glo.QCN;
    };
    window.line();
    window.check({"GLO:SLCMULTNOM", glo.SLCMULTNOM}, "Selecciona Multiples Nominas ?");
    window.button(std::move(listButton), "Seleccionar", editList).visibleWhen([this] { return glo.SLCMULTNOM; });
    window.visibleWhen([this] { return !glo.SLCMULTNOM; }, [&] { periodFields(options); });
}

void TransferWindow::extraPeriodFields(std::string lookupButton, Lookup lookup, const std::string& prompt,
                                       const Handler& betweenCheckAndPeriod) {
    const Condition ticked = [this] { return hasExtraPeriod_; };
    const Variable year{"GLO:ANO_H", glo.ANO_H};
    // Choosing a period fills month and number too; the lookup itself is bound to the year alone.
    CodeLookup periods = codeIn(buffers.cpr, buffers.cpr.ANO, lookup, [this] {
        glo.MES_H = buffers.cpr.MES;
        glo.PRD_H = buffers.cpr.PERIODO;
    });
    // The code is demanded only while the box is ticked.
    periods.required = ticked;

    window.line();
    window.check({"LOC:CHQPRD", hasExtraPeriod_}, "Maneja Periodo Adicional ?");
    if (betweenCheckAndPeriod) betweenCheckAndPeriod();
    window.visibleWhen(ticked, [&] {
        window.line(prompt);
        codeEntry(year, 4, periods).tip("Año");
        window.entry({"GLO:MES_H", glo.MES_H}, 2).tip("Mes");
        window.entry({"GLO:PRD_H", glo.PRD_H}, 2).tip("Periodo");
        codeButton(std::move(lookupButton), year, periods);
    });
}

// Unlike otherBankField(), this sets bank_, the bank that newRun() hands to the run. The default
// has to be bound before bank_ takes it. requiresBank is read at the press, so it may be set after
// this call.
Control& TransferWindow::bankField(BankField field) {
    if (!field.code.bound()) field.code = {"GLO:BCO", glo.BCO};
    bank_ = field.code;
    requireThat([this] { return !button.requiresBank || !bank_.blank(); });
    return otherBankField(field);
}

Control& TransferWindow::otherBankField(const BankField& field) {
    CodeLookup banks = codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO, field.chosen);
    window.line(field.prompt);
    Control& entry = codeEntry(field.code, field.width, banks).tip(field.tip);
    // chosen comes before lookedUp, and either may be left out.
    banks.then = [chosen = field.chosen, lookedUp = field.lookedUp] {
        if (chosen) chosen();
        if (lookedUp) lookedUp();
    };
    if (!field.button.empty()) codeButton(field.button, field.code, banks);
    return entry;
}

// The buffer holds whichever account was read last. One of another bank is answered with an empty
// row, so that its data cannot pass for this bank's.
BCT TransferWindow::companyAccount(std::string_view bank) const {
    return sameCode(buffers.bct.BANCO, bank) ? buffers.bct : BCT{};
}

BCU TransferWindow::companyBranch(std::string_view bank) const {
    return sameCode(buffers.bcu.BANCO, bank) ? buffers.bcu : BCU{};
}

Control& TransferWindow::fileField(Variable name, std::string prompt, std::size_t width) {
    // An unbound name falls back to glo.OUPUT; file_ is then what the check and newRun() read.
    file_ = name.bound() ? std::move(name) : Variable{"GLO:OUPUT", glo.OUPUT};
    requireThat([this] { return !button.requiresFile || !file_.blank(); });
    return field(std::move(prompt), file_, width).tip("Archivo a Transferir");
}

Control& TransferWindow::eraseOption() {
    // Set before the option is placed, so erasing is the choice unless the user changes it.
    glo.BORRA = "S";
    window.line("Borrar Archivo Anterior");
    return window.option({"GLO:BORRA", glo.BORRA}, {{"No", "N"}, {"Si", "S"}}).tip("Borrar Archivo Anterior");
}

// Clears a tick left in the globals by an earlier window; employeeCheckAsLeft() keeps it.
Control& TransferWindow::employeeCheck() {
    glo.SLCEMP = false;
    return employeeCheckAsLeft();
}

Control& TransferWindow::employeeCheckAsLeft() {
    offersEmployeeCheck_ = true;
    window.line();
    return window.check({"GLO:SLCEMP", glo.SLCEMP}, "Selecciona Empleados ?")
        .tip("Selecciona Empleados ?")
        .visibleWhen([this] { return mayTagEmployees(); });
}

Control& TransferWindow::selectionTypeField() {
    offersSelectionType_ = true;
    // Starts at a choice that asks for no classification, whatever was left in the globals.
    glo.TPSELECCION = "No Aplica";
    window.line("Tipo de Seleccion :");
    return window.dropList({"GLO:TPSELECCION", glo.TPSELECCION},
                           choicesOf({"Empleado", "Clasificado", "No Aplica"}));
}

Control& TransferWindow::distributionAction(std::string name, std::string text) {
    return window.action(std::move(name), std::move(text), [this] { session.call("QVBC0:SLCEMPT@F", {}); });
}

void TransferWindow::debugFields(Debug& debug, std::string checkText, std::string employeePrompt) {
    window.line();
    window.check({"LOC:DEBUG", debug.DEBUG}, std::move(checkText));
    field(std::move(employeePrompt), {"LOC:DEBUGEMP", debug.DEBUGEMP}, 20);
}

std::string TransferWindow::logHeading(std::string_view title) const {
    return cat("Para la Transferencia ", title, " ", session.today().shown());
}

PaymentRun TransferWindow::newRun() const {
    PaymentRun run = runFromGlobals(glo, bank_.get(), file_.get(), selection_);
    if (overSeveralPeriods()) {
        run.severalPeriods = true;
        run.periods.assign(listedPeriods_.begin(), listedPeriods_.end());
    }
    // The three are joined, so one filled field is enough: year "2026" with month and period blank
    // still makes an extra period. Its payroll type and class stay empty.
    if (hasExtraPeriod_ && !isBlank(cat(glo.ANO_H, glo.MES_H, glo.PRD_H))) {
        run.payroll.extraPeriod = PayrollKey{"", "", glo.ANO_H, glo.MES_H, glo.PRD_H};
    }
    return run;
}

void TransferWindow::transfer() {
    session.exclusively([this] {
        // The checks come first, so nobody is asked to choose employees for a run that would be
        // refused.
        if (!passesChecks() || !chooseEmployees()) return;

        // This response stands only if the generation fails.
        if (button.closesWindow) window.close(Response::Cancelled);
        // The letters of the last transfer take the company's debit account from here: a transfer that does not
        // give its own leaves none, never that of an earlier one, which may be another bank's.
        glo.SUC_EMPRESA.clear();
        glo.CTA_EMPRESA.clear();
        window.whileWorking([this] { generate(); });
        // The tagged employees serve one run. Should the generation throw, they stay until
        // chooseEmployees() clears them at the next press.
        glo.QBCE.clear();
        if (button.closesWindow) window.close(Response::Completed);
    });
}

bool TransferWindow::passesChecks() {
    if (!complete()) {
        session.show(button.incomplete);
        if (!button.focusWhenIncomplete.empty()) window.focus(button.focusWhenIncomplete);
        return false;
    }
    if (!ready()) return false;
    // The table is queried only when the window has a message for finding it empty.
    if (!button.noMovements || db.any<MLQ>()) return true;
    session.show(*button.noMovements);
    return false;
}

bool TransferWindow::complete() const {
    // With no conditions registered this holds.
    return std::ranges::all_of(required_, [](const Condition& holds) { return holds(); });
}

// Starts from an empty selection at each press, so that a choice made for an earlier run cannot
// narrow this one. Classification comes before tagging: with "Clasificado" chosen, the tick is not
// looked at. A false answer stops the transfer.
bool TransferWindow::chooseEmployees() {
    selection_ = {};
    glo.QBCE.clear();
    if (offersSelectionType_ && sameCode(glo.TPSELECCION, "Clasificado")) return classifyEmployees();
    if (offersEmployeeCheck_ && mayTagEmployees() && glo.SLCEMP) return tagEmployees();
    return true;
}

bool TransferWindow::tagEmployees() {
    // Leaving the window without completing it drops whatever was tagged, so that cancelling and
    // tagging nobody end alike below.
    if (!completed(session.call("RXBC0:WINTPSLC@F", {}))) glo.QBCE.clear();
    if (glo.QBCE.empty()) {
        session.show(button.nobodyChosen);
        // With the box unticked, the next press goes ahead without a tagged selection unless the
        // user ticks it again.
        glo.SLCEMP = false;
        window.focus("?GLO:SLCEMP");
        return false;
    }
    selection_ = Selection::ofTagged(glo);
    return true;
}

bool TransferWindow::classifyEmployees() {
    // The two ways of choosing exclude each other, so the tick for tagged employees goes.
    glo.SLCEMP = false;
    const bool given = completed(session.call("QVBC0:WINCLAEMP@F", {}));
    if (given && !isBlank(glo.FILTRADO)) {
        selection_ = Selection::ofClassified(glo);
        return true;
    }
    // A completed window with a blank filter gets the message; a cancelled one goes back silently.
    // Both stop the transfer.
    if (given) session.show(button.noClassification);
    // Not every window need have the payroll type field, hence the test before the focus moves.
    if (window.has("?GLO:TIPO_NOM")) window.focus("?GLO:TIPO_NOM");
    return false;
}

}  // namespace qvbc
