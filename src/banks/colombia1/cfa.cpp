// Cooperativa Financiera de Antioquia: one tab-separated line for each payment. The line and its CR LF stand at the
// start of a record of 100 bytes, which blanks fill.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

constexpr std::size_t recordLength = 100;
constexpr std::string_view lineEnd = "\r\n";

Record detail(const Payment& payment) {
    Record record("DTL", Delimiter{'\t'});
    record.digits("CTA_BCO", 11, payment.qempt().CTA_BCO, Align::ZeroFilled)
        .amount("NETO", 30, payment.amount)
        .code("DOCTO_IDENT", 20, payment.emp.DOCTO_IDENT);
    const std::string name = left(payment.name(), recordLength - lineEnd.size() - length(record.line()) - 1);
    return record.text("NOMBRE", length(name), name, Align::Left);
}

class Cfa final : public FamilyWindow {
public:
    explicit Cfa(Session& on) : FamilyWindow(on, "Qvbc0:FCA", "Transferencia CFA") {}

private:
    struct : PayingAccount {
        Date F_APLIC;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault({"BctFCA:ouput", "Archivo Salida de FCA", "C:\\CFA.txt"});
        glo.SLCEMP = false;
        loc.F_APLIC = session.today();

        periodFields();
        bankWithAccountFields(loc);
        dateField("Fecha Aplicación :", {"LOC:F_APLIC", loc.F_APLIC}, "?Button6");
        fileField();
        eraseOption();
        captionRefusals("ATENCION");
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payroll = PayrollScan::byBankAndConcept();
        run.layout.rounding = Rounding::UnitsDown;
        run.layout.write = [](OutputFile& file, const Payments& payments) {
            for (const Record& record : recordsOf(payments, detail)) {
                file.addText(padRight(cat(record.line(), lineEnd), recordLength));
            }
        };
        run.ledger.entry = {.bank = glo.BCO, .branch = loc.SUCURSAL, .account = loc.CUENTA_B, .date = loc.F_APLIC};
        run.nobodyPaid = {"Enlace de CFA no generado", "Revise", Icon::Question};
        pay(session, run);
    }
};

const Exported cfa{"QVBC0:FCA@F", entryOf<Cfa>};

}  // namespace
}  // namespace qvbc::colombia1
