// Santander's ACH file: one record of 161 characters for each payment, no header.
#include "banks/ach/family.h"
#include "transfer/document_type.h"

namespace qvbc::ach {
namespace {

class SantanderAch final : public TransferWindow {
public:
    explicit SantanderAch(Session& on)
        : TransferWindow(on, "Qvbc0:WinSantanderACH", "Transferencia Santander ACH") {
        button.progressLast = true;
    }

private:
    struct {
        Text<80> REFERENCIA;
    } loc;
    ENL& enl = buffers.enl;  // its fields serve the window; the stored row is neither read nor changed
    BCT lookedUp_;           // the company's account that the bank's button chose

    void describe() override {
        parameter({"Sntd:Convenio", "Convenio", "00000"});  // declared, though the file has no place for it
        glo.BCA = parameter({"Sntd:Archivo", "Archivo", "C:\\PagosNomina.txt"});

        periodFields();
        bankField({.code = {"ENL:BCO_BCA", enl.BCO_BCA},
                   .width = 2,
                   .chosen = [this] { dropAccountOfOtherBank(); },
                   .lookedUp = [this] { takeAccount(); }});
        field("Cuenta a Débitar :", {"ENL:CTA_BCA", enl.CTA_BCA}, 16);
        window.line("Tipo de Cuenta");
        window.option({"ENL:TIP_BCA", enl.TIP_BCA}, {{"1 Ahorro", "1"}, {"2 Corriente", "2"}});
        fileField({"GLO:BCA", glo.BCA}, "Archivo :");
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 80);
        eraseOption();
        employeeCheck();
        button.icon = "generar.ico";
        button.requiresBank = button.requiresFile = false;
    }

    void takeAccount() {
        lookedUp_ = companyAccount(enl.BCO_BCA);
        enl.CTA_BCA = lookedUp_.CUENTA;
    }

    void dropAccountOfOtherBank() {
        if (sameCode(lookedUp_.BANCO, enl.BCO_BCA)) return;
        if (enl.CTA_BCA == lookedUp_.CUENTA) enl.CTA_BCA.clear();
        lookedUp_ = {};
    }

    void generate() override {
        PaymentRun run = newRun();
        run.layout.rounding = Rounding::Units;
        DocumentTypes types(db);
        run.layout.detail = [&](const Payment& payment) {
            return detail(payment, types.of(payment.emp, log), left(payment.clearingCode(), 4));
        };

        run.ledger.entry.account = nineDigitReference(enl.CTA_BCA);
        run.ledger.entry.branch = left(lookedUp_.SUCURSAL, 4);
        run.nobodyPaid = {"Enlace de Santander  no generado", "revise", Icon::Stop};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment, std::string_view documentType,
                                std::string_view bankCode) const {
        return Record("DET", 161)
            .digits("CEDULA", 15, payment.qempt().IDTERCERO)
            .text("NMBBNF", 22, payment.name())
            .code("CTABNF", 17, payment.qempt().CTA_BCO)
            .amount("VLRPAG", 13, payment.amount)
            .literal("00")
            .text("REFERE", 80, loc.REFERENCIA)
            .digits("TIPDOC", 2, documentType)
            .literal(payment.qempt().TIPO_CTA == "C" ? "2" : "1")  // TIPCTA
            .digits("CODBAN", 4, bankCode)
            .literal("0001")  // CODPLA
            .literal("1");    // VALIDE
    }
};

const Exported santanderAch{"QVBC0:WINSANTANDERACH@F", entryOf<SantanderAch>};

}  // namespace
}  // namespace qvbc::ach
