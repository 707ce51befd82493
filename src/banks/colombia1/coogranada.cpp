// Coogranada: one line of 66 characters for each payment.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class Coogranada final : public FamilyWindow {
public:
    explicit Coogranada(Session& on) : FamilyWindow(on, "Qvbc0:Coogranada", "Transferencia Coogranada") {}

private:
    struct {
        Date FECHA_PAG;
        Text<60> TIPO_DOC;
        std::string CTAPPAL;
        Text<10> NUMDOCUMENTO;
    } loc;

    void describe() override {
        periodFields();
        bankField({.chosen = [this] {
            if (!glo.BCO.empty()) loc.CTAPPAL = companyAccount(glo.BCO).CTA_CONTABLE;
        }});
        paymentDateField(loc.FECHA_PAG);
        field("Tipo Documento .", {"LOC:TIPO_DOC", loc.TIPO_DOC}, 2).tip("descripcion");
        field("Cuenta Contable:", {"LOC:CTAPPAL", loc.CTAPPAL}, 12)
            .tip("Numero de la cuenta Principal de la empresa para transferencia");
        field("Num. Documento:", {"LOC:NUMDOCUMENTO", loc.NUMDOCUMENTO}, 10);
        chosenFileField("Archivo a Generar :");
        eraseOption();
        employeeCheck();
        require(loc.NUMDOCUMENTO, loc.CTAPPAL, loc.FECHA_PAG);
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payees.exactEmployeeBank = true;
        run.layout.rounding = Rounding::UnitsDown;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry.date = loc.FECHA_PAG;
        run.logHeading = logHeading("Coogranada - El proceso Qvbc0:Coogranada");
        announce(run, {"Enlace Coogranada"});
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        Record record("DET", 66);
        record.literal("1");
        record.ofCompany("Cuenta Contable:").code("CUENTACTABLE", 12, trim(blankControls(loc.CTAPPAL)));
        return record.literal(loc.FECHA_PAG.format("DD"))
            .digits("OFICINA", 3, payment.qempt().SUCURSAL)
            .text("TIPO_DOC", 2, trim(blankControls(loc.TIPO_DOC)))
            .text("NUM_DOC", 10, trim(blankControls(loc.NUMDOCUMENTO)))
            .code("CTADESTINO", 12, trim(blankControls(payment.qempt().CTA_BCO)))
            .amount("VALOR", 15, payment.amount, Align::Right)
            .literal("2")
            .literal(loc.FECHA_PAG.format("YYYYMMDD"));
    }
};

const Exported coogranada{"QVBC0:COOGRANADA@F", entryOf<Coogranada>};

}  // namespace
}  // namespace qvbc::colombia1
