// Las Villas: records of 80 characters in two batches, each behind its control. The first debits the company's
// account with the total, the second has one credit for each payment.
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Each batch has its own code. control(), debit() and credit() open their records with it, and
// control() also compares its argument with this one to choose the name of the amount field.
constexpr std::string_view debits = "005";
constexpr std::string_view credits = "006";
constexpr std::string_view endOfRecord = "888";

// The widths must add up to the declared 80: 3 + 9 + 6 + 1 + 4 + 13 + 41 + 3. Room for a wider
// field has to come out of the zeros.
Record control(std::string_view batch, Date today, const Totals& totals) {
    return Record("VLL", 80)
        .literal(batch)
        .zeros(9)
        .literal(today.format("YYMMDD"))
        .literal("D")  // in both batches
        .count("CANEPL", 4, totals.count)
        .amount(batch == debits ? "VLRTOT" : "VLRTAL", 13, totals.amount)
        .zeros(41)
        .literal(endOfRecord);
}

// Laid out as in credit(), 3 + 9 + 11 + 54 + 3 = 80, but with the company's account and the sum of
// all the payments.
Record debit(std::string_view account, Amount total) {
    return Record("VLL", 80)
        .literal(debits)
        .digits("CTAEMP", 9, account)
        .amount("VLRTTL", 11, total)
        .zeros(54)
        .literal(endOfRecord);
}

Record credit(const Payment& payment) {
    return Record("VLL", 80)
        .literal(credits)
        .digits("CTAEPL", 9, payment.qempt().CTA_BCO)
        .amount("VLREPL", 11, payment.amount)
        .zeros(54)
        .literal(endOfRecord);
}

// The window gathers the company's account and the bank, and generate() hands pay() a run whose
// file is written as a whole by write(). That way the debit batch can carry the total of the
// credits that follow it.
class Villas final : public TransferWindow {
public:
    explicit Villas(Session& on) : TransferWindow(on, "Rxbc0:wintravill", "Transferencia Enlace Las Villas") {}

private:
    struct {
        std::string ARCHIVO;
        Text<9> CTAEMP;
        Date FECHA;  // only shown
        Text<4> BANCO;
    } loc;

    void describe() override {
        loc.ARCHIVO = parameterOrDefault({"Villas:archivo", "Archivo", "c:\\villas.txt"});
        loc.CTAEMP = parameter({"Villas:ctaemp", "Cuenta Empleado"});
        loc.BANCO = orElse(parameter({"Villas:Banco", "Banco"}), "23");
        // The default account fills in only when Villas:ctaemp gave nothing, so this has to come
        // after the first reading of loc.CTAEMP.
        loc.CTAEMP = orElse(loc.CTAEMP, parameter({"Villas:CtaDefecto", "Cuenta de la Empresa por defecto"}));
        loc.FECHA = session.today();

        periodFields();
        fileField({"LOC:ARCHIVO", loc.ARCHIVO}, "Archivo:").tip("");
        field("Cuenta Empresa:", {"LOC:CTAEMP", loc.CTAEMP}, 9);
        dateField("Fecha de Entrega:", {"LOC:FECHA", loc.FECHA}, "?Button6");
        bankField({.code = {"LOC:BANCO", loc.BANCO}, .width = 4, .prompt = "Banco:"});
        eraseOption();
        employeeCheck();
        button.progressLast = true;
        button.requiresBank = button.requiresFile = false;
        refuseWithQuestionIcon();
        rightsQuestionIcon = Icon::Information;
    }

    void generate() override {
        PaymentRun run = newRun();
        // Also when he has several accounts.
        run.payees.also = [this](const Candidate& candidate) { return candidate.emp.BANCO == loc.BANCO; };
        run.layout.rounding = Rounding::Units;
        run.layout.write = [this](OutputFile& file, const Payments& payments) { write(file, payments); };
        run.ledger.entry.account = loc.CTAEMP;
        run.nobodyPaid = {"Enlace de Las Villas no generado", "Revise", Icon::Question};
        pay(session, run);
    }

    void write(OutputFile& file, const Payments& payments) const {
        // Built before anything is added, so a payment that cannot be turned into a record stops
        // the run with none of these lines in the file.
        const std::vector<Record> details = recordsOf(payments, credit);
        const Totals totals = totalsOf(payments);
        // Read once, so that both controls carry the same date even when the run passes midnight.
        const Date today = session.today();
        // The debit batch holds one record whatever the number of payments. Payments of 100, 200
        // and 300 give a control with 1 and 600, a debit of 600, then a control with 3 and 600
        // before the three credits.
        file.add(control(debits, today, {.count = 1, .amount = totals.amount}));
        file.add(debit(loc.CTAEMP, totals.amount));
        file.add(control(credits, today, totals));
        file.add(details);
    }
};

const Exported villas{"RXBC0:WINTRAVILL@F", entryOf<Villas>};

}  // namespace
}  // namespace qvbc::colombia2
