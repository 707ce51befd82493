// Coobancoquia: lines of 99 characters, one for each payment and a last one that balances them.
#include <algorithm>

#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Where a payment's line and the balancing line differ.
struct Posting {
    // The texts are borrowed views of loc, of a payment or of literals. A Posting is therefore
    // built inside the call to line() and not kept.
    std::string_view CODIGO;
    std::string_view TP_AHORRO;
    std::string_view CTA_DB;
    std::string_view SUBCAT_DB;
    Amount VALOR;
    std::string_view OPERACION;
};

// True when at least one payment has a net above zero, and false for an empty list. The balancing
// line and the closing message both ask it, so a file without that line is also the one reported
// as not done.
bool movesMoney(const Payments& payments) {
    return std::ranges::any_of(payments, [](const Payment& payment) { return payment.qempt().NETO > 0; });
}

// Books each payment against the debit account and closes the file with one line for the sum
// against the credit account. describe() loads the accounts and texts, generate() decides which
// lines exist, and line() gives both kinds the same layout.
class Coobancoquia final : public TransferWindow {
public:
    explicit Coobancoquia(Session& on) : TransferWindow(on, "Rxbc0:Coobanq", "transferencia COOBANCOQUIA") {}

private:
    struct {
        Text<4> BCO;
        Text<12> COOBANQ;
        Text<4> OFICINA;
        Text<2> TP_AHORRO;
        Text<16> CTA_DB;
        Text<4> SUBCAT_DB;
        Text<16> CTA_CR;
        Text<4> SUBCAT_CR;
        Text<16> DOCUMENTO;
        Text<40> DETALLE;
    } loc;

    void describe() override {
        glo.OUPUT = parameter({"Cbq:archivo", "Archivo salido de Banco"});
        loc.OFICINA = parameter({"Cbq:oficina", "Oficina"});
        loc.TP_AHORRO = parameter({"Cbq:tp_ahorro", "Tipo ahorro"});
        loc.CTA_DB = parameter({"Cbq:Cta_db", "Cuenta Debito"});
        loc.CTA_CR = parameter({"Cbq:Cta_cr", "Cuenta Credito"});
        loc.SUBCAT_DB = parameter({"Cbq:Subcat_db", "Subcantidad Debito"});
        loc.SUBCAT_CR = parameter({"Cbq:Subcat_cr", "Subcantidad Credito"});
        loc.DOCUMENTO = parameter({"Cbq:documento", "Documento"});
        loc.DETALLE = parameter({"Cbq:detalle", "Detalle"});
        loc.BCO = parameter({"Cbq:bco", "Banco"});
        loc.COOBANQ = parameter({"Cbq:coobanq", "Coobancoquia"});

        periodFields();
        bankField({.code = {"LOC:BCO", loc.BCO}, .width = 4});
        tippedField("Codigo Coobancoquia", {"LOC:COOBANQ", loc.COOBANQ}, 12);
        fileField();
        tippedField("Oficina", {"LOC:OFICINA", loc.OFICINA}, 4);
        tippedField("Tipo de Ahorro", {"LOC:TP_AHORRO", loc.TP_AHORRO}, 2);
        tippedField("Cuenta a Debitar", {"LOC:CTA_DB", loc.CTA_DB}, 16);
        tippedField("Subcuenta", {"LOC:SUBCAT_DB", loc.SUBCAT_DB}, 4);
        tippedField("Cuenta a Creditar", {"LOC:CTA_CR", loc.CTA_CR}, 16);
        tippedField("Subcuenta", {"LOC:SUBCAT_CR", loc.SUBCAT_CR}, 4);
        tippedField("Documento", {"LOC:DOCUMENTO", loc.DOCUMENTO}, 16);
        tippedField("Detalle", {"LOC:DETALLE", loc.DETALLE}, 40);
        eraseOption();
        employeeCheck();
        // The lines take nothing from the bank field, so leaving it blank does not change them.
        button.requiresBank = false;
        button.progressLast = true;
    }

    // The one text serves as both prompt and tip; the colon is added to the prompt alone.
    void tippedField(const std::string& name, Variable variable, std::size_t width) {
        field(name + " :", std::move(variable), width).tip(name);
    }

    void generate() override {
        PaymentRun run = newRun();
        run.layout.rounding = Rounding::Units;
        run.layout.write = [this](OutputFile& file, const Payments& payments) {
            // The values go in by position, so their order must follow the fields of Posting:
            // code, account type, account, subaccount, amount, operation.
            file.add(recordsOf(payments, [this](const Payment& payment) {
                return line(
                    {payment.qempt().CTA_BCO, loc.TP_AHORRO, loc.CTA_DB, loc.SUBCAT_DB, payment.amount, "02"});
            }));
            // Payments of 1000 and 2500 give two "02" lines and then one "01" line for 3500. When
            // no payment has a net above zero the balancing line is left out.
            if (movesMoney(payments)) {
                file.add(line({loc.COOBANQ, "00", loc.CTA_CR, loc.SUBCAT_CR, totalsOf(payments).amount, "01"}));
            }
        };
        // The ledger names the credit account, the same one that the balancing line carries.
        run.ledger.entry.account = loc.CTA_CR;
        run.committed = [this](const Payments& payments) {
            if (!movesMoney(payments)) session.show({"Transferencia no realizada", "Revise", Icon::Stop});
        };
        pay(session, run);
    }

    // The cooperative knows an account by its first characters, so accounts too are cut here.
    [[nodiscard]] Record line(const Posting& posting) const {
        // The widths add up to 99. The window takes longer values than the line holds: an account
        // typed as 12345678 goes out as 12345, and an office of four characters as its first two.
        return Record("CBQ", 99)
            .text("CODIGO", 6, posting.CODIGO)
            .text("OFICINA", 2, loc.OFICINA)
            .text("TP_AHORRO", 2, posting.TP_AHORRO)
            .text("CTA_DB", 5, posting.CTA_DB)
            .text("SUBCAT_DB", 2, posting.SUBCAT_DB)
            .amount("VALOR", 14, posting.VALOR)
            .literal(posting.OPERACION)
            .text("DOCUMENTO", 10, loc.DOCUMENTO)
            .blanks(16)  // CHEQUE, AUXILIAR, CUOTAS
            .text("DETALLE", 40, loc.DETALLE);
    }
};

const Exported coobancoquia{"RXBC0:COOBANQ@F", entryOf<Coobancoquia>};

}  // namespace
}  // namespace qvbc::colombia2
