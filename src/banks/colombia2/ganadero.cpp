// Banco Ganadero, first layout: one record of 90 characters for each payment to one type of account, no header.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

class Ganadero final : public BranchWindow {
public:
    explicit Ganadero(Session& on) : BranchWindow(on, "Rxbc0:BcoGanadero", "Transferencia Banco Ganadero") {}

private:
    struct {
        Text<12> TP_CTA{"Corriente"};
        Text<4> TP_TRANS;
        Text<2> TP_IDF;
        Date FECHA;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault({"Bcgn:ouput", "Archivo salido Banco", "a:\\6AAFDO7"});
        loc.TP_TRANS = parameterOrDefault({"Bcgn:tp_trans", "Tipo de transaccion", "0740"});
        loc.TP_IDF = parameterOrDefault({"Bcgn:tp_idf", "Tipo de identificacion", "03"});
        loc.FECHA = session.today();

        periodFields();
        window.line();
        window.check({"GLO:TOMA_SUC", glo.TOMA_SUC}, "Tiene en Cuenta la Sucursal ?");
        bankAndBranchField();
        window.line("Tipo de Cuenta :");
        window.dropList({"LOC:TP_CTA", loc.TP_CTA}, choicesOf({"Ahorro", "Corriente"}));
        fileField();
        field("Tipo Transaccion :", {"LOC:TP_TRANS", loc.TP_TRANS}, 4);
        field("Tipo de Identificador :", {"LOC:TP_IDF", loc.TP_IDF}, 2);
        dateField("Fecha :", {"LOC:FECHA", loc.FECHA}, "?Button6");
        eraseOption();
        employeeCheck();
        require(loc.FECHA);
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = newBranchRun();
        run.payees.also = [this](const Candidate& candidate) {
            return hasSeveralAccounts(candidate.fpf) || isChosenType(candidate.emp.TIPO_CTA);
        };
        run.payees.account = [this, &run](const Payment& share) {
            return isRunsBank(run, share.qempt().BANCO, share.qempt().SUCURSAL, /*exact=*/true) &&
                   isChosenType(share.qempt().TIPO_CTA);
        };
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry.branch = namedBranch().SUCURSAL;
        run.nobodyPaid = {"Enlace de Banco Ganadero no generado"};
        pay(session, run);
    }

    // Every type but "C" counts as savings.
    [[nodiscard]] bool isChosenType(std::string_view type) const {
        return (type == "C") == sameCode(loc.TP_CTA, "Corriente");
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record("DET", 90)
            .literal(loc.FECHA.format("YYMMDD"))
            .digits("CTABNF", 9, payment.qempt().CTA_BCO)
            .zeros(21)  // FILL1
            .amount("VLRPAG", 11, payment.amount)
            .literal("00")  // DECPAG
            .text("TRANS", 4, loc.TP_TRANS)
            .text("IDENF", 2, loc.TP_IDF)
            .blanks(35);  // FILL2
    }
};

const Exported ganadero{"RXBC0:BCOGANADERO@F", entryOf<Ganadero>};

}  // namespace
}  // namespace qvbc::colombia2
