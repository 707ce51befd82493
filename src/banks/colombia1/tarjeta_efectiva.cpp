// Tarjeta Efectiva, the card of the Fiduciaria Banco de Bogotá: one line of 32 characters for each payment.
#include "banks/colombia1/family.h"
#include "transfer/document_type.h"

namespace qvbc::colombia1 {
namespace {

// Writes a file of details only, with no header or totals line set. Payments are limited to one
// bank and, on request, to one of its branches; the test is made once on the employee and again on
// each account that receives a share.
class TarjetaEfectiva final : public FamilyWindow {
public:
    explicit TarjetaEfectiva(Session& on) : FamilyWindow(on, "Qvbc0:TarjetaEfec", "Transferencia Fiduciaria") {}

private:
    struct {
        long DEBUG = 0;
        Text<2> SUCURSAL;
        bool FILSUC = false;
        Text<4> BCO;
        Text<1> TIPO_OPER;
    } loc;

    void readParameters() {
        // The fallback is given twice: as the parameter's default, and through orElse for a value
        // that comes back empty.
        glo.BGT =
            orElse(parameter({"Efect:Archivo", "Archivo de Exportacion para Efectiva", "C:\\FiduciariaEfect.txt"}),
                   "C:\\FiduciariaEfect.TXT");
        // Those whose value is dropped are only declared: this file has no use for them.
        parameter({"Efect:EMPRESA", "Nombre de la Empresa"});
        parameter({"Efect:NITEMP", "Nit"});
        parameter({"Efect:TIPODCTO", "Nit"});
        parameter({"Efect:NROPROD", "Nro de Producto"});
        parameter({"Efect:TIP_PROD", "Tipo de Producto"});
        loc.TIPO_OPER = parameter({"Efect:TIPO_OPER", "Tipo de Operacion"});
        parameter({"Efect:Convenio", "Convenio Efectiva"});
        loc.DEBUG = numberParameter("Efect:Debug", "Debug");
    }

    void describe() override {
        readParameters();
        field("Visualizador :", {"LOC:DEBUG", loc.DEBUG}, 1);
        window.line();
        window.entry({"LOC:SUCURSAL", loc.SUCURSAL}, 2).tip("Sucursal");
        window.check({"LOC:FILSUC", loc.FILSUC}, "Filtra por Sucursal ?");
        periodFields();
        // Choosing the bank presets the branch with that of the company's account there. The user
        // can still change it, and it limits the payments only when the filter is checked.
        bankField({.code = {"LOC:BCO", loc.BCO}, .width = 4, .chosen = [this] {
                       loc.SUCURSAL = companyAccount(loc.BCO).SUCURSAL;
                   }});
        field("Tipo de Operación :", {"LOC:TIPO_OPER", loc.TIPO_OPER}, 1).tip("Tipo Operación");
        fileField({"GLO:BGT", glo.BGT});
        eraseOption();
        employeeCheckAsLeft();
        // The type of operation fills a place in each line, so it may not be left blank.
        require(loc.TIPO_OPER);
        captionRefusals("Revise");
        button.requiresFile = false;
        button.icon.clear();
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payroll.byBank = true;
        // Also an employee with several accounts must have his own at this bank.
        run.payees.atBank = [this](const Candidate& candidate) {
            return isPaid(candidate.emp.BANCO, candidate.emp.SUCURSAL);
        };
        // Tests the account of each share by the same rule, so a part that goes to another bank
        // stays out of this file.
        run.payees.account = [this](const Payment& share) {
            return isPaid(share.qempt().BANCO, share.qempt().SUCURSAL);
        };
        run.file->refusal = "{error} {reason}";
        // Amounts are paid in whole units here, unlike files that carry cents.
        run.layout.rounding = Rounding::Units;
        // The document types are created once, with the lambda, and then serve the whole run
        // instead of being set up anew for each payment.
        run.layout.detail = [this, types = std::make_shared<DocumentTypes>(db)](const Payment& payment) {
            if (payment.traced) trace(payment.qempt());
            return detail(payment, types->of(payment.emp, log));
        };
        // The ledger takes the branch of the company's account, read again here, and not the one
        // in the window, which may have been changed to filter employees.
        const BCT account = companyAccount(loc.BCO);
        run.ledger.entry.branch = account.SUCURSAL;
        run.ledger.entry.account = account.CUENTA;

        run.logHeading = logHeading("fiduciaria Banco bogora");
        run.debug.DEBUG = loc.DEBUG != 0;
        run.trace = [this](Step step, const Candidate& candidate) { trace(step, candidate); };
        // The count of shares is hooked in only when debugging is on.
        if (run.debug.DEBUG) {
            run.scanned = [this](const Payments& shares) { log.add(" ******RECORDS(QEMPT) ", shares.size()); };
        }
        run.nobodyPaid = {"Enlace FIDUCIARIA  no generado", "Revise ", Icon::Question};
        pay(session, run);
    }

    // With the filter off, or on with a blank branch, each branch of the bank passes. With the
    // filter on and branch "05", only accounts of "05" do. The bank must match in all cases.
    [[nodiscard]] bool isPaid(const std::string& bank, const std::string& branch) const {
        return bank == loc.BCO && (!loc.FILSUC || loc.SUCURSAL.empty() || branch == loc.SUCURSAL);
    }

    // The widths 1 + 15 + 1 + 15 make the 32 characters of the line. The identity comes from the
    // employee's record, not from the account being paid.
    [[nodiscard]] Record detail(const Payment& payment, const std::string& documentType) const {
        return Record("DET1", 32)
            .text("TIPID", 1, documentType)
            .digits("IDENT", 15, payment.emp.DOCTO_IDENT)
            .ofCompany("Tipo de Operación :")
            .digits("TIPOPER", 1, loc.TIPO_OPER)
            .amount("VALOROPER", 15, payment.amount);
    }

    void trace(Step step, const Candidate& candidate) {
        const EMP& emp = candidate.emp;
        const std::string employee = padRight(left(emp.EMPLEADO, 12), 12);
        // On reading, only employees whose form of payment has REQ_BANCO set to S are logged; the
        // net is logged without that condition.
        if (step == Step::Read && sameCode(candidate.fpf.REQ_BANCO, "S")) {
            log.add("*****EMPLEADO ", employee, " EMP:FORMAPAGO ", emp.FORMAPAGO, " FPF:MULTIPLESCTAS ",
                    candidate.fpf.MULTIPLESCTAS, " LOC:CTLBCOEMP 0 LOC:FILSUC ", loc.FILSUC, " EMP:BANCO ",
                    emp.BANCO, " BANCO ", loc.BCO, " EMP:SUCURSAL ", emp.SUCURSAL, " SUCURSAL ",
                    padRight(loc.SUCURSAL, 2));
        } else if (step == Step::Net) {
            log.add(" EMPLEADO ", employee, " VlrNet$ ", candidate.net);
        }
    }

    // Called for each traced detail with the account that receives the money, which can differ
    // from the bank and branch in the employee's record logged above. The 0 after LOC:FILTSUC is
    // fixed text, not the state of the filter.
    void trace(const QEMPT& account) {
        log.add("*****EMPLEADO ", account.EMPLEADO, " LOC:FILTSUC 0 QEMPt:BANCO ", account.BANCO, " BANCO ",
                loc.BCO, " QEMPt:SUCURSAL ", account.SUCURSAL, " SUCURSAL ", loc.SUCURSAL, " QEMPt:CTA_BCO ",
                account.CTA_BCO, " CUENTA ");
    }
};

const Exported tarjetaEfectiva{"QVBC0:TARJETAEFEC@F", entryOf<TarjetaEfectiva>};

}  // namespace
}  // namespace qvbc::colombia1
