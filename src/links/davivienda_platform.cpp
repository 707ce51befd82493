// The Davivienda Plataforma link: one record of 105 characters for each payment, with earnings and deductions.
#include "links/link_window.h"

namespace qvbc::links {
namespace {

// The widths must add up to 105: 2+4+10+11+10+10+10+2+6+24+16. No field is set aside for decimals,
// so the amounts rely on the rounding to units in generateFile().
Record detail(const ENL& enl, const Payment& payment) {
    const QEMPT& paid = payment.qempt();
    return Record("DVI", 105)
        .ofCompany("Banco :")
        .code("CDGBCO", 2, enl.BCO_DVV_PLT)  // a longer code would name another bank
        .code("SUCBCO", 4, slice(paid.CTA_BCO, 1, 4))
        .code("CTACTE", 10, slice(paid.CTA_BCO, 6))  // a separator stands between office and number
        .code("CDLTRB", 11, paid.IDTERCERO)
        .amount("VLRDVG", 10, paid.DEVENGADO)
        .amount("VLRDED", 10, paid.DEDUCCION)
        .amount("VLRNET", 10, payment.amount)
        .text("NROSMN", 2, enl.NROSMN)
        .text("FCHPAG", 6, enl.FCH_PAG.format("YYMMDD"))
        .text("APLTRB", 24, paid.APELLIDO)
        .text("NMBTRB", 16, paid.NOMBRE);
}

void generateFile(Session& session, const Selection& selection) {
    const ENL& enl = session.buffers().enl;
    PaymentRun run = runFromGlobals(session.glo(), enl.BCO_DVV_PLT, enl.ARH_DVV_PLT, selection);
    // Splits each candidate's pay into earnings and deductions, the two amounts that detail()
    // writes beside the net one.
    run.payroll.split = [](const Candidate& who) { return who.split(who.earnings, who.deductions); };
    run.layout.rounding = Rounding::Units;
    run.layout.detail = [&](const Payment& payment) { return detail(enl, payment); };
    pay(session, run);
}

class PlatformLink final : public LinkWindow {
public:
    explicit PlatformLink(Session& on) : LinkWindow(on, "Qvbc0:nen0851", "transferencia DAVIVIENDA Plataforma") {}

private:
    void describe() override {
        periodFields();
        field("Archivo : ", {"ENL:ARH_DVV_PLT", enl.ARH_DVV_PLT}, 60).tip("Archivo davivienda Platafroma");
        linkBankField({"ENL:BCO_DVV_PLT", enl.BCO_DVV_PLT}, "Banco Davivienda Plataforma");
        // The week and the payment date reach detail() through the shared `enl` buffer, not as
        // arguments of the run.
        field("Nro. de la Semana :", {"ENL:NROSMN", enl.NROSMN}, 2).tip("Nuemro de la Semana");
        dateField("Fecha de Pago :", {"ENL:FCH_PAG", enl.FCH_PAG}).tip("Fecha de Pago");
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override { generateFile(session, selection()); }
};

// With the window, the employees come from its own selection(); without it, from
// callersSelection().
const Exported platformLink{"QVBC0:NEN0851@F", entryOf<PlatformLink>};
const Exported platformFile{"QVBC0:OGENDVPL@F", entryOfGenerator<generateFile>};

}  // namespace
}  // namespace qvbc::links
