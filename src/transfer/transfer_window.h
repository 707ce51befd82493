// The one transfer window:
//
//     fields → "Realiza Transferencia" → checks → choice of employees → generate() → close
//
// A bank's describe() reads its parameters and lays out its window from the standard fields below and its own.
// A standard field sets its own first value and is required where that is usual. The progress bar and the buttons
// are added after it, where it has not placed them itself.
#pragma once

#include "frame/exports.h"
#include "frame/procedure.h"
#include "transfer/payment_run.h"

namespace qvbc {

class TransferWindow : public Procedure {
protected:
    using Procedure::Procedure;

    virtual void describe() = 0;
    // Further checks with messages of their own, after the required fields. False keeps the window waiting.
    virtual bool ready() { return true; }
    // Usually: as the employee check and the selection type say. False keeps the window waiting.
    virtual bool chooseEmployees();
    // Usually: newRun(), the bank's options, pay().
    virtual void generate() = 0;

    // What the transfer button says and does; describe() changes what differs.
    struct {
        std::string name = "?Button1";
        std::string text = "Realiza Transferencia";
        std::string icon = "Transferencia.ico";
        std::string closeText = "Salir";
        std::string closeIcon = "Exits.ico";

        bool requiresBank = true;
        bool requiresFile = true;
        Message incomplete{"Diligencie Campos de la Pantalla", "", Icon::Stop};
        std::string focusWhenIncomplete;
        // Shown when MLQ has no row at all; without it, that is not checked.
        std::optional<Message> noMovements = Message{"NO EXISTE MOVIMIENTO LIQUIDADO"};
        Message nobodyChosen{"No Selecciono Empleado", "Revise", Icon::Stop};
        Message noClassification{"No Indico Clasificacion ", "Revise", Icon::Stop};
        bool closesWindow = true;   // after the run, however it ends
        bool progressLast = false;  // the progress bar ends the window's controls, after the buttons
    } button;

    // The progress bar and the two buttons go after the bank's own controls, unless describe() calls this
    // earlier, to put controls of its own after them.
    void buttons();
    // The progress bar, for a window that lists it elsewhere: called after buttons() with `progressLast` set, it
    // follows the two buttons at once.
    void progressBar();

    // `incomplete`, `nobodyChosen` and `noClassification` get a question mark in place of the stop sign.
    void refuseWithQuestionIcon();

    // Blank texts, missing dates and zeros among these give the `incomplete` message.
    template <typename... Fields>
    void require(Fields&... fields) {
        (requireThat([variable = Variable("required", fields)] { return !variable.blank(); }), ...);
    }
    void requireThat(Condition complete);

    // So that a new window does not start from the last run's payroll, period and bank.
    void forgetLastRun();

    // "Nómina :" and "Período :".
    void periodFields(const PayrollFields& options);
    void periodFields() { periodFields(PayrollFields{}); }
    // The same after "Selecciona Multiples Nominas ?", which puts a list of periods in their place.
    void severalPeriodsFields(const PayrollFields& options, std::string listButton = "?Button8");
    // "Maneja Periodo Adicional ?" and, while it is ticked, that period's fields. `betweenCheckAndPeriod` adds
    // controls of the window's own after the check.
    void extraPeriodFields(std::string lookupButton, Lookup lookup = Lookup::SLCCPR1,
                           const std::string& prompt = "Periodo Adicional :",
                           const Handler& betweenCheckAndPeriod = {});

    struct BankField {
        Variable code = {};  // glo.BCO, unless another is given
        std::size_t width = 12;
        std::string prompt = "Banco :";
        std::string tip = "Banco";
        std::string button = "?CallLookup:3";
        Handler chosen = {};    // typed or looked up; its row is in buffers.bco
        Handler lookedUp = {};  // after that, only when the button was used
    };
    // The run's bank.
    Control& bankField(BankField field);
    Control& bankField() { return bankField(BankField{}); }
    // Any other field for a bank's code; it is not required.
    Control& otherBankField(const BankField& field);
    // The company's account and branch that the last lookup chose; blank ones when they are of another bank.
    [[nodiscard]] BCT companyAccount(std::string_view bank) const;
    [[nodiscard]] BCU companyBranch(std::string_view bank) const;

    // The run's file: glo.OUPUT, unless another is given.
    Control& fileField(Variable name = {}, std::string prompt = "Archivo a Transferir :", std::size_t width = 60);
    // "Borrar Archivo Anterior", on "Si".
    Control& eraseOption();
    // "Selecciona Empleados ?", not ticked.
    Control& employeeCheck();
    // The same, as the last window left it.
    Control& employeeCheckAsLeft();
    // "Tipo de Seleccion :", on "No Aplica". The employee check then shows, and counts, only with "Empleado".
    Control& selectionTypeField();
    // The button that shows how each net is split over the employee's accounts.
    Control& distributionAction(std::string name, std::string text);

    // The check that has the run log follow everybody, and the entry for one employee.
    void debugFields(Debug& debug, std::string checkText, std::string employeePrompt);

    // "Para la Transferencia ", `title`, a blank and today's date.
    [[nodiscard]] std::string logHeading(std::string_view title) const;
    // The run that the standard fields describe.
    [[nodiscard]] PaymentRun newRun() const;
    [[nodiscard]] const Selection& selection() const { return selection_; }
    // What the transfer button does, for a window with a second one.
    void transfer();
    // Its checks alone, with their messages.
    bool passesChecks();

private:
    void open() final;
    [[nodiscard]] bool complete() const;
    [[nodiscard]] bool overSeveralPeriods() const { return offersSeveralPeriods_ && glo.SLCMULTNOM; }
    [[nodiscard]] bool mayTagEmployees() const {
        return !offersSelectionType_ || sameCode(glo.TPSELECCION, "Empleado");
    }
    bool tagEmployees();
    bool classifyEmployees();

    std::vector<Condition> required_;
    bool buttonsPlaced_ = false;
    bool progressPlaced_ = false;
    Variable bank_;
    Variable file_;
    bool offersEmployeeCheck_ = false;
    bool offersSelectionType_ = false;
    bool offersSeveralPeriods_ = false;
    bool hasExtraPeriod_ = false;
    std::vector<QCN> listedPeriods_;  // this window's own: any other that opens empties glo.QCN
    Selection selection_;
};

}  // namespace qvbc
