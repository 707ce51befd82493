// Gentiex for a payroll: one giro for each account at the bank, in lines of 400 characters.
#include "agrario/gentiex_window.h"

namespace qvbc::agrario {
namespace {

// The fields and the run's settings that only a payroll needs; the base class calls these
// overrides while it describes the window and before it pays.
class PayrollGentiex final : public GentiexWindow {
public:
    explicit PayrollGentiex(Session& on)
        : GentiexWindow(on, {.source = GiroSource::Payroll,
                             .identifier = "Qvbc0:AgrarioGentiext",
                             .nameInLog = "Qvbc0:AgrarioGentiext",
                             .paymentFormVariable = "LOC:FORMAPAGO",
                             .netVariable = "VlrNet$",
                             .fileWidth = 60}) {}

private:
    void describeSource() override {
        forgetLastRun();
        periodFields();
    }

    void describeSelection() override { selectionTypeField(); }
    void describeEmployeeCheck() override { employeeCheck(); }

    void adapt(PaymentRun& run) override {
        run.payroll = PayrollScan::byBankAndConcept();
        // For "Banco" and "Fija" every candidate counts as paid at the bank; for "Sucursal" the
        // run keeps the test it came with.
        if (!sameCode(loc.TIPOTRANS, "Sucursal")) run.payees.atBank = [](const Candidate&) { return true; };
        // A giro is collected by the employee, whoever holds the account.
        run.ledger.adjustRow = [](const Payment& payment, CHQT& row) { row.IDTERCERO = payment.emp.DOCTO_IDENT; };

        if (loc.DEBUG) {
            run.payroll.statementBuilt = [this](std::string_view sql) { log.add(" FILTRADO EMP ", sql); };
        }
        run.trace = [this](Step step, const Candidate& candidate) {
            if (step == Step::Read) traceEmployee(candidate);
            if (step == Step::Net) traceNet(candidate);
        };
        // Shares are traced for everybody or for the one employee named in DEBUGEMP; without
        // either the callback is not set here.
        if (loc.DEBUG || !loc.DEBUGEMP.empty()) {
            run.scanned = [this](const Payments& shares) { traceShares(shares); };
        }
    }

    // Every share at the bank goes to traceGiro, traced or not, because it also keeps the running
    // sums. If only the third giro belongs to the traced employee, its line still shows the sums
    // of three.
    void traceShares(const Payments& shares) {
        for (const Payment& share : shares) {
            if (share.traced) log.add(shareLine(share, glo.BCO));
            if (sameCode(share.qempt().BANCO, glo.BCO)) traceGiro(share.qempt(), share.traced);
        }
    }
};

const Exported gentiex{"QVBC0:AGRARIOGENTIEXT@F", entryOf<PayrollGentiex>};

}  // namespace
}  // namespace qvbc::agrario
