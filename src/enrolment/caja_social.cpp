// Enrolment with Caja Social: a payment run whose records, of 160 characters, carry no amount. The ledger takes the
// net amounts all the same.
#include "transfer/transfer_window.h"

namespace qvbc::enrolment {
namespace {

// describe() ties the window's fields to `glo`, `buffers` and `loc`; generate() builds the run
// from the same places and gives it detail(), which makes the record of one payment.
class CajaSocialEnrolment final : public TransferWindow {
public:
    explicit CajaSocialEnrolment(Session& on)
        : TransferWindow(on, "Qvbc0:WinMatCajaSocial", "Matricula de Caja Social") {}

private:
    struct {
        Text<30> REFERENCIA;
    } loc;

    void describe() override {
        // Read before the fields are laid out, so that the file field is tied to a name already
        // filled in.
        glo.BCA = parameter({"Qvbc:ArchivoCajaS", "Archivo Caja Social", "C:\\PagosNomina.txt"});

        periodFields();
        otherBankField({.code = {"ENL:BCO_BCA", buffers.enl.BCO_BCA},
                        .width = 2,
                        .tip = "Banco Davivienda Plataforma",
                        .chosen = [this] { buffers.bct = companyAccount(buffers.enl.BCO_BCA); }});
        field("Archivo :", {"GLO:BCA", glo.BCA}, 60).tip("Archivo davivienda Platafroma");
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 80).tip("Nombre :");
        eraseOption();
        employeeCheck();
        button.icon = "generar.ico";
        button.progressLast = true;
        refuseWithQuestionIcon();
    }

    void generate() override {
        PaymentRun run = runFromGlobals(glo, buffers.enl.BCO_BCA, glo.BCA, selection());
        // Looked up by the run's own bank; this method does not read the account that `chosen`
        // left in buffers.bct.
        const BCT debited = companyAccount(run.bank);
        run.ledger.entry.branch = debited.SUCURSAL;
        run.ledger.entry.account = nineDigitReference(debited.CUENTA);
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.nobodyPaid = {"Matricula de Caja Social no generado", "revise", Icon::Question};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        // The widths add up to the record: 1 + 2 + 12 + 17 + 9 + 15 + 22 + 2 + 13 + 10 + 30 + 27 =
        // 160. A change to one moves all that follows, unless another makes up for it.
        return Record("DET", 160)
            .literal("6")
            .text("CODTRA", 2, account.TIPO_CTA == "C" ? "22" : "33")
            .zeros(12)  // the amount and its cents
            .code("CTABNF", 17, account.CTA_BCO)
            .text("CODBAN", 9, payment.clearingCode())
            .code("CEDULA", 15, account.IDTERCERO)
            .text("NMBBNF", 22, payment.name())
            .text("VALIDE", 2, "N")
            .blanks(13)
            .text("DESCRI", 10, "Nomina")
            .text("REFERE", 30, loc.REFERENCIA)
            .blanks(27);
    }
};

const Exported cajaSocialEnrolment{"QVBC0:WINMATCAJASOCIAL@F", entryOf<CajaSocialEnrolment>};

}  // namespace
}  // namespace qvbc::enrolment
