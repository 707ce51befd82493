/*
 * Carries what the windows built on this class share: fields, run settings, the start of a detail
 * record and the numbering of orders. Stored values are read into a copy that the fields edit, and
 * payOrders() hands pay() the steps that write the file and save the new state. The derived window
 * supplies detail(), which write() calls for each payment. Order numbers go on from the last one
 * stored, so that number is read just before writing and saved just after.
 */
#include "banks/international/playlink.h"

#include "transfer/link_row.h"

namespace qvbc::international {
namespace {

// The widths add up to 63. write() fills the difference to the longer details, so this length need
// not follow theirs.
Record trailer(const Totals& totals) {
    return Record("TRL", 63)
        .literal("TRL")
        .count("NROREG", 15, totals.count)
        .amount("TTLPAG", 13, totals.amount)
        .literal("00")
        .zeros(15)
        .count("TOTCTA", 15, totals.count);
}

}  // namespace

// Without a stored row the window starts from an empty one; storeLink() creates the row after a
// run.
void PlayLink::readLink() {
    enl = storedLinkRow(db).value_or(ENL{});
    link.DEBUG = numberParameter("PLAY:Debug", "Debug del PlayLink Citibank");
}

void PlayLink::openingFields(std::string fileTip) {
    periodFields();
    fileField({"ENL:ARH_CITI", enl.ARH_CITI}, "Archivo :").tip(std::move(fileTip));
    button.requiresFile = false;
    field("Referencia:", {"LOC:REFERENCIA", link.REFERENCIA}, 15);
    field("Descripción :", {"LOC:DESCRIPCION", link.DESCRIPCION}, 30);
}

void PlayLink::bankCheck() {
    window.line();
    window.check({"LOC:CTLBCOEMP", link.CTLBCOEMP}, "Controla Banco del Empleado ?");
}

void PlayLink::debitFields(std::string accountTip) {
    dateField("Fecha Aplicacion Pago :", {"ENL:FCH_APL", enl.FCH_APL}, "?Button6")
        .tip("Fecha de Pago")
        .onAccept([this] { enl.FCH_APL = suite.O_CALENDAR(enl.FCH_APL); });
    field("Cuenta del Pagador :", {"ENL:CTA_CITI", enl.CTA_CITI}, 16).tip(std::move(accountTip));
}

void PlayLink::linkBankField(std::string tip, Handler chosen) {
    button.requiresBank = false;
    bankField(
        {.code = {"ENL:BCO_CITI", enl.BCO_CITI}, .width = 2, .tip = std::move(tip), .chosen = std::move(chosen)});
}

// A starting point: the derived window can still change the run before it gives it to payOrders().
// The fixed "00" in the trailer relies on the rounding to whole units set here.
PaymentRun PlayLink::linkRun() const {
    PaymentRun run = newRun();
    if (!link.CTLBCOEMP) run.payees.acceptAnyBank();
    run.layout.rounding = Rounding::Units;
    run.ledger.asWritten = true;
    run.ledger.entry.account = enl.CTA_CITI;
    run.debug.DEBUG = link.DEBUG != 0;
    run.nobodyPaid = {"Enlace del CitiBank no generado", "revise", Icon::Question};
    return run;
}

void PlayLink::payOrders(PaymentRun run) {
    run.trace = [this](Step step, const Candidate& who) { trace(step, who); };
    // The numbers are saved after the file is written, so a failure in write() leaves the stored
    // number alone. With 500 stored and three payments, the orders are 501 to 503 and 503 is
    // saved.
    run.layout.write = [&](OutputFile& file, const Payments& payments) {
        // Read now, for another window may have used numbers since this one opened.
        const long lastOrder = storedLinkRow(db).value_or(ENL{}).ORD_PAG.dayNumber();
        write(file, payments, lastOrder);
        storeLink(lastOrder + std::ssize(payments));
    };

    log.start(logHeading("PLAYLINK 600 CITIBANK- El proceso Qvbc0:PlayLink"));
    // The log is shown only when somebody was paid.
    if (pay(session, run).count > 0) log.show();
}

// Fills the first 48 characters, not counting ofCompany(); the caller adds the rest up to
// `length`.
Record PlayLink::detailStart(std::size_t length, const Order& order, bool atCiti) const {
    return Record("DET", length)
        .literal("PAY")
        .literal("170")  // Colombia
        .ofCompany("Cuenta del Pagador :")
        .digits("CTAPAG", 10, enl.CTA_CITI)
        .literal(enl.FCH_APL.format("YYMMDD"))
        .literal(atCiti ? "072" : "071")
        .text("REFCLI", 15, link.REFERENCIA)
        .count("SECUEN", 8, order.number);
}

// An unknown city gives an empty description, and its department is then looked up with an empty
// code; the order is still made.
PlayLink::Order PlayLink::orderOf(const Payment& payment, long number, Places& places) {
    const CIU* found = places.city(payment.emp.CIUDAD_TRABAJA);
    const CIU city = found != nullptr ? *found : CIU{};
    return {payment, number, payment.qempt().TIPO_CTA == "A" ? "02" : "01", city.DESCRIPCION,
            places.departmentName(city.DEPARTAMENTO)};
}

// Needs at least one payment, because the length of the first detail sets the filling. That detail
// must also be no shorter than the trailer's 63. If the details have 200 characters, 137 blanks
// follow.
void PlayLink::write(OutputFile& file, const Payments& payments, long lastOrder) {
    Places places(db);
    // All the details are built before the first is added, so one that cannot be built stops the
    // run before any line of this batch goes in.
    const std::vector<Record> details = recordsOf(
        payments, [&](const Payment& each) { return detail(orderOf(each, lastOrder + each.number, places)); });
    const Record last = trailer(totalsOf(payments));
    file.add(details);
    file.add(last);
    // The bank reads the trailer as a record as long as the others, so the filling follows its line end.
    file.addText(std::string(length(details.front().line()) - length(last.line()), ' '));
}

// Changes just the date and the order number in the stored row, and leaves its other columns as
// they are, even if the clerk edited the account or the file in the window. When there is no row
// to change, a new one is inserted with these two values.
void PlayLink::storeLink(long lastOrder) {
    const auto change = [&](ENL& row) {
        row.FCH_APL = enl.FCH_APL;
        row.ORD_PAG = asOrderColumn(lastOrder);
    };
    if (changeLinkRow(db, change)) return;
    ENL first;
    change(first);
    db.insert(first, {"{error} ENL {reason}"});
}

void PlayLink::trace(Step step, const Candidate& who) {
    // Employees whose payment form does not ask for a bank are left out at this step, but their
    // net is still logged below.
    if (step == Step::Read && sameCode(who.fpf.REQ_BANCO, "S")) {
        log.add(" EMP:EMPLEADO ", who.emp.EMPLEADO, " EMP:FORMAPAGO ", who.emp.FORMAPAGO, " FPF:MULTIPLESCTAS ",
                who.fpf.MULTIPLESCTAS, " EMP:Banco ", who.emp.BANCO, " ENL:Bco_Citi ", enl.BCO_CITI);
    } else if (step == Step::Net) {
        log.add(" EMP:EMPLEADO ", who.emp.EMPLEADO, " VlrNet$ ", who.net);
    }
}

}  // namespace qvbc::international
