// Banco Ganadero, BBVA layout: one line of 409 characters for each payment, no header.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

constexpr std::string_view bbvaEntity = "0013";

// An account at BBVA itself is given as its office, a product code and the rest of its number.
void addBbvaAccount(Record& line, const QEMPT& account) {
    if (length(account.CTA_BCO) > 9) throw Unfit("DTI:CUENTABBVA", account.CTA_BCO, "no cabe en sus 9 posiciones");
    line.literal(bbvaEntity)  // BCOPAG
        .text("OFICINA", 4, "0" + left(account.CTA_BCO, 3))
        .code("CUENTABBVA", 10, (sameCode(account.TIPO_CTA, "A") ? "0200" : "0100") + slice(account.CTA_BCO, 4))
        .literal("00")  // TIPOCTA
        .zeros(17);     // CUENTANACHA
}

void addOtherBanksAccount(Record& line, const QEMPT& account, std::string_view entity) {
    line.code("BCOPAG", 4, entity)
        .zeros(4)                                                // OFICINA
        .zeros(10)                                               // CUENTABBVA
        .literal(sameCode(account.TIPO_CTA, "A") ? "02" : "01")  // TIPOCTA
        .digits("CUENTANACHA", 17, account.CTA_BCO);
}

class GanaderoBbva final : public BranchWindow {
public:
    explicit GanaderoBbva(Session& on) : BranchWindow(on, "Rxbc0:BcoGanaderoNvo", "Transferencia Banco Ganadero") {}

private:
    struct {
        Text<10> DESCRIPCION;
    } loc;

    void describe() override {
        loc.DESCRIPCION = parameter(productDescription);
        glo.OUPUT = parameterOrDefault(ganaderoFile);

        periodFields();
        bankAndBranchField();
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10);
        fileField();
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = newBranchRun();
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.nobodyPaid = {"Enlace de Banco Ganadero no generado", "revise", Icon::Stop};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        Record line("DTI", 409);
        line.literal("01")  // TIPID
            .code("CEDULA", 15, trim(blankControls(account.IDTERCERO)))
            .literal("0")   // DIGCTL
            .literal("1");  // FORMAPAGO
        if (payment.bcu.COD_ENT == bbvaEntity) {
            addBbvaAccount(line, account);
        } else {
            addOtherBanksAccount(line, account, payment.bcu.COD_ENT);
        }
        return line.text("NOMBRE", 36, payment.givenNamesFirst())
            .amount("VALOR", 13, payment.amount)
            .literal("00")  // DECIM
            .text("DIRECCION", 36, payment.emp.DIRECCION)
            .text("TELEFONO", 18, payment.emp.TELEFONO)
            .zeros(8)  // FECHALIM
            .text("CONCEPTO1", 40, loc.DESCRIPCION)
            .blanks(200);  // CONCEPTO2 to CONCEPTO6
    }
};

const Exported ganaderoBbva{"RXBC0:BCOGANADERONVO@F", entryOf<GanaderoBbva>};

}  // namespace
}  // namespace qvbc::colombia2
