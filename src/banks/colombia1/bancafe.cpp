// Bancafé: one record of 184 characters for each payment.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class Bancafe final : public FamilyWindow {
public:
    explicit Bancafe(Session& on)
        : FamilyWindow(on, "Qvbc0:WinTransBanCafe", "Transferencia BANCAFE Version 24/02/2009") {}

private:
    struct {
        Text<80> REFERENCIA;
        Text<4> CODBCO;
        Date F_CADUCIDAD;
    } loc;

    void describe() override {
        loc.REFERENCIA = parameter({"BCafe:Referencia", "Referencia Bancafe"});
        loc.CODBCO = parameter({"BCafe:CodBco", "Código Bancafe"});
        glo.OUPUT = parameterOrDefault({"BCafe:Ouput", "Archivo salido BanCafe", "C:\\BanCafe.TXT"});
        loc.F_CADUCIDAD = session.today();

        periodFields();
        fileField({}, "Archivo :").tip("Archivo BANCAFE Version 24/02/2009");
        bankField({.tip = "Banco BANCAFE Version 24/02/2009"});
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 80).tip("Nombre :");
        field("Codigo del Banco :", {"LOC:CODBCO", loc.CODBCO}, 4);
        dateField("Fecha Caducidad :", {"LOC:F_CADUCIDAD", loc.F_CADUCIDAD}, "?Button6");
        eraseOption();
        employeeCheck();
        button.requiresBank = false;
        button.requiresFile = false;
    }

    void generate() override {
        glo.BCA = glo.OUPUT;
        PaymentRun run = newRun();
        run.payroll.byBank = true;
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.nobodyPaid = {"Enlace de Bancafe  no generado", "Revise", Icon::Question};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        return Record("DET", 184)
            .text("CODBCO", 3, loc.CODBCO)
            .digits("CEDULA", 15, account.IDTERCERO, Align::Left)
            .literal("1")
            .code("CTABNF", 17, account.CTA_BCO)
            .literal(account.TIPO_CTA == "C" ? "0" : "1")
            .text("NMBBNF", 30, payment.name())
            .amount("VLRPAG", 13, payment.amount)
            .literal(".00")
            .literal("999")
            .literal(loc.F_CADUCIDAD.format("YYYYMMDD"))
            .text("REFEREN", 50, loc.REFERENCIA)
            .blanks(40);
    }
};

const Exported bancafe{"QVBC0:WINTRANSBANCAFE@F", entryOf<Bancafe>};

}  // namespace
}  // namespace qvbc::colombia1
