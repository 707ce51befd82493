// Caja Social: one record of 160 characters for each payment.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class CajaSocial final : public FamilyWindow {
public:
    explicit CajaSocial(Session& on) : FamilyWindow(on, "Qvbc0:WinCajaSocial", "Transferencia Caja Social") {}

private:
    struct {
        Text<30> REFERENCIA;
        Date F_APLICA;
    } loc;

    void describe() override {
        glo.BCA = parameter({"Qvbc:ArchivoCajaS", "Archivo Caja Social", "C:\\PagosNomina.txt"});
        buffers.enl.BCO_BCA.clear();  // only a variable of this window: the link row is neither read nor stored

        periodFields();
        bankField({.code = {"ENL:BCO_BCA", buffers.enl.BCO_BCA}, .width = 2, .tip = "Banco Davivienda Plataforma"});
        fileField({"GLO:BCA", glo.BCA}, "Archivo :").tip("Archivo davivienda Platafroma");
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 80).tip("Nombre :");
        dateField("Fecha Aplicacion :", {"LOC:F_APLICA", loc.F_APLICA}, "?Button6").tip("Fecha Aplicacion");
        eraseOption();
        employeeCheck();
        button.requiresBank = false;
        button.requiresFile = false;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        const BCT account = companyAccount(run.bank);
        run.ledger.entry = {
            .bank = run.bank, .branch = left(account.SUCURSAL, 4), .account = account.CUENTA, .date = loc.F_APLICA};
        run.nobodyPaid = {"Enlace de Santander  no generado", "revise", Icon::Question};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        return Record("DET", 160)
            .literal("6")
            .literal(account.TIPO_CTA == "C" ? "22" : "32")
            .amount("VLRPAG", 10, payment.amount)
            .literal("00")
            .code("CTABNF", 17, account.CTA_BCO)
            .text("CODBAN", 9, payment.clearingCode())
            .code("CEDULA", 15, account.IDTERCERO)
            .text("NMBBNF", 22, payment.name())
            .literal("V ")
            .blanks(13)
            .text("DESCRI", 10, "Nomina")
            .text("REFERE", 30, loc.REFERENCIA)
            .blanks(27);
    }
};

const Exported cajaSocial{"QVBC0:WINCAJASOCIAL@F", entryOf<CajaSocial>};

}  // namespace
}  // namespace qvbc::colombia1
