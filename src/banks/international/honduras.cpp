// Banco de Honduras: one record for each payment, no header.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// The widths add up to the record's 72: 3 + 7 + 2 + 1 + 13 + 1 + 45. A change to one field has to
// be made good in another, or the fields after it move.
Record detail(const Payment& payment) {
    const QEMPT& paid = payment.qempt();
    // Positions count from 1 and include both ends: account "1234567890" gives agency "123" and
    // account "4567890".
    return filledTo255(Record("DTL", 72)
                           .code("AGENCIA", 3, slice(paid.CTA_BCO, 1, 3))
                           .code("CUENTA", 7, slice(paid.CTA_BCO, 4, 10))  // the bank takes no more of it
                           .literal("0 ")                                  // currency
                           .literal(sameCode(paid.TIPO_CTA, "A") ? "1" : "6")
                           .cents("VALOR", 13, payment.amount)
                           .blanks(1)
                           .text("NOMBREAPEL", 45, payment.name()));
}

class Honduras final : public ClassifiedWindow {
public:
    explicit Honduras(Session& on)
        : ClassifiedWindow(on, "Qvbc0:BANCOHONDURAS", "Transferencia Banco de HONDURAS") {}

private:
    void describe() override {
        glo.OUPUT = parameterOrDefault(
            {"BctBANCOHONDURAS:ouput", "Archivo Salida de Banco de Honduras", "c:\\HONDURAS.txt"});

        periodFields();
        bankField();
        fileField();
        selectionFields();
    }

    void generate() override {
        PaymentRun run = classifiedRun("HONDURAS");
        // A plain function is enough, as the record takes nothing from the window. The filling to
        // 255 is already done inside it.
        run.layout.detail = detail;
        pay(session, run);
    }
};

const Exported honduras{"QVBC0:BANCOHONDURAS@F", entryOf<Honduras>};

}  // namespace
}  // namespace qvbc::international
