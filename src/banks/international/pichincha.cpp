// Banco Pichincha: a record "1" for each payment, then a control record "9"; 168 characters each.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

class Pichincha final : public FamilyWindow {
public:
    explicit Pichincha(Session& on) : FamilyWindow(on, "Qvbc0:WinPichincha", "Transferencia Pichincha") {}

private:
    // A reference into the shared buffer, so what the clerk types in the field changes the buffer
    // itself and not a copy.
    std::string& bank_ = buffers.enl.BCO_DVV_PLT;  // only as a field of the window: the stored row is Davivienda's
    BCT lookedUp_;                                 // the company's account, when the button chose one
    struct {
        std::string ARCHIVO;
        std::string NIT;
        std::string CTAEMP;
        Text<30> DESCRIPCION;
        Date FECHA;
        bool CTLBCOEMP = true;
        bool SUC_ACH = false;
    } loc;

    // Blank parameters fall back on a fixed file name and on the company's own NIT, so these
    // fields do not open empty. The account has no such fallback: it comes from its parameter,
    // from the bank button or from the clerk, and it is required.
    void describe() override {
        loc.ARCHIVO = orElse(parameter({"Pichin:archivo", "Archivo"}), "Davi.txt");
        loc.CTAEMP = parameter({"Pichin:ctaemp", "Cuenta Empleado"});
        loc.NIT = orElse(parameter({"Pichin:Nit", "Nit"}), clip(glo.NIT));
        loc.FECHA = session.today();

        window.check({"LOC:CTLBCOEMP", loc.CTLBCOEMP}, "Controla Banco del Empleado ?");
        window.check({"LOC:SUC_ACH", loc.SUC_ACH}, "Maneja Ach por sucursal ?");
        periodFields();
        fileField({"LOC:ARCHIVO", loc.ARCHIVO}, "Archivo:").tip("");
        field("Nit:", {"LOC:NIT", loc.NIT}, 16);
        field("Cuenta de la Empresa:", {"LOC:CTAEMP", loc.CTAEMP}, 16);
        field("Descripción : ", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 30);
        const Variable bank{"ENL:BCO_DVV_PLT", bank_};
        bankField(
            {.code = bank, .width = 2, .prompt = "Banco:", .tip = "Banco Davivienda Plataforma", .button = {}});
        dateField("Fecha de Proceso:", {"LOC:FECHA", loc.FECHA}, "?Button6");
        window.control("?Button6").text("...");
        // The bank's "..." stands beside it, but the clerk reaches it after the date.
        window.besides("?ENL:BCO_DVV_PLT");
        // The button fills in the account and also keeps the whole row, because generate() later
        // needs its branch. Typing a bank by hand does not run this.
        codeButton("?CallLookup:3", bank, codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO, [this] {
                       lookedUp_ = companyAccount(bank_);
                       loc.CTAEMP = lookedUp_.CUENTA;
                   }));
        eraseOption();
        employeeCheck();
        require(loc.NIT, loc.DESCRIPCION, loc.CTAEMP);
        // The bank can stay empty, since the ledger entry takes its account from CTAEMP.
        button.requiresBank = false;
    }

    void generate() override {
        // A cleared date falls back on today's, so the control record is never left without one.
        // The local copy is used, and the field in the window stays empty.
        const Date date = loc.FECHA.empty() ? session.today() : loc.FECHA;
        const std::string refusal = "{error} {reason} GLO:ArhTemp " + clip(loc.ARCHIVO);
        PaymentRun run = newRun();
        // With the check left on, as the window opens, the employee's bank still limits who is
        // paid.
        if (!loc.CTLBCOEMP) run.payees.acceptAnyBank();
        run.file->refusal = refusal;
        // Whole units, because detail() and control() both write "00" after the amount.
        run.layout.rounding = Rounding::Units;
        run.layout.written = Layout::When::Always;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        // Holds a reference to the local date, which is good because pay() finishes before this
        // method ends.
        run.layout.trailer = [&](const Totals& totals) { return control(totals, date); };
        // The row may be out of date: the clerk can use the button and then type another bank. The
        // branch is taken over only while the codes still agree; otherwise the entry keeps the one
        // it had.
        if (sameCode(lookedUp_.BANCO, bank_)) run.ledger.entry.branch = lookedUp_.SUCURSAL;
        run.ledger.entry.account = loc.CTAEMP;
        run.nobodyPaid = {"Enlace del Davivienda no generado"};
        pay(session, run);
    }

    // The widths add up to 168: 1 + 30 + 17 + 13 + 2 + 30 + 3 + 2 + 20 + 50. An account type other
    // than exactly "A" is written as "CC".
    [[nodiscard]] Record detail(const Payment& payment) const {
        // With the ACH choice, the bank is the first three characters of the entity code that
        // comes with the payment; without it, every record has the same fixed code.
        const std::string bank = loc.SUC_ACH ? left(payment.bcu.COD_ENT, 3) : "060";
        const QEMPT& paid = payment.qempt();
        return Record("DET", 168)
            .literal("1")
            .text("NOMEMP", 30, payment.name())
            .digits("CEDULA", 17, paid.IDTERCERO)
            .amount("VLRPAG", 13, payment.amount)
            .literal("00")
            .text("DETALL", 30, loc.DESCRIPCION)
            .digits("CODBCO", 3, bank)
            .literal(paid.TIPO_CTA == "A" ? "CA" : "CC")
            .code("NROCTA", 20, paid.CTA_BCO)
            .text("EMAIL", 50, payment.emp.EMAIL);
    }

    // Reaches the same 168 as the details through its blanks at the end. The NIT loses its points,
    // hyphens and blanks first, so "900.123.456-7" is written from "9001234567".
    [[nodiscard]] Record control(const Totals& totals, Date date) const {
        return Record("CTL", 168)
            .literal("9")
            .count("NORTRA", 9, totals.count)
            .amount("VLRTTRA", 13, totals.amount)
            .literal("00")
            .digits("NITEMP", 17, without(loc.NIT, ".- "))
            .literal(date.format("YYYYMMDD"))
            .zeros(9)  // system, product and transaction of the debit
            .code("CTAEMP", 20, loc.CTAEMP)
            .blanks(89);
    }
};

const Exported pichincha{"QVBC0:WINPICHINCHA@F", entryOf<Pichincha>};

}  // namespace
}  // namespace qvbc::international
