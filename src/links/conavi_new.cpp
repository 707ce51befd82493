// Conavi's new format: a control record and the details, of 40 characters each, or of 57 in a "TFE" transfer.
#include "links/conavi_window.h"

namespace qvbc::links {
namespace {

class ConaviNewFormat final : public ConaviWindow {
public:
    explicit ConaviNewFormat(Session& on) : ConaviWindow(on, "qvbc0:ogencavin", "Nuevo Formato de Conavi") {}

private:
    struct {
        Text<8> CODIGO_CLI;
        Text<4> CODIGO_ENT;
    } loc;

    void describe() override {
        loc.CODIGO_CLI = parameter({"AVI:Cliente", "Codigo Cliente"});
        // The bank's row is in the buffer only when the link window's bank was typed or looked up.
        loc.CODIGO_ENT = buffers.bco.CDGACH;
        if (isBlank(buffers.bco.CDGACH)) loc.CODIGO_ENT = parameter({"AVI:Entidad", "Codigo Entidad"});

        window.line();
        window.display({"BCO:CDGACH", buffers.bco.CDGACH}, 20);
        window.display({"GLO:TRFTFE", glo.TRFTFE}, 12);
        field("Codigo del Cliente :", {"LOC:CODIGO_CLI", loc.CODIGO_CLI}, 8).tip("Codigo del Cliente");
        field("Codigo de la Entidad :", {"LOC:CODIGO_ENT", loc.CODIGO_ENT}, 4).tip("Codigo de la Entidad");
        entityKindField();
        require(loc.CODIGO_CLI, loc.CODIGO_ENT);
        button.focusWhenIncomplete = "?LOC:CODIGO_CLI";
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = linkRun();
        run.layout.header = [this](const Totals& totals) { return control(totals); };
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry = {.bank = loc.CODIGO_ENT, .byAchCode = true};
        run.ledger.cleanUp.byAchCode = true;
        pay(session, run);
    }

    // A "TFE" detail has room for CODIGO (11) and FACTURA (6), and the control record is as much longer.
    [[nodiscard]] std::size_t extraWidth() const { return transferType() == "TFE" ? 17 : 0; }

    [[nodiscard]] Record control(const Totals& totals) const {
        return Record("CTL", 40 + extraWidth())
            .literal("0")   // TP_REG
            .literal("00")  // VERSION
            .text("TRANSACCION", 3, transferType())
            .code("CLIENTE", 8, loc.CODIGO_CLI)
            .count("NREG", 6, totals.count)
            .amount("VAL_ENT", 15, totals.amount)
            .literal("00")  // VAL_DEC
            .blanks(3 + extraWidth());
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record(extraWidth() > 0 ? "TFE" : "NOE", 40 + extraWidth())
            .literal("1")  // TP_REG
            .text("ENTIDAD", 4, entityOf(payment, loc.CODIGO_ENT))
            .code("CUENTA_CTE", 17, payment.qempt().CTA_BCO)
            .text("TP_CTA", 1, payment.qempt().TIPO_CTA == "C" ? "1" : "2")
            .blanks(extraWidth())
            .amount("VAL_ENT", 15, payment.amount)
            .literal("00");  // VAL_DEC
    }
};

const Exported conaviNewFormat{"QVBC0:OGENCAVIN@F", entryOf<ConaviNewFormat>};

}  // namespace
}  // namespace qvbc::links
