// Banco Agrario: one record of 125 characters for each payment, no header. Two product lines share it.
#include "agrario/agrario_window.h"

namespace qvbc::agrario {
namespace {

// What tells apart two windows that are otherwise the same. The window keeps only a reference to
// its product line, so an instance has to outlive it, as the two constants below do.
struct ProductLine {
    const char* identifier;
    const char* nameInLog;
    // The two lines write opposite digits for the type of an account.
    const char* savings;
    const char* current;
    bool alwaysChecksLedger;  // whatever "Qvbc:ValidaChqt" says
    // Adds a second log line for a share at the chosen bank, and only in a run whose debugging
    // covers everybody.
    bool tracesRecords;
};

constexpr ProductLine qvbc0{.identifier = "Qvbc0:Agrario",
                            .nameInLog = "Rxbc:Agrario",
                            .savings = "4",
                            .current = "3",
                            .alwaysChecksLedger = true,
                            .tracesRecords = true};
constexpr ProductLine rxbc0{.identifier = "Rxbc0:Agrario",
                            .nameInLog = "Rxbc0:Agrario",
                            .savings = "3",
                            .current = "4",
                            .alwaysChecksLedger = false,
                            .tracesRecords = false};

// describe binds the fields to loc and glo; generate turns their values into a PaymentRun, and pay
// calls back into isAlreadyPaid, detail and the trace functions while it works through the
// employees.
class Agrario final : public AgrarioWindow {
public:
    Agrario(Session& on, const ProductLine& line)
        : AgrarioWindow(on, line.identifier, "Transferencia Agrario"), line_(line) {}

private:
    // F_APLICA is the date of the ledger entries and DESCRIPCION the reference in each record;
    // AGRUP names a grouping that the payroll scan leaves out.
    struct : Debug {
        Date F_APLICA;
        Text<10> DESCRIPCION;
        Text<20> AGRUP;
    } loc;

    void describe() override {
        forgetLastRun();
        glo.OUPUT = parameterOrDefault({"Agrario:ouput", "Archivo de Exportacion para Bancolombia", "a:\\Ach.txt"});
        loc.DEBUG = numberParameter("Agrario:Debug", "Visualizar transfercia Bancolombia Ach") != 0;
        loc.DEBUGEMP = parameter({"Agrario:DebugEmp", "Visualizar transfercia Bancolombia Ach para empleado "});
        loc.AGRUP = parameter({"CH:AGRUP", "Agrupacion"});
        loc.DESCRIPCION = "NOMINA";
        loc.F_APLICA = session.today();

        window.tab("Generales");
        // Choosing a period puts its end date over today's date, which holds until then; the date
        // field below can still change it.
        severalPeriodsFields({.periodChosen = [this] { loc.F_APLICA = buffers.cpr.F_FINAL; }});
        payingBankField();
        fileField();
        dateField("Fecha Aplicacion :", {"LOC:F_APLICA", loc.F_APLICA}, "?Button7");
        window.control("?Button7").text("");  // the calendar button has no caption, only its tip
        field("Referencia :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10).tip("Descripcion");
        extraPeriodFields("?CallLookup:5");
        eraseOption();
        employeeCheck();

        window.tab("Variables");
        debugFields(loc, "Visualizacion   General ===>  Agrario:Debug", "Por Empleado ===> Agrario:DebugEmp");

        require(loc.DESCRIPCION);
        button.incomplete.caption = " Atencion ";
        button.noMovements.reset();
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payroll.excludedGrouping = loc.AGRUP;
        run.payroll.knowsAgreements = true;
        // The ledger sits in a shared pointer made with the closure, so that copies of the
        // callback go on using the one ledger, and a new run begins with a fresh one.
        run.payroll.alreadyPaid = [this, ledger = std::make_shared<Ledger>(session)](const Candidate& candidate) {
            return isAlreadyPaid(*ledger, candidate);
        };
        run.layout.rounding = Rounding::Units;
        // The bank's own code is read here once, when the closure is made, and stands in wherever
        // the payee's branch has no COD_ENT.
        run.layout.detail = [this, achCode = db.get<BCO>(glo.BCO).CDGACH](const Payment& payment) {
            return detail(payment, orElse(payment.bcu.COD_ENT, achCode));
        };
        run.ledger.entry.branch = debitAccount().SUCURSAL;
        run.ledger.entry.account = debitAccount().CUENTA;
        run.ledger.entry.date = loc.F_APLICA;
        describeLog(run);
        pay(session, run);
    }

    // One ledger for the run's checks, which reads each period's rows once.
    bool isAlreadyPaid(Ledger& ledger, const Candidate& candidate) {
        const std::string& employee = candidate.emp.EMPLEADO;
        return line_.alwaysChecksLedger ? ledger.warnIfPaid(candidate.period, employee, false)
                                        : ledger.O_VALIDACHQT(candidate.period, employee, candidate.traced);
    }

    // The widths add up to the 125 of the record: 4 + 15 + 1 + 17 + 1 + 30 + 12 + 3 + 42, so a
    // wider column needs another to give way. The run rounds to whole units, which is why the
    // cents are the fixed text ".00". An account of TIPO_CTA "A" gets 4 from qvbc0 and 3 from
    // rxbc0; every other type, a blank one too, counts as current.
    [[nodiscard]] Record detail(const Payment& payment, std::string_view office) const {
        return Record("DTI", 125)
            .text("CODBANCO", 4, office)
            .digits("CEDULA", 15, payment.qempt().IDTERCERO, Align::Right)
            .literal("1")  // TIPIDEN
            .digits("CUENTA", 17, payment.qempt().CTA_BCO, Align::Right)
            .literal(payment.qempt().TIPO_CTA == "A" ? line_.savings : line_.current)
            .text("NOMBRE", 30, payment.name())
            .amount("VALOR", 12, payment.amount, Align::Right)
            .literal(".00")
            .text("REFERENCIA", 42, loc.DESCRIPCION);
    }

    void describeLog(PaymentRun& run) {
        const Date today = session.today();
        run.logHeading = cat("Para la Transferencia Agrario - El proceso ", line_.nameInLog, " ", today.day(),
                             today.format(".MM.YYYY"), " multiples nominas ", glo.SLCMULTNOM);
        run.logAfterCompany = " loc:credipago 0";
        run.debug = loc;
        run.trace = [this](Step step, const Candidate& candidate) {
            if (step == Step::Read) traceEmployee(candidate);
            if (step == Step::Statement) log.add("FILTRADO MLQ ", candidate.statement);
        };
        run.payroll.agreementNetTaken = [this](const Candidate& candidate, std::string_view structure) {
            log.add(agreementNetLine(candidate, structure, selection().scope));
        };
        if (loc.coversEverybody()) run.scanned = [this](const Payments& shares) { traceWriting(shares); };
    }

    // With three shares of which two are at the chosen bank, qvbc0 logs five lines and rxbc0
    // three.
    void traceWriting(const Payments& shares) {
        for (const Payment& share : shares) {
            log.add(shareLine(share, glo.BCO));
            if (!line_.tracesRecords || !sameCode(share.qempt().BANCO, glo.BCO)) continue;
            log.add(" EMPLEADO ", share.emp.EMPLEADO, " VALOR ", share.qempt().NETO, " TipCuenta ",
                    share.emp.TIPO_CTA);
        }
    }

    const ProductLine& line_;
};

// The product line is a template argument, so each export gets a plain function of the same
// signature. The window lives for one call, and its response goes back as a number.
template <const ProductLine& line>
int entry(Session& session, const Call& call) {
    return static_cast<int>(Agrario(session, line).run(call.request));
}

const Exported agrario{"QVBC0:AGRARIO@F", entry<qvbc0>};
const Exported twin{"RXBC0:AGRARIO@F", entry<rxbc0>};

}  // namespace
}  // namespace qvbc::agrario
