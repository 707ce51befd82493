// Banco Real: a header "1", a control record "4", then a record "2" for each payment; 102 characters each.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// Widths: 1 + 5 + 15 + 2 + 22 + 2 + 17 + 38 = 102. The count appears twice, whole and then divided
// by 1000: 12345 payments give 12345 and 12, and fewer than 1000 give 0 in the second place.
Record control(const Totals& totals) {
    return Record("CTL", 102)
        .literal("4")
        .count("TTLPGO", 5, totals.count, Align::Left)
        .amount("VLRPGO", 15, totals.amount, Align::Left)
        .literal("00")
        .zeros(5 + 15 + 2)                        // cheques: count, value, cents
        .count("TTLREG", 2, totals.count / 1000)  // the first two of the count's five digits
        .zeros(15 + 2)
        .blanks(13 + 25);
}

// Widths: 1 + 10 + 1 + 15 + 40 + 15 + 2 + 9 + 1 + 8 = 102. The fixed 00 behind the value stands
// for the cents, so the amount must already be in whole units.
Record detail(const Payment& payment) {
    const QEMPT& paid = payment.qempt();
    return Record("DET", 102)
        .literal("2")
        .code("NROCTA", 10, paid.CTA_BCO)
        .text("TPODTO", 1, paid.CLASE_DOCTO)
        .code("NROBNF", 15, paid.IDTERCERO)
        .text("NMBBNF", 40, payment.name())
        .amount("VLRPAG", 15, payment.amount)
        .literal("00")
        .zeros(9)  // payment order
        .literal("1")
        .zeros(8);
}

// Collects the company's data on the window and writes them into the header. The control and
// detail records need nothing from the window, so they are built by functions outside the class,
// from the payments alone.
class BancoReal final : public FamilyWindow {
public:
    explicit BancoReal(Session& on) : FamilyWindow(on, "Qvbc0:WINBCOREAL", "Transferencia A Banco Real") {}

private:
    // A reference, so the file and bank typed on this window land in the shared buffer and not in
    // loc.
    ENL& enl = buffers.enl;  // only as fields of the window: the stored row is Citibank's
    struct {
        std::string NIT;
        Text<1> TPONIT{"N"};
        Date F_TRANS;
        Date F_PAGO;
        Text<2> CODIGO;
        std::string CTABCO;
        Text<2> TIPOPAGO;
    } loc;

    void describe() override {
        // The three parameters only propose values: each of them is also a field further down, and
        // the header takes what stands there when the run starts.
        loc.TIPOPAGO = parameter({"BcoR:TipoPago", "Tipo de Pago"});
        loc.CODIGO = parameter({"BcoR:CodCia", "Codigo Compañia"});
        loc.CTABCO = parameter({"BcoR:CtaBco", "Cuenta de Banco"});

        periodFields();
        fileField({"ENL:ARH_CITI", enl.ARH_CITI}, "Archivo :").tip("Archivo A Banco Real");
        window.group("Datos de la Compania", [this] {
            field("Nit :", {"LOC:NIT", loc.NIT}, 15);
            window.line("Clase Documento  :");
            // The list stores N or C. header() tests for C alone, so anything else is written as
            // N.
            window.dropList({"LOC:TPONIT", loc.TPONIT}, {{"Nit", "N"}, {"Cedula", "C"}});
        });
        dateField("Fecha Transmision :", {"LOC:F_TRANS", loc.F_TRANS}, "?Button6");
        dateField("Fecha Proceso Pago :", {"LOC:F_PAGO", loc.F_PAGO}, "?Button7");
        field("Código Compania :", {"LOC:CODIGO", loc.CODIGO}, 2).tip("Codigo de la compania");
        field("Cuenta Banco :", {"LOC:CTABCO", loc.CTABCO}, 10);
        bankField({.code = {"ENL:BCO_CITI", enl.BCO_CITI}, .width = 2, .tip = "Banco A Banco Real"});
        eraseOption();
        field("Tipo Pago :", {"LOC:TIPOPAGO", loc.TIPOPAGO}, 2);
        employeeCheck();
        button.requiresBank = button.requiresFile = false;
    }

    void generate() override {
        PaymentRun run = newRun();
        // control() and detail() both write 00 after the value instead of real cents. Rounding to
        // units beforehand keeps the file in step with the amounts paid.
        run.layout.rounding = Rounding::Units;
        run.layout.write = [&](OutputFile& file, const Payments& payments) {
            // Built first though written last: a payment that fails here leaves neither header nor
            // control in the file. The control has to go in before the details, yet counts and
            // sums all of them.
            const std::vector<Record> details = recordsOf(payments, detail);
            file.add(header());
            file.add(control(totalsOf(payments)));
            file.add(details);
        };
        // The same account that the header gives as NROCTA, so ledger and file name one source for
        // the money.
        run.ledger.entry.account = loc.CTABCO;
        run.nobodyPaid = {"Enlace de Banco Real  no generado", "Revise", Icon::Question};
        pay(session, run);
    }

    // Widths: 1 + 2 + 8 + 8 + 1 + 15 + 10 + 2 + 2 + 52 + 1 = 102.
    [[nodiscard]] Record header() const {
        return Record("CAB", 102)
            .literal("1")
            .text("CODCIA", 2, loc.CODIGO)
            .literal(loc.F_TRANS.format("YYYYMMDD"))
            .literal(loc.F_PAGO.format("YYYYMMDD"))
            .literal(loc.TPONIT == "C" ? "C" : "N")
            .code("NRODOC", 15, loc.NIT)
            .code("NROCTA", 10, loc.CTABCO)
            .text("TPOPGO", 2, loc.TIPOPAGO)
            .blanks(2)  // files are not numbered
            .zeros(52)
            .blanks(1);
    }
};

const Exported bancoReal{"QVBC0:WINBCOREAL@F", entryOf<BancoReal>};

}  // namespace
}  // namespace qvbc::international
