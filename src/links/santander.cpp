// Santander: the payment file of 161 characters, the previous one of 156, and the link, which writes that previous
// layout without a reference. None has a header.
#include "links/link_window.h"

namespace qvbc::links {
namespace {

// 1 savings, 2 current.
std::string accountType(const QEMPT& paid) {
    // Anything but "C" counts as savings, a blank type included.
    return paid.TIPO_CTA == "C" ? "2" : "1";
}

// Cédula, cédula de extranjería, NIT, tarjeta de identidad.
long documentCode(const QEMPT& paid) {
    // "N" gives 3, for example; a blank or unlisted class falls through to 0.
    for (const auto& [kind, code] : {std::pair{"C", 1}, {"E", 2}, {"N", 3}, {"T", 4}}) {
        if (paid.CLASE_DOCTO == kind) return code;
    }
    return 0;
}

// The widths must add up to 161: 15+22+17+13+2+80+2+1+4+4+1. Unlike the previous layout, it
// carries the kind of document and gives the account 17 positions instead of 9.
Record currentDetail(const Payment& payment, std::string_view reference) {
    return Record("DET", 161)
        .digits("IDENT", 15, payment.qempt().IDTERCERO)
        .text("NMBBNF", 22, payment.name())
        .code("CTABNF", 17, payment.qempt().CTA_BCO)
        .amount("VLRPAG", 13, payment.amount)
        .literal("00")  // DECPAG
        .text("REFEREN", 80, reference)
        .count("CODIDENT", 2, documentCode(payment.qempt()), Align::Right)
        .text("CODPROD", 1, accountType(payment.qempt()))
        .literal("0006")  // CODBCODEST
        .literal("0001")  // CODPLAZA
        .literal("0");    // VALIDAIDENT
}

// The widths must add up to 156: 1+30+9+1+3+13+2+80+5+12. It has the same parameters as
// currentDetail(), so that either can serve as a Detail.
Record previousDetail(const Payment& payment, std::string_view reference) {
    return Record("DET", 156)
        .literal("1")  // TIPREG
        .text("NMBBNF", 30, payment.name())
        .digits("CTABNF", 9, payment.qempt().CTA_BCO)
        .text("TIPCTA", 1, accountType(payment.qempt()))
        .literal("000")  // CAMPORES
        .amount("VLRPAG", 13, payment.amount)
        .literal("00")  // DECPAG
        .text("REFEREN", 80, reference)
        .literal("05100")  // CONVENIO
        .digits("CEDULA", 12, payment.qempt().IDTERCERO);
}

// Holds what the three windows share: the bank and file columns, the rounding and the way a layout
// is put into a run. Derived classes choose the layout and pay the run themselves.
class SantanderWindow : public LinkWindow {
protected:
    using Detail = Record (*)(const Payment&, std::string_view reference);

    SantanderWindow(Session& on, std::string identifier)
        : LinkWindow(on, std::move(identifier), "Transferencia SANTANDER") {}

    [[nodiscard]] PaymentRun runOf(Detail detail, const std::string& reference, std::string caption) const {
        PaymentRun run = runFromGlobals(glo, enl.BCO_BCA, enl.ARH_BCA, selection());
        run.layout.rounding = Rounding::Units;
        // The run is returned to the caller, so the lambda takes copies; a reference to
        // `reference` could dangle by the time the payments are written.
        run.layout.detail = [detail, reference](const Payment& payment) { return detail(payment, reference); };
        run.nobodyPaid = {"Enlace de Santander  no generado", std::move(caption), Icon::Question};
        return run;
    }
};

// One window for both payment files: the layout passed to the constructor is all that sets them
// apart, besides the identifier.
class PaymentFile : public SantanderWindow {
protected:
    PaymentFile(Session& on, std::string identifier, Detail detail)
        : SantanderWindow(on, std::move(identifier)), detail_(detail) {}

private:
    struct {
        Text<80> REFERENCIA;
    } loc;
    Detail detail_;

    void describe() override {
        // The parameter is only the starting value. The user can change it in the field below, and
        // generate() uses what the field holds then. Its 80 characters match REFEREN in both
        // layouts.
        loc.REFERENCIA = parameter({"Sntd:Referencia", "Referencia", "N"});

        periodFields();
        field("Archivo :", {"ENL:ARH_BCA", enl.ARH_BCA}, 60);
        linkBankField({"ENL:BCO_BCA", enl.BCO_BCA});
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 80);
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = runOf(detail_, loc.REFERENCIA, "REVISE");
        // Set for the two payment files only; SantanderLink leaves it at its default.
        run.payroll.byBank = true;
        pay(session, run);
    }
};

struct CurrentFile final : PaymentFile {
    explicit CurrentFile(Session& on) : PaymentFile(on, "Qvbc0:WinTransSder", currentDetail) {}
};

struct PreviousFile final : PaymentFile {
    explicit PreviousFile(Session& on) : PaymentFile(on, "Qvbc0:WinTransSderAnt", previousDetail) {}
};

// The company's name, NIT and account type are asked for, but the file has no record for them.
class SantanderLink final : public SantanderWindow {
public:
    explicit SantanderLink(Session& on) : SantanderWindow(on, "Qvbc0:nen087") {}

private:
    struct {
        Text<30> NOMBRE;
        Text<12> NIT;
    } loc;

    void describe() override {
        // The parameters come first, and the globals fill in where one is blank. The NIT from the
        // globals loses its dots: 800.100.200 becomes 800100200.
        loc.NOMBRE = orElse(parameter({"Sntd:Empresa", "Nombre"}), glo.EMPRESA);
        loc.NIT = orElse(parameter({"Sntd:Nit", "Nit"}), without(glo.NIT, "."));
        // Only declared: nothing depends on them.
        parameter({"Sntd:tp_tjta", "Tipo de tarjeta"});
        parameter({"Sntd:tp_cheq", "Tipo de Cheque"});

        periodFields();
        field("Archivo :", {"ENL:ARH_BCA", enl.ARH_BCA}, 60).tip("Archivo SANTANDER");
        window.line("Tipo de Cuenta");
        window.option({"ENL:TIP_BCA", enl.TIP_BCA}, {{"1 Ahorro", "1"}, {"2 Corriente", "2"}})
            .tip("Banco SANTANDER");
        field("Cuenta a Débitar :", {"ENL:CTA_BCA", enl.CTA_BCA}, 16).tip("Banco SANTANDER");
        linkBankField({"ENL:BCO_BCA", enl.BCO_BCA}, "Banco SANTANDER");
        field("Nombre :", {"LOC:NOMBRE", loc.NOMBRE}, 30).tip("Nombre :");
        field("Nit :", {"LOC:NIT", loc.NIT}, 12).tip("Nit :");
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = runOf(previousDetail, "", "revise");
        // The account to debit goes to the ledger entry alone, since previousDetail() has no field
        // for it.
        run.ledger.entry.account = nineDigitReference(enl.CTA_BCA);
        pay(session, run);
    }
};

// All three entries open a window; none of them runs a generator directly.
const Exported currentFile{"QVBC0:WINTRANSSDER@F", entryOf<CurrentFile>};
const Exported previousFile{"QVBC0:WINTRANSSDERANT@F", entryOf<PreviousFile>};
const Exported santanderLink{"QVBC0:NEN087@F", entryOf<SantanderLink>};

}  // namespace
}  // namespace qvbc::links
