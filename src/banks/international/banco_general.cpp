// Banco General, Panama: eight fields of fixed width, between commas, for each payment; no header.
#include "banks/international/family.h"
#include "banks/international/panama_document.h"
#include "transfer/trace.h"

namespace qvbc::international {
namespace {

// Writes one line of comma-separated columns for each payment and can log how each was arrived at.
// describe() reads the parameters first and shows most of them again on a second tab, bound to the
// same variables. generate() sets up the run, trace() hangs the logging on it, and pay() then
// calls back into detail() and the trace methods. traceShare() builds its line with detail() too,
// so a change in the order of the columns touches both.
class BancoGeneral final : public FamilyWindow {
public:
    explicit BancoGeneral(Session& on) : FamilyWindow(on, "Qvbc0:BancoGeneral", "Transferencia Banco General") {}

private:
    // Inherits the switches DEBUG and DEBUGEMP, so that loc itself can be given to debugFields()
    // and assigned to run.debug.
    struct : Debug {
        Text<1> TP_TRANS;
        Text<80> OBSERVACION;
    } loc;

    void readParameters() {
        glo.OUPUT = parameter({"Qvbc:BcoGralOuput", "Archivo Salido de Banco", "C:\\Pagos.txt"});
        // Any number other than zero turns the general trace on.
        loc.DEBUG = numberParameter("Qvbc:BcoGralDebug", "Visualizar transferencia Banco General") != 0;
        loc.DEBUGEMP = parameter({"Qvbc:BcoGralDebugEmp", "Visualizar Trans Banco General para empleado"});
        loc.TP_TRANS = parameter({"Qvbc:BcoGralTpTrans", "Transaccion Banco General", "C"});
        loc.OBSERVACION = parameter(
            {"Qvbc:BcoGralObser", "Transaccion Banco General Observacion", "REF*TXT**PLANILLA SEMANAL**\\"});
    }

    void describe() override {
        readParameters();
        // The window opens without a bank, even if glo still holds one, so that the lookup below
        // also fills in the branch and account that belong to the chosen bank.
        glo.BCO.clear();
        // Named once because both tabs show it: the two fields edit the same value. The
        // transaction type and the file are shared in the same way.
        const Variable observation{"LOC:OBSERVACION", loc.OBSERVACION};
        const Variable transaction{"LOC:TP_TRANS", loc.TP_TRANS};

        window.tab("General");
        field("Observación :", observation, 80);
        periodFields();
        // Looking up the bank also puts the company's branch and account at that bank into glo,
        // replacing what was there.
        bankField({.lookedUp = [this] {
            const BCT account = companyAccount(glo.BCO);
            glo.SUC_EMPRESA = account.SUCURSAL;
            glo.CTA_EMPRESA = account.CUENTA;
        }});
        field("Tipo de Transaccion :", transaction, 1).tip("Tipo de Transaccion :");
        const Variable file = fileField().variable();
        employeeCheck();
        eraseOption();

        window.tab("Visualizacion y Variables");
        debugFields(loc, "Visualizacion   General ===>  Qvbc0:BcoGralDebug",
                    "Por Empleeado ===> Qvbc0:BcoGralDebugEm");
        field("Archivo Salido de Banco ==> Qvbc0:BcoGralOupu", file, 255).secured(false);
        field("Tipo de Transaccion ==> Qvbc0:BcoGralTpTrans", transaction, 1).secured(false);
        field("Observacion ==> Qvbc0:BcoGralObser", observation, 80).secured(false);

        button.incomplete.caption = "Revise";
        button.focusWhenIncomplete = "?GLO:TIPO_NOM";
        // The window stays open after a run, so whatever generate() leaves in loc holds for the
        // next one.
        button.closesWindow = false;
    }

    // The message that there are no movements follows.
    bool ready() override {
        if (!db.any<MLQ>()) window.focus(button.focusWhenIncomplete);
        return true;
    }

    void generate() override {
        PaymentRun run = newRun();
        // Replaces the whole payroll part of the run, so it must stand before trace(), which puts
        // its own callback into that part and would otherwise lose it.
        run.payroll = PayrollScan::byBankAndConcept();
        run.file->refusal = "{error} DET {reason}";
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.asWritten = true;
        run.nobodyPaid = {"Transferencia del Banco General de Panama No Terminada ", "Proceso No Terminado",
                          Icon::Information};
        run.paid = [](const Totals& totals) {
            return Message{
                cat("Transferencia del Banco General de Panama Terminada con ", totals.count, " de registros"),
                "Proceso Terminado", Icon::Information};
        };
        trace(run);
        pay(session, run);
        // Has to wait until pay() is done, because the callbacks read loc.DEBUG while it works.
        // DEBUGEMP keeps its value, so the next run still follows that employee.
        if (!loc.DEBUGEMP.empty()) loc.DEBUG = false;  // following one employee switches the general trace off
    }

    // Four digits and five blanks. Without the entity code of the employee's branch, the bank is the window's.
    [[nodiscard]] std::string bankColumn(const Payment& payment) const {
        // Decides two things together: which code is written, and whether the column is marked as
        // the company's. Both must follow the same test, or the mark would go with the employee's
        // own bank code.
        const bool windowsBank = isBlank(payment.bcu.COD_ENT);
        Record column("DET", 9);
        if (windowsBank) column.ofCompany("Banco :");
        return column.digits("BANCO", 4, windowsBank ? std::string(glo.BCO) : payment.bcu.COD_ENT).blanks(5).line();
    }

    // The document number comes from the employee record, but the account from the share being
    // paid. bankColumn() goes in as a finished literal, which keeps its five trailing blanks and
    // counts as one field. traceShare() relies on there being eight fields in this order.
    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& paid = payment.qempt();
        return Record("DET", Delimiter{})
            .code("CEDULA", 15, normalizeIdentityDocument(payment.emp.DOCTO_IDENT), Align::Left)
            .text("NOMBRE", 22, payment.name(), Align::Left)
            .literal(bankColumn(payment))
            .code("CUENTA", 17, paid.CTA_BCO, Align::Left)
            .literal("4")  // account type
            .decimal("VALOR", 8, payment.amount, Align::Left)
            .text("TP_TRANS", 1, loc.TP_TRANS, Align::Left)
            .text("OBSERVACION", 80, loc.OBSERVACION, Align::Left);
    }

    void trace(PaymentRun& run) {
        run.logHeading = logHeading("Banco General - El proceso Qvbc0:BancoGeneral");
        // Takes over the switches as they stand before the run.
        run.debug = loc;
        // The callback is set whether or not the trace is on, and looks at the switch when it is
        // called.
        run.payroll.statementBuilt = [this](std::string_view statement) {
            if (loc.DEBUG) log.add(" FILTRADO EMP ", statement);
        };
        run.trace = [this](Step step, const Candidate& who) { traceEmployee(step, who); };
        // Goes through all the shares but logs only those marked as traced, each under its own
        // employee.
        run.scanned = [this](const Payments& shares) {
            for (const Payment& share : shares) {
                if (share.traced) forEmployee(share.emp.EMPLEADO, [&] { traceShare(share); });
            }
        };
    }

    // Only the steps Read and Net leave a line; the others pass in silence.
    void traceEmployee(Step step, const Candidate& who) {
        const EMP& emp = who.emp;
        if (step == Step::Read) {
            log.add(employeeLine(who, glo.BCO), " glo:slcEmp ", glo.SLCEMP);
        } else if (step == Step::Net) {
            log.add(" EMPLEADO ", emp.EMPLEADO, " NOMBRE ", emp.APELLIDO, " ", emp.NOMBRE, " VlrNet$ ", who.net);
        }
    }

    // Takes the share by value because it sets the amount on it; the list that the run goes on to
    // use stays as it was.
    void traceShare(Payment share) {
        const std::string employee = " EMPLEADO " + share.emp.EMPLEADO;
        log.add(shareLine(share, glo.BCO));
        // A share at another bank gets its first line and no more, since the rest describes a
        // record for the window's bank.
        if (!sameCode(share.qempt().BANCO, glo.BCO)) return;

        // Called only for what it writes to the log; detail() normalizes the document again for
        // the column.
        normalizeIdentityDocument(share.emp.DOCTO_IDENT, &log);
        // Set on the copy as well, so that detail() below shows the same amount that the log lines
        // report.
        const Amount net = share.amount = share.qempt().NETO.rounded(2);
        // Splits the net for the log. With 1234.56 the whole part is 1234 and the rest 0.56,
        // logged once with a thousandth added and once times 100, as 56, beside the value padded
        // to 8 places.
        const Amount whole = net.truncated();
        const std::string upToDecimals = cat(employee, " VlrNet$ ", net, " ENTERO ", whole, " DECIMALES ");
        log.add(employee, " VlrNet$ ", net);
        log.add(upToDecimals, net - whole + Amount(1) / 1000);
        log.add(upToDecimals, (net - whole) * 100, " VALOR ", padRight(net.fixed(2), 8));

        // Fields are picked by position, 0 for the document to 7 for the observation. A column
        // added to detail() in front of another shifts all the labels after it.
        const std::vector<std::string> field = split(detail(share).line(), ',');
        log.add(" GRABANDO REGISTRO", employee, " CEDULA ", field[0], " NOMBRE ", field[1], " BANCO ", field[2],
                " CUENTA ", field[3], " TIPO CUENTA ", field[4], " VALOR ", field[5], " TIPO TRANSACCION ",
                field[6], " DETALLE ", field[7], " VALOR ", net, " BANCO ", glo.BCO, " SUCURSAL  CUENTA ");
    }
};

const Exported bancoGeneral{"QVBC0:BANCOGENERAL@F", entryOf<BancoGeneral>};

}  // namespace
}  // namespace qvbc::international
