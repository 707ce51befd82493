// The Davivienda Modem link, in records of 80 characters: control, one deposit for each payment, company's debit.
#include "links/link_window.h"
#include "transfer/link_row.h"

namespace qvbc::links {
namespace {

// The first four characters of the company's account.
std::string payingOffice(const ENL& enl) {
    // Positions count from 1, so account 123456789012 gives office 1234.
    return slice(enl.CTA_DAVI, 1, 4);
}

// The widths must add up to 80: 2+1+6+12+4+4+11+2+4+11+2+21. The same total stands under VLRRET
// and VLRDEP, because the single debit covers all the deposits.
Record control(const ENL& enl, const Totals& totals) {
    return Record("GCT", 80)
        .literal("02")  // TIPREG
        .blanks(1)
        .text("FCHMVT", 6, enl.FCH_PAG.format("YYMMDD"))
        .zeros(12)
        .code("OFCPAG", 4, payingOffice(enl))
        .literal("0001")  // CNTRET
        .amount("VLRRET", 11, totals.amount)
        .literal("00")  // DECRET
        .count("CNTDEP", 4, totals.count)
        .amount("VLRDEP", 11, totals.amount)
        .literal("00")  // DECDEP
        .blanks(21);
}

// The payment's number goes in twice, as TLNDPS and TLNRET, so the third payment has 3 in both.
// Four positions hold numbers up to 9999.
Record deposit(const ENL& enl, const Payment& payment) {
    return Record("DET", 80)
        .literal("34")  // TIPREG
        .blanks(1)
        .text("FCHMVT", 6, enl.FCH_PAG.format("YYMMDD"))
        .digits("CTABNF", 12, payment.qempt().CTA_BCO)
        .code("OFCPAG", 4, payingOffice(enl))
        .count("TLNDPS", 4, payment.number)
        .zeros(13)
        .amount("VLRPAG", 11, payment.amount)
        .literal("00")  // DECPAG
        .literal("06")  // CDGMTV
        .count("TLNRET", 4, payment.number)
        .text("FCHAPL", 6, enl.FCH_APL.format("YYMMDD"))
        .digits("IDFBNF", 13, payment.qempt().IDTERCERO);
}

// Its fields stand at the same positions as those of deposit(), but TLNRET takes the dispatch
// number typed in the window instead of a payment's number.
Record debit(const Glo& glo, const ENL& enl, const Totals& totals) {
    return Record("GDB", 80)
        .literal("55")  // TIPREG
        .blanks(1)
        .text("FCHMVT", 6, enl.FCH_PAG.format("YYMMDD"))
        .digits("CTAPAG", 12, enl.CTA_DAVI)
        .code("OFCPAG", 4, payingOffice(enl))
        .digits("TLNRET", 4, glo.NRO_ENV)
        .zeros(13)
        .amount("VLRNMN", 11, totals.amount)
        .literal("00")    // DECNMN
        .literal("06")    // CDGMTV
        .literal("0001")  // TLNDBT
        .text("FCHAPL", 6, enl.FCH_APL.format("YYMMDD"))
        .digits("NITPAG", 13, digitsOf(glo.NIT));
}

// The lambdas hold `enl` and `session` by reference, so the run must not outlive this call. `enl`
// is the buffer that the window's fields are bound to, which is how typed values reach the
// records.
void generateFile(Session& session, const Selection& selection) {
    const ENL& enl = session.buffers().enl;
    PaymentRun run = runFromGlobals(session.glo(), enl.BCO_DAVI, enl.ARH_DAVI, selection);
    // The records write a literal "00" for the decimals, so amounts have to be whole units.
    run.layout.rounding = Rounding::Units;
    run.layout.header = [&](const Totals& totals) { return control(enl, totals); };
    run.layout.detail = [&](const Payment& payment) { return deposit(enl, payment); };
    run.layout.trailer = [&](const Totals& totals) { return debit(session.glo(), enl, totals); };
    // The ledger names the paying office and the debited account in the form of the file: account
    // 123456789 becomes 000123456789, as wide as CTAPAG.
    run.ledger.adjust = [&](const Payment&, LedgerEntry& entry) {
        entry.branch = payingOffice(enl);
        entry.account = padLeft(asNumber("GDB:CTAPAG", enl.CTA_DAVI), 12, '0');
    };
    // The two dates go back to the stored row only if somebody was paid; with no payments the row
    // keeps its old dates.
    run.store = [&](const Payments& payments) {
        if (payments.empty()) return;
        changeLinkRow(session.db(), [&](ENL& row) {
            row.FCH_PAG = enl.FCH_PAG;
            row.FCH_APL = enl.FCH_APL;
        });
    };
    run.nobodyPaid = Message{"Enlace de Davivienda no generado"};
    pay(session, run);
}

class ModemLink final : public LinkWindow {
public:
    explicit ModemLink(Session& on) : LinkWindow(on, "Qvbc0:nen0852", "transferencia DAVIVIENDA Modem") {}

private:
    void describe() override {
        periodFields();
        field("Archivo :", {"ENL:ARH_DAVI", enl.ARH_DAVI}, 60).tip("Archivo davivienda Platafroma");
        dateField("Fecha de Movimiento :", {"ENL:FCH_PAG", enl.FCH_PAG}).tip("Fecha de Pago");
        dateField("Fecha Aplicacion :", {"ENL:FCH_APL", enl.FCH_APL}).tip("Fecha de Pago");
        // This field is bound to the globals and not to the link row, since debit() reads the
        // number from there.
        field("Envio Nro. :", {"GLO:NRO_ENV", glo.NRO_ENV}, 4).tip("Envio Nro. :");
        field("Cuenta a Debitar :", {"ENL:CTA_DAVI", enl.CTA_DAVI}, 16).tip("Banco Davivienda Plataforma");
        linkBankField({"ENL:BCO_DAVI", enl.BCO_DAVI}, "Banco Davivienda Plataforma", "Banco  :");
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override { generateFile(session, selection()); }
};

// The first entry opens the window; the second runs generateFile() without one, on the employees
// that callersSelection() finds in the globals.
const Exported modemLink{"QVBC0:NEN0852@F", entryOf<ModemLink>};
const Exported modemFile{"QVBC0:OGENDAVI@F", entryOfGenerator<generateFile>};

}  // namespace
}  // namespace qvbc::links
