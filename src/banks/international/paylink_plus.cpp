// Citi PaylinkPlus: a file of beneficiaries and a file of payments, each with its trailer.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// All the surnames but the last, and the first given name. A tab between names parts them as a blank does.
std::string shortName(const QEMPT& payee) {
    // "PEREZ GOMEZ" and "ANA MARIA" give "PEREZ ANA". With a single surname there is no blank to
    // cut at and the whole of it stays; the same holds for a single given name.
    const std::string surnames = blankControls(payee.APELLIDO);
    const std::string names = blankControls(payee.NOMBRE);
    return cat(clip(surnames.substr(0, surnames.rfind(' '))), " ", names.substr(0, names.find(' ')));
}

// Carries no amount: the places for it are zeros, and the number of beneficiaries stands in two
// fields. The widths add up to 400.
Record beneficiariesTrailer(const Totals& totals) {
    return Record("TRL", 400)
        .literal("TRL")
        .zeros(15)
        .zeros(15)
        .count("T4", 15, totals.count)
        .count("T5", 15, totals.count)
        .blanks(337);
}

// The total is written in cents over 15 places, which matches the 13 places and the "00" of each
// order. The widths add up to 230.
Record paymentsTrailer(const Totals& totals) {
    return Record("TRL", 230)
        .literal("TRL")
        .count("T2", 15, totals.count)
        .cents("T3", 15, totals.amount)
        .zeros(15)
        .count("T5", 15, totals.count)
        .blanks(167);
}

class PaylinkPlus final : public FamilyWindow {
public:
    explicit PaylinkPlus(Session& on) : FamilyWindow(on, "Qvbc0:PaylinkPlus", "Transferencia Citi PaylinkPlus") {}

private:
    struct {
        Text<9> CDGACH;  // required, although neither file has a place for it
        Date FECHA;
        Text<21> CIUDAD;
        std::string CUENTA;
    } loc;

    void describe() override {
        forgetLastRun();
        glo.OUPUT = parameter({"Qvbc:CitiPlusBArh", "Archivo de Beneficiarios Citi", "a:\\BENEFS_.txt"});
        glo.ARHPAGOS = parameter({"Qvbc:CitiPlusPArh", "Archivo de Pagos Citi", "a:\\PAGOS_.txt"});
        loc.CIUDAD = parameter({"Qvbc:CitiPlusCiud", "Empresa TRANSFERNCIA CITI", "BOGOTA"});

        // Choosing a period proposes its last day as the transmission date, which the clerk can
        // still change in the field below.
        periodFields({.periodChosen = [this] { loc.FECHA = buffers.cpr.F_FINAL; }});
        // Choosing the bank fills in both the account to debit and the ACH code. Both are required
        // further down, so without this the clerk would have to type them.
        bankField({.chosen = [this] {
            loc.CUENTA = companyAccount(glo.BCO).CUENTA;
            loc.CDGACH = db.get<BCO>(glo.BCO).CDGACH;
        }});
        field("Codigo ACH :", {"LOC:CDGACH", loc.CDGACH}, 9);
        fileField({}, "Archivo Beneficiarios :");
        field("Archivo Pagos :", {"GLO:ARHPAGOS", glo.ARHPAGOS}, 255);
        dateField("Fecha Transmicion :", {"LOC:FECHA", loc.FECHA}, "?Button6");
        field("Ciudad :", {"LOC:CIUDAD", loc.CIUDAD}, 21);
        field("Cuenta a Debitar :", {"LOC:CUENTA", loc.CUENTA}, 15);
        eraseOption();
        employeeCheck();

        require(loc.CUENTA, loc.CDGACH, loc.FECHA);
        button.incomplete.caption = " Atencion ";
        // Removes the message altogether, where the classified windows give it a wording of their
        // own.
        button.noMovements.reset();
    }

    // Prepares one run that writes two files from the same payments. The lambdas hold references
    // to local variables, so they are good only until pay() returns and must not be kept beyond
    // this method.
    void generate() override {
        PaymentRun run = newRun();
        // Takes over the append choice of the first file, so that both are either extended or
        // begun anew.
        const FileOptions paymentsFile{.name = glo.ARHPAGOS, .append = run.file->append};
        if (isBlank(paymentsFile.name)) throw Failure("Falta el nombre del Archivo Pagos.");
        // The names are compared once resolved, not as typed, since two spellings can lead to one
        // file. Sharing a file would mix records of 400 and 230 characters.
        if (session.files().resolve(paymentsFile.name) == session.files().resolve(run.file->name)) {
            throw Failure("El Archivo Beneficiarios y el Archivo Pagos no pueden ser el mismo.");
        }

        // Both files are emptied even when nobody has a net; only then do they get no trailer.
        bool anyShare = false;
        // Has to be set before writeFiles runs, which reads it to decide on the trailers.
        run.scanned = [&](const Payments& shares) { anyShare = !shares.empty(); };
        run.layout.written = Layout::When::Always;
        // Whole units, because order() writes fixed zeros for the cents.
        run.layout.rounding = Rounding::Units;
        run.furtherFiles = {paymentsFile};
        run.layout.writeFiles = [&](Output& output, const Payments& payments) {
            // Both files are asked for before the early return below. Moving that return up would
            // leave them as they were.
            OutputFile& beneficiaries = output.file(*run.file);
            OutputFile& orders = output.file(paymentsFile);
            // The test is on what the scan found and not on `payments`. If shares were found but
            // the list is empty, both files still get a trailer, with counts of zero.
            if (!anyShare) return;
            beneficiaries.add(recordsOf(payments, [this](const Payment& each) { return beneficiary(each); }));
            orders.add(recordsOf(payments, [this](const Payment& each) { return order(each); }));
            beneficiaries.add(beneficiariesTrailer(totalsOf(payments)));
            orders.add(paymentsTrailer(totalsOf(payments)));
        };
        // The account debited in the records is also the one in the ledger entry.
        run.ledger.entry.account = loc.CUENTA;
        pay(session, run);
    }

    // Every account is filed under the paying bank, and its branch field names the bank that holds it.
    [[nodiscard]] bool atCiti(const QEMPT& paid) const { return paid.SUCURSAL == glo.BCO; }

    // The account goes into one of two places. Held at the paying bank, it is written in B26 with
    // its type after it, while B12 to B14 stay empty and their type is "00". Held elsewhere, the
    // branch fills B12 and B13, the account B14 and the type follows, while B26 is empty with
    // "00". The widths add up to 400 without ofCompany(), so that call takes no place in the
    // record.
    [[nodiscard]] Record beneficiary(const Payment& payment) const {
        const QEMPT& paid = payment.qempt();
        const bool same = atCiti(paid);
        const char* accountType = sameCode(paid.TIPO_CTA, "A") ? "02" : "01";
        return Record("BENEF", 400)
            .literal("BEN")
            .literal("170")  // Colombia
            .ofCompany("Cuenta a Debitar :")
            .code("B3", 10, loc.CUENTA)
            .literal("01")
            .text("B5", 10, paid.DOCTO_IDENT)  // B24 has it whole
            .text("B6", 80, payment.name())
            .blanks(55)
            .zeros(11)
            .digits("B12", 3, same ? "" : paid.SUCURSAL)
            .digits("B13", 8, same ? "" : paid.SUCURSAL)
            .code("B14", 16, same ? "" : paid.CTA_BCO)
            .literal(same ? "00" : accountType)
            .text("B16", 30, loc.CIUDAD)
            .text("B17", 15, loc.CIUDAD)
            .blanks(10)
            .literal("000009900000000")
            .blanks(45)
            .code("B24", 14, paid.DOCTO_IDENT)
            .literal("3")
            .code("B26", 10, same ? paid.CTA_BCO : "")
            .literal(same ? accountType : "00")
            .literal("116")
            .blanks(52);
    }

    // Tells accounts at the paying bank from the others by "072" or "071", using the same test as
    // beneficiary(), so the two files agree about each payee. An amount of 1500 is written as 1500
    // and "00", and counts as 150000 cents in the trailer. The widths add up to 230, again without
    // ofCompany().
    [[nodiscard]] Record order(const Payment& payment) const {
        const QEMPT& paid = payment.qempt();
        return Record("PAGOS", 230)
            .literal("PAY")
            .literal("170")
            .ofCompany("Cuenta a Debitar :")
            .code("P3", 10, loc.CUENTA)
            .literal(loc.FECHA.format("YYMMDD"))
            .literal(atCiti(paid) ? "072" : "071")
            .text("P6", 15, shortName(paid))
            .count("P7", 8, payment.number)
            .code("P8", 14, paid.DOCTO_IDENT)
            .literal("COP")
            .text("P10", 10, paid.DOCTO_IDENT)  // P8 has it whole
            .amount("P11", 13, payment.amount)
            .literal("00")
            .blanks(6)
            .text("P13", 30, "PAGO DE NOMINA")
            .blanks(30)
            .zeros(6)
            .literal("02")
            .blanks(50)
            .literal("116")
            .blanks(13);
    }
};

const Exported paylinkPlus{"QVBC0:PAYLINKPLUS@F", entryOf<PaylinkPlus>};

}  // namespace
}  // namespace qvbc::international
