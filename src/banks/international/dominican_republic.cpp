// Dominican Republic: five fields between semicolons for each payment, no header.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

class DominicanRepublic final : public ClassifiedWindow {
public:
    explicit DominicanRepublic(Session& on)
        : ClassifiedWindow(on, "Qvbc0:BANCOREPUBLICAD", "Transferencia Banco de REPUBLICA DOMINICANA") {}

private:
    struct {
        Text<60> CONCEPTO;
    } loc;

    // The concept and the output path are read before the fields are laid out, so the window opens
    // with them filled in. CONCEPTO holds 60 characters, the same width as its field here and its
    // place in the record.
    void describe() override {
        loc.CONCEPTO = parameter({"BctBANCOREPUBLICA:Concepto",
                                  "Concepto a Indicara para Archivo Banco de Republica Dominicana", "Pago Nómina"});
        glo.OUPUT = parameterOrDefault(
            {"BctBANCOREPUBLICA:ouput", "Archivo Salida de Banco de Republica Dominicana", "c:\\Republica.txt"});

        periodFields();
        bankField();
        fileField();
        field("Concepto :", {"LOC:CONCEPTO", loc.CONCEPTO}, 60).tip("Concepto");
        selectionFields();
    }

    void generate() override {
        // The name goes into the message for a run that pays nobody, here "Enlace de BANCO
        // REPUBLICA DOMINICANA no generado".
        PaymentRun run = classifiedRun("REPUBLICA DOMINICANA");
        // The semicolon record is finished first and then laid as one text into the wide record,
        // so the filling comes after the concept and not between the fields.
        run.layout.detail = [this](const Payment& payment) { return filledTo255(detail(payment)); };
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        // The order of the calls is the order of the five fields in the file. The number beside
        // each name is the width of that field, not its position.
        return Record("DTL", Delimiter{';'})
            .code("CUENTA", 20, payment.qempt().CTA_BCO)
            .text("NOMBREAPEL", 50, payment.name())
            .code("DOCTO_IDENT", 20, payment.qempt().DOCTO_IDENT)
            .decimal("VALOR", 14, payment.amount)
            .text("CONCEPTO", 60, loc.CONCEPTO);
    }
};

const Exported dominicanRepublic{"QVBC0:BANCOREPUBLICAD@F", entryOf<DominicanRepublic>};

}  // namespace
}  // namespace qvbc::international
