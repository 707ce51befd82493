// Banco de Bogotá: lines of 80 characters. A header, one detail for each payment, and totals with two check sums.
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Writes one payroll run as a bank file of fixed lines and enters it in the ledger. describe()
// fills loc from stored parameters and puts it on the window, and generate() hangs write() and the
// other choices on a PaymentRun that pay() carries out. write() turns the payments into detail
// lines while a Summary gathers counts, amounts and check sums by account type. The header takes
// its sums from the payments alone, the trailer from the payments and the company's own account.
constexpr std::string_view checkingType = "01";
constexpr std::string_view savingsType = "02";

// Any type other than "A", a blank one included, counts as checking, both in the detail line and
// in the Summary.
bool isSavings(const Payment& payment) {
    return payment.qempt().TIPO_CTA == "A";
}

// What the last line says of the file's accounts.
struct Summary {
    Totals savings;
    Totals checking;
    long DIGCTAS = 0;
    long DIGVLRS = 0;

    // Adds one account to the sums of its type and to both check sums. Checking account 123456789
    // with amount 1250 adds 9 + 8*1 + 7*2 + 6*3 + 5*4 + 4*5 + 3*6 + 2*7 + 1*8 = 129 to DIGCTAS and
    // 1+2+5+0 = 8 to DIGVLRS.
    void add(bool toSavings, std::string_view account, Amount amount) {
        Totals& ofType = toSavings ? savings : checking;
        ++ofType.count;
        ofType.amount += amount;

        DIGCTAS += toSavings ? 18 : 9;
        // The first position weighs 8 and the ninth 0; what is not a digit counts 0.
        for (std::size_t position = 1; position < 9; ++position) {
            DIGCTAS += static_cast<long>(9 - position) * toNumber(digitsOf(slice(account, position, position)));
        }
        // Each character is taken for a digit, so the amount must not be negative: a minus sign
        // would add -3.
        for (const char digit : amount.fixed(0)) DIGVLRS += digit - '0';
    }
};

// The widths add up to 80: 1+11+40+2+9+10+2+5. A change to one field has to be made good in
// another.
Record detail(const Payment& payment) {
    return Record("BDE", 80)
        .literal("2")
        .digits("IDF", 11, payment.qempt().IDTERCERO)
        .text("NOMBRE", 40, cat(payment.qempt().APELLIDO, "  ", payment.qempt().NOMBRE))
        .literal(isSavings(payment) ? savingsType : checkingType)
        .code("CUENTA_CTE", 9, payment.qempt().CTA_BCO)
        .amount("VAL_ENT", 10, payment.amount)
        .literal("00")  // VAL_DEC
        .zeros(5);
}

Record trailer(const Summary& summary) {
    return Record("TOT", 80)
        .literal("9")
        .count("NTCTASAH", 5, summary.savings.count)
        .amount("VAFAH", 12, summary.savings.amount)
        .zeros(2)
        .count("NTCTASCT", 5, summary.checking.count)
        .amount("VAFCT", 12, summary.checking.amount)
        .zeros(2)
        .count("DIGCTAS", 8, summary.DIGCTAS)
        .count("DIGVLRS", 8, summary.DIGVLRS)
        .zeros(25);
}

class Bogota final : public TransferWindow {
public:
    explicit Bogota(Session& on) : TransferWindow(on, "Rxbc0:Bogota", "Transferencia BANCO BOGOTA") {}

private:
    // What the clerk sees and may change. The values are read when the run is made, not when the
    // window opens.
    struct {
        Text<4> BCO;
        Text<2> TP_AHORRO;
        Text<16> CTA_DB;
        Text<40> DETALLE;
        Text<4> SUBCAT_DB;
        Date F_P;
    } loc;

    void describe() override {
        loc.BCO = parameter({"Bgt:bco", "Banco"});
        glo.BGT = orElse(parameter({"Bgt:archivo", ""}), "A:\\BOGOTA.TXT");
        loc.TP_AHORRO = orElse(parameter({"Bgt:tp_cuenta", "Ahorro"}), "1");
        loc.SUBCAT_DB = orElse(parameter({"Bgt:tp_mvto", "Subcantidad Debito"}), "001");
        loc.F_P = session.today();

        periodFields();
        // Choosing a bank overwrites the account and company name below, including anything typed
        // there before.
        bankField({.code = {"LOC:BCO", loc.BCO}, .width = 4, .chosen = [this] { takeCompanyAccount(); }});
        fileField({"GLO:BGT", glo.BGT});
        field("Tipo de Cuenta :", {"LOC:TP_AHORRO", loc.TP_AHORRO}, 2).tip("1 - Cta Corriente , 2 - Cta Ahorro");
        field("Cuenta a Dispersora :", {"LOC:CTA_DB", loc.CTA_DB}, 9);
        field("Nombre de la Empresa :", {"LOC:DETALLE", loc.DETALLE}, 40);
        field("Tipo Movimiento :", {"LOC:SUBCAT_DB", loc.SUBCAT_DB}, 1);
        dateField("Fecha de Elaboracion :", {"LOC:F_P", loc.F_P}, "?Button6");
        eraseOption();
        employeeCheckAsLeft();
        require(loc.TP_AHORRO, loc.SUBCAT_DB, loc.F_P, loc.CTA_DB, loc.DETALLE);
        button.progressLast = true;
    }

    void takeCompanyAccount() {
        const BCT account = companyAccount(loc.BCO);
        loc.CTA_DB = account.CUENTA;
        loc.DETALLE = account.NOMBRE;
    }

    void generate() override {
        PaymentRun run = newRun();
        // A share is paid here when it goes to the bank on the window and its net is above zero.
        run.payees.account = [this](const Payment& share) {
            return sameCode(share.qempt().BANCO, loc.BCO) && share.qempt().NETO > 0;
        };
        run.file->refusal = "{error} {reason}";
        // Whole units, because the lines carry the decimals as fixed zeros.
        run.layout.rounding = Rounding::Units;
        // The whole file is written by one function, since the trailer needs sums over all the
        // payments.
        run.layout.write = [this](OutputFile& file, const Payments& payments) { write(file, payments); };
        run.ledger.entry.account = loc.CTA_DB;
        run.nobodyPaid = {"Transferencia no realizada", "REVISE", Icon::Stop};
        pay(session, run);
    }

    void write(OutputFile& file, const Payments& payments) const {
        const std::vector<Record> details = recordsOf(payments, detail);
        const Totals totals = totalsOf(payments);
        Summary summary;
        for (const Payment& payment : payments) {
            summary.add(isSavings(payment), payment.qempt().CTA_BCO, payment.amount);
        }
        // The company's account is one more, and carries the whole run.
        summary.add(companyAccountType() != checkingType, loc.CTA_DB, totals.amount);

        // The order of these calls is the order of the lines. For payments of 100 and 200 to
        // savings accounts and a company checking account, the header says 2 and 300, while the
        // trailer says 2 and 300 for savings and 1 and 300 for checking.
        file.add(header(totals));
        file.add(details);
        file.add(trailer(summary));
    }

    // The window's tip offers the types without their leading zero.
    [[nodiscard]] std::string companyAccountType() const {
        // "1" becomes "01" and "02" stays as it is, so both spellings give the same header and the
        // same choice of Summary side.
        return cat(loc.TP_AHORRO == "1" || loc.TP_AHORRO == "2" ? "0" : "", loc.TP_AHORRO);
    }

    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("BTL", 80)
            .literal("1")
            .literal(loc.F_P.format("YYMMDD"))
            .count("N_TPAG", 5, totals.count)
            .amount("V_TPAG", 12, totals.amount)
            .zeros(2)
            .text("TP_CTA", 2, companyAccountType())
            .code("CUENTA", 9, loc.CTA_DB)
            .text("NOMBRE", 40, loc.DETALLE)
            .text("TP_MVTO", 1, loc.SUBCAT_DB)
            .zeros(2);
    }
};

// The class is local to this source, so other sources reach it through this entry and not by its
// name.
const Exported bogota{"RXBC0:BOGOTA@F", entryOf<Bogota>};

}  // namespace
}  // namespace qvbc::colombia2
