// Corficolombiana, which pays into accounts at any bank: one semicolon-separated line for each payment.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

// The first of the given names or surnames, and the others. A tab between them parts them as a blank does.
std::pair<std::string, std::string> firstAndRest(const std::string& given) {
    const std::string names = blankControls(given);
    const std::size_t blank = names.find(' ');
    if (blank == std::string::npos) return {names, ""};
    return {names.substr(0, blank), trim(names.substr(blank))};
}

class Corficolombiana final : public FamilyWindow {
public:
    explicit Corficolombiana(Session& on)
        : FamilyWindow(on, "Qvbc0:Corficolombiana", "Transferencia Corficolombiana") {}

private:
    struct {
        Date FECHA;
        bool DEBUG = false;
    } loc;

    void describe() override {
        // The first two are only declared: this file has no use for them.
        parameter({"Corfi:Servicio", "Servicio solicitado para Archivo BanIstmo de Panama"});
        parameter({"Corfi:Ruta", "Ruta y Tránsito para Archivo BanIstmo de Panama"});
        glo.OUPUT = parameterOrDefault({"Corfi:ouput", "Archivo Salida de BanIstmo de Panama", "c:\\Panama.txt"});
        loc.DEBUG = numberParameter("Corfi:Debug", "Debug") != 0;
        glo.TPSELECCION = "No Aplica";

        periodFields();
        bankField();
        fileField();
        dateField("Fecha de Pago :", {"LOC:FECHA", loc.FECHA}, "?Button6");
        employeeCheck().show(false);
        eraseOption();
        captionRefusals("ATENCION");
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payroll = PayrollScan::byBankAndConcept();
        run.payees.acceptAnyBank();
        run.file->trimsLines = true;
        run.file->refusal = "{error} detalle {reason}";
        run.layout.rounding = Rounding::UnitsDown;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.logHeading = logHeading("fiduciaria Banco bogora");
        if (loc.DEBUG) trace(run);
        run.nobodyPaid = {"Enlace de Corficolombiana no generado", "Revise", Icon::Question};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        const auto [firstName, otherNames] = firstAndRest(payment.emp.NOMBRE);
        const auto [firstSurname, otherSurnames] = firstAndRest(payment.emp.APELLIDO);
        return Record("DET", Delimiter{';'})
            .literal("GE")
            .amount("VALOR", Record::anyWidth, payment.amount)
            .literal(loc.FECHA.format("DD/MM/YYYY"))
            .literal("C")
            .code("DOCTO_IDENT", 10, account.DOCTO_IDENT)
            .text("NOMBRE1", 20, firstName)
            .text("NOMBRE2", 20, otherNames)
            .text("APELLIDO1", 20, firstSurname)
            .text("APELLIDO2", 20, otherSurnames)
            .literal("")
            .literal("")
            .text("BANCO", 3, payment.clearingCode())
            .literal(account.TIPO_CTA == "A" ? "CH" : "CC")
            .code("CTA_BCO", 23, account.CTA_BCO);
    }

    void trace(PaymentRun& run) {
        run.debug.DEBUG = true;
        run.trace = [this](Step step, const Candidate& candidate) {
            const EMP& emp = candidate.emp;
            if (step == Step::Read) {
                log.add("*****EMPLEADO ", emp.EMPLEADO, " EMP:FORMAPAGO ", emp.FORMAPAGO, " FPF:MULTIPLESCTAS ",
                        candidate.fpf.MULTIPLESCTAS, " FPF:Req_Banco ", candidate.fpf.REQ_BANCO, " EMP:Banco ",
                        emp.BANCO, " GLO:BCO ", glo.BCO, " glo:slcEmp ", glo.SLCEMP);
            } else if (step == Step::Net) {
                log.add("*****EMPLEADO ", emp.EMPLEADO, " VlrNet$ ", candidate.net);
            }
        };
        run.scanned = [this](const Payments& shares) { log.add("RECORDS(QEMPT)  ", shares.size()); };
        run.ledger.adjust = [this](const Payment& payment, const LedgerEntry& entry) {
            log.add(" GRABANDO CHQT EMPLEADO ", payment.emp.EMPLEADO, " LOC:VALOR ", entry.value);
        };
    }
};

const Exported corficolombiana{"QVBC0:CORFICOLOMBIANA@F", entryOf<Corficolombiana>};

}  // namespace
}  // namespace qvbc::colombia1
