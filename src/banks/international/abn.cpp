// ABN Bank: fourteen comma-separated fields for each payment, no header.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// Writes one delimited line for each payment, charged to a company account that is checked against
// the bank's accounts as it is typed. The bank, branch and account travel together: checkAccount()
// looks them up as one key, and chooseAccount() replaces all three at once. generate() takes them
// from the window into the ledger entry, while detail() uses the account, the description and the
// ACH choice for the columns of the line.
class Abn final : public FamilyWindow {
public:
    explicit Abn(Session& on) : FamilyWindow(on, "Qvbc0:ABNBank", "Transferencia ABN Bank") {}

private:
    struct {
        Text<20> SUCURSAL_G;
        Date FECHA_PAG;  // required, although the file carries the day of the run
        Text<100> DESCRIPCION;
        std::string CTAPPAL;
        bool ACH = true;
    } loc;

    void describe() override {
        loc.DESCRIPCION = parameter({"GanN:Descrip", "Descripcion del Producto", "Pago-Nomin"});
        parameter({"Qvbc:Forma_Cod_Banco", "Campo para tomar el cod. de Compensacion", "T"});  // only declared
        loc.FECHA_PAG = session.today();

        periodFields();
        field("Banco :", {"GLO:BCO", glo.BCO}, 12).tip("Banco");
        // The answer of chooseAccount() is dropped here: leaving the list without a choice changes
        // nothing. In checkAccount() the same answer rejects the field.
        window.lookupButton("?CallLookup:3", [this] { chooseAccount(); });
        field("Sucursal Giradora :", {"LOC:SUCURSAL_G", loc.SUCURSAL_G}, 20);
        dateField("Fecha Pago :", {"LOC:FECHA_PAG", loc.FECHA_PAG}, "?Button6");
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 100);
        field("Cuenta Principal :", {"LOC:CTAPPAL", loc.CTAPPAL}, 16)
            .tip("Numero de la cuenta Principal de la empresa para transferencia")
            .onAccept([this] { checkAccount(); });
        fileButton("?LookupFile", fileField().variable());
        window.line();
        window.check({"LOC:ACH", loc.ACH}, "Transferencia ACH ?");
        eraseOption();
        employeeCheck();
        buttons();
        distributionAction("?distrib", "Distribución");

        // A blank account passes checkAccount(), so it is this requirement that covers it.
        require(glo.BCO, loc.CTAPPAL, loc.FECHA_PAG);
        button.incomplete.caption = button.noMovements->caption = "Atencion";
        button.noMovements->icon = Icon::Question;
    }

    void checkAccount() {
        // The account must exist under the bank and branch now on the window. The same number at
        // another branch is not found and opens the list.
        if (isBlank(loc.CTAPPAL) || db.find<BCT>(glo.BCO, loc.SUCURSAL_G, loc.CTAPPAL)) return;
        if (!chooseAccount()) window.reject();
    }

    // The shared BCT buffer carries values both ways: the window's bank, branch and account go in
    // before the list opens, and the chosen row is read back from it. When nothing is chosen, the
    // three window fields keep what they had, although the buffer has changed.
    bool chooseAccount() {
        BCT& account = buffers.bct;
        account.BANCO = glo.BCO;
        account.SUCURSAL = loc.SUCURSAL_G;
        account.CUENTA = loc.CTAPPAL;
        if (!lookUp(Lookup::BRWBCO)) return false;
        glo.BCO = account.BANCO;
        loc.SUCURSAL_G = account.SUCURSAL;
        loc.CTAPPAL = account.CUENTA;
        return true;
    }

    void generate() override {
        // One date for the whole run. The detail callback holds it by reference, which is sound
        // because pay() is called before this function returns.
        const Date today = session.today();
        PaymentRun run = runFromGlobals(glo, glo.BCO, glo.OUPUT, selection());
        run.payees.exactEmployeeBank = true;
        run.layout.detail = [&](const Payment& payment) { return detail(payment, today); };
        run.ledger.entry.branch = loc.SUCURSAL_G;
        run.ledger.entry.account = loc.CTAPPAL;
        run.logHeading = logHeading("ABN BANK - El proceso Qvbc0:ABNBANK");
        // Adds a line to the log only when the scan brought no shares at all.
        run.scanned = [this](const Payments& shares) {
            if (shares.empty()) log.add(" No Hay Registro para QEMPT ");
        };
        announce(run, {"Enlace de Banco ABN"});
        pay(session, run);
    }

    // The second field is a fixed record of its own, 15 wide with the company's account in the
    // last 12, flattened by line() so that it counts as a single field here. The account column is
    // led by its type: type A with account 12345 gives A12345, and every other type gives C12345.
    [[nodiscard]] Record detail(const Payment& payment, Date today) const {
        // An ACH transfer takes the entity code from the employee's branch record, any other from
        // the bank record.
        const std::string& bank = loc.ACH ? payment.bcu.COD_ENT : payment.bco.COD_ENT;
        const QEMPT& paid = payment.qempt();
        // The width of REF is the length of this text, so the column is as long as the reference
        // and gets no filling: Pago-Nomin takes 10 places, and a longer description at most 16.
        const std::string reference = left(loc.DESCRIPCION, 16);  // keeps a blank at which it is cut
        // The description is free text and may hold a comma, hence the quotes when a field needs
        // them.
        return Record("DET", Delimiter{.quotesWhenNeeded = true})
            .text("REF", length(reference), reference, Align::Left)
            .literal(Record("DET", 15)
                         .literal("001")
                         .ofCompany("Cuenta Principal :")
                         .digits("CTAPPAL", 12, loc.CTAPPAL)
                         .line())
            .code("ID", 12, paid.DOCTO_IDENT)
            .code("CTA", 34, (sameCode(paid.TIPO_CTA, "A") ? "A" : "C") + paid.CTA_BCO)
            .code("MONTO", 15, payment.amount.text())
            .code("COD_BCO", 12, bank)
            .literal("LW")
            .literal("COPLW01R")
            .literal("958")
            .literal("COP")
            .literal("")
            .literal("")
            .literal("")
            .text("DESCRIP", 99, cat(loc.DESCRIPCION, " ", today.format("YYYYMMDD")));
    }
};

const Exported abn{"QVBC0:ABNBANK@F", entryOf<Abn>};

}  // namespace
}  // namespace qvbc::international
