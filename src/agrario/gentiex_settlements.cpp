// Gentiex for the final settlements of the launcher's criteria: one giro for each, in lines without filling.
#include "agrario/gentiex_window.h"
#include "selection/classification.h"

namespace qvbc::agrario {
namespace {

// chooseEmployees puts the user's criteria into glo.FILTRADO and glo.ORDEN, from where scan takes
// them when adapt sets up the run, so it has to come before generate.
class SettlementGentiex final : public GentiexWindow {
public:
    explicit SettlementGentiex(Session& on)
        : GentiexWindow(on, {.source = GiroSource::Settlements,
                             .identifier = "Qvbc0:QvldAgrarioGentiext",
                             .nameInLog = "Qvbc:AgrarioGentiext",
                             .paymentFormVariable = "LOC:FORMA_PAGO",
                             .netVariable = "loc:VlrNet",
                             .fileWidth = 255}) {}

private:
    void describeSource() override {
        parameter(sqlDatePicture);
        window.line();
        window.check({"LOC:CTLBCOEMP", onlyEmployeesOfBank_}, "Controla Banco del Empleado ?");
        require(loc.NROGENT, loc.FECHA_GIRO);
        button.noMovements.reset();
    }

    void describeSelection() override {
        window.line("Tipo de Seleccion :");
        window.dropList({"GLO:TPSELECCION", glo.TPSELECCION}, choicesOf({"Clasificado", "No Aplica"}));
    }

    [[nodiscard]] bool classified() const { return sameCode(glo.TPSELECCION, "Clasificado"); }

    // With "No Aplica" there is nothing to ask. Otherwise a criteria window that ends in any other
    // way than completed makes this false, with the focus back on the bank.
    bool chooseEmployees() override {
        if (!classified()) return true;
        if (Response{session.call("QVBC0:WINCLAEMP@F", {})} != Response::Completed) {
            window.focus("?GLO:BCO");
            return false;
        }
        buildFilter();
        return true;
    }

    // The criteria window leaves an order for employees, by surname, which a settlement does not have.
    void buildFilter() {
        std::vector<std::string> ranges;
        std::vector<std::string> order;
        // A copy, so that the upper-case CAMPO which rangeCondition gets does not change the list
        // in glo. Entries with a CNS of zero or less are passed over.
        for (QCL criterion : glo.QCL) {
            if (criterion.CNS <= 0) continue;
            const std::string column = clip(criterion.CAMPO);
            // Only the first column of the order keeps its letters: emp.banco and emp.ciudad
            // become "emp.banco,EMP.CIUDAD". A criterion of the class Empleado limits the rows but
            // does not order them.
            if (criterion.CLASIFICA != "Empleado") order.push_back(order.empty() ? column : upper(column));
            criterion.CAMPO = upper(column);
            ranges.push_back(rangeCondition(criterion, glo.DRIVERPEGAR));
        }
        glo.FILTRADO = join(ranges, " And ");
        glo.ORDEN = join(order, ",");
    }

    [[nodiscard]] SettlementScan scan() const {
        SettlementScan scan;
        scan.onlyEmployeesOfBank = onlyEmployeesOfBank_;
        scan.settlementsRefusal = {"{error} LDE {reason} {sql}", true};
        // Without this test a filter left in the globals by an earlier choice would still narrow a
        // run for which "No Aplica" was chosen.
        if (classified()) {
            scan.condition.addVerbatim(glo.FILTRADO.empty() ? " " : cat(" AND ", glo.FILTRADO, " "));
            scan.firstOrder = glo.ORDEN;
        }
        return scan;
    }

    void adapt(PaymentRun& run) override {
        // First, since the tracing below sets a callback inside run.settlements, which has to hold
        // a scan by then.
        run.settlements = scan();
        // writeGentiex fills every line to 400 characters; this has the file take the filling off
        // again.
        run.file->trimsLines = true;
        // Another bank may have a transaction of the same number.
        run.ledger.cleanUp.condition = Sql(" AND  CHQT.BANCO_G  = ?", bankInLedger(glo.BCO));
        // A giro is filed under a payroll of two characters and two, as the transfer windows name it.
        run.prepare = [](Payment& payment) {
            payment.period.TIPO_NOM = left(payment.period.TIPO_NOM, 2);
            payment.period.CLASE_NOM = left(payment.period.CLASE_NOM, 2);
        };

        if (loc.DEBUG) {
            run.settlements->statementBuilt = [this](std::string_view sql) { log.add(" FILTRADO LQE ", sql); };
        }
        run.trace = [this](Step step, const Candidate& candidate) {
            if (step == Step::Net) traceNet(candidate);
            if (step == Step::Split) traceSettlement(candidate);
        };
        if (loc.coversEverybody()) traceWriting(run);
    }

    void traceSettlement(const Candidate& candidate) {
        const PayrollKey& period = candidate.period;
        log.add(" EMPLEADO ", candidate.emp.EMPLEADO, " TIPO_NOM ", period.TIPO_NOM, " CLASE ", period.CLASE_NOM,
                " ANO ", period.ANO, " MES ", period.MES, " PERIODO ", period.PERIODO, " glo:bco ", glo.BCO);
        // traceGiro adds each settlement to the running sums, so the last line logged shows the
        // totals.
        if (loc.coversEverybody()) traceGiro(ownAccount(candidate.emp, candidate.net), true);
    }

    void traceWriting(PaymentRun& run) {
        run.scanned = [this](const Payments& giros) {
            if (!giros.empty()) log.add(" REGISTRA ENCABEZADO RECORDS(QAGR) ", giros.size());
        };
        // Used for its moment, not to adjust anything: both arguments are const, and their values
        // are only logged.
        run.ledger.adjust = [this](const Payment& payment, const LedgerEntry& entry) {
            const EMP& emp = payment.emp;
            log.add(" Qvld:O_CreaCHQT EMPLEADO ", emp.EMPLEADO, " BANCO ", emp.BANCO, " SUCURSAL ", emp.SUCURSAL,
                    " CTA_BCO ", emp.CTA_BCO, " TIPO_CTA ", emp.TIPO_CTA, " LOC:VALOR ", entry.value,
                    " FORMA PAGO ", glo.FORMAPAGO);
        };
    }

    // Bound to the check box and read by scan, so it holds what the user last ticked.
    bool onlyEmployeesOfBank_ = false;
};

const Exported gentiex{"QVBC0:QVLDAGRARIOGENTIEXT@F", entryOf<SettlementGentiex>};

}  // namespace
}  // namespace qvbc::agrario
