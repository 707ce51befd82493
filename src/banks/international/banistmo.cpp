// BanIstmo, Panama: nine fields for each payment, each ended by a semicolon; no header.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// Writes one line of semicolon-ended fields for each payment. The service and the routing number
// are proposed from parameters, can be changed on the window and are repeated in every line.
// generate() takes a run from classifiedRun(), gives it a line end of its own and lets pay() call
// detail().
class BanIstmo final : public ClassifiedWindow {
public:
    explicit BanIstmo(Session& on)
        : ClassifiedWindow(on, "Qvbc0:BANISTMO", "Transferencia BANISTMO Banco de PANAMA") {}

private:
    struct {
        Text<10> ORIGINADOR_NUM;
        Text<9> CODIGO_BANCO;
    } loc;

    void describe() override {
        loc.ORIGINADOR_NUM =
            parameter({"BctBANISTMO:Servicio", "Servicio solicitado para Archivo BanIstmo de Panama"});
        loc.CODIGO_BANCO = parameter({"BctBANISTMO:Ruta", "Ruta y Tránsito para Archivo BanIstmo de Panama"});
        // Sets glo.OUPUT before fileField() is declared, so that the window opens with this path.
        glo.OUPUT =
            parameterOrDefault({"BctBANISTMO:ouput", "Archivo Salida de BanIstmo de Panama", "c:\\Panama.txt"});

        periodFields();
        bankField();
        fileField();
        field("Servicio solicitado :", {"LOC:ORIGINADOR_NUM", loc.ORIGINADOR_NUM}, 10).tip("Servicio solicitado");
        field("Ruta y Tránsito :", {"LOC:CODIGO_BANCO", loc.CODIGO_BANCO}, 9).tip("Ruta y Tránsito");
        selectionFields();
    }

    void generate() override {
        PaymentRun run = classifiedRun("BANISTMO");
        // The e-mail field, always blank, and the line end as the bank has always had it.
        run.file->lineEnd = std::string(10, ' ') + "\n\r\r\n";
        // detail() gives only the nine fields; the ten blanks that follow them come from the line
        // end set above, not from the record.
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        pay(session, run);
    }

    // The separator also follows the last field, so the blanks of the line end stand behind a
    // semicolon as a field of their own. Only account type A gives 04; every other value, a blank
    // one included, gives 03.
    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& paid = payment.qempt();
        // Year, month and period are joined in the last field with nothing between them.
        const PayrollKey& period = payment.period;
        return Record("DTL", Delimiter{.separator = ';', .afterLastField = true})
            .code("CLIENTE_ID", 15, paid.DOCTO_IDENT)
            .text("CLIENTE_NOMBRE", 40, payment.givenNamesFirst())
            .code("ORIGINADOR_NUM", 10, loc.ORIGINADOR_NUM)
            .decimal("MONTO", 11, payment.amount)
            .code("CODIGO_BANCO", 9, loc.CODIGO_BANCO)
            .code("NUMERO_CUENTA", 17, paid.CTA_BCO)
            .literal("C")  // a credit
            .literal(paid.TIPO_CTA == "A" ? "04" : "03")
            .text("ADDENDA", 80, cat("Nomina del mes de ", period.ANO, period.MES, period.PERIODO));
    }
};

const Exported banIstmo{"QVBC0:BANISTMO@F", entryOf<BanIstmo>};

}  // namespace
}  // namespace qvbc::international
