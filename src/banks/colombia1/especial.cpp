// "Especial": one line of 52 characters for each payment. It carries no account: the receiver knows each employee
// by his identity number.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class Especial final : public FamilyWindow {
public:
    explicit Especial(Session& on) : FamilyWindow(on, "Qvbc0:Especial", "Transferencia Especial") {}

private:
    struct {
        Date FECHA_PAG;
        Text<15> NIT;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault(especialFile);
        glo.BCO.clear();

        periodFields();
        bankField();
        paymentDateField(loc.FECHA_PAG);
        field("Nit :", {"LOC:NIT", loc.NIT}, 15);
        chosenFileField("Archivo a Generar :");
        eraseOption();
        employeeCheck();
        require(loc.NIT);
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payees.exactEmployeeBank = true;
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry.date = loc.FECHA_PAG;
        run.logHeading = logHeading("Especial - El proceso Qvbc0:Especial");
        announce(run, {"Enlace Coogranada"});
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        Record record("DET", 52);
        record.ofCompany().digits("NIT", 15, loc.NIT);
        return record.literal(",")
            .digits("CEDULA", 15, payment.emp.DOCTO_IDENT)
            .literal(",")
            .amount("VALOR", 9, payment.amount)
            .literal(",")
            .literal(loc.FECHA_PAG.format("YYYY-MM-DD"));
    }
};

const Exported especial{"QVBC0:ESPECIAL@F", entryOf<Especial>};

}  // namespace
}  // namespace qvbc::colombia1
