/*
 * Builds the fixed-width lines of a Bancolombia file. controlRecord and detailRecord are the ways
 * in; they send the PAB formats to one pair of builders and the rest to another. A builder adds
 * its fields from left to right, so the order of its calls is the order of the columns, and the
 * widths must add up to the one given to Record. Where formats share a builder, it tests the
 * format at the field that differs. No state is kept between calls.
 */
#include "banks/ach/bancolombia_records.h"

namespace qvbc::ach {
namespace {

using enum BancolombiaFormat;

// The same value is a zero-filled number in one format and a text in another.
void addCode(Record& record, bool asDigits, std::string_view field, std::size_t width, std::string_view value) {
    if (asDigits) {
        record.digits(field, width, value);
    } else {
        record.code(field, width, value);
    }
}

bool isPab(BancolombiaFormat format) {
    return format == Pab || format == PabVersion1;
}

// Credit to a savings account, or to a current one.
std::string_view transactionType(const QEMPT& account) {
    // Only "A" gives 37. Any other account type, a blank one included, gives 27.
    return account.TIPO_CTA == "A" ? "37" : "27";
}

Record shortControl(BancolombiaFormat format, const BancolombiaFields& loc, const Totals& totals) {
    // The two dates account for the difference in width: eight digits each instead of six make 99
    // columns out of 95.
    const std::string_view date = format == Earlier ? "YYYYMMDD" : "YYMMDD";
    Record ctl("CTL", format == Earlier ? 99 : 95);
    ctl.literal("1");
    // Only the 2011 format zero-fills the NIT; the settlements and the earlier file write it as
    // text.
    addCode(ctl, format == Of2011, "NIT", 10, loc.NIT);
    ctl.text("EMPRESA", 16, loc.EMPRESA);
    ctl.text("CLASE_TRAN", 3, loc.CLASE_TRAN);
    ctl.text("DESCRIPCION", 10, loc.DESCRIPCION);
    ctl.literal(loc.FECHA.format(date));
    ctl.text("SECUENCIA", 1, loc.SECUENCIA);
    ctl.literal(loc.F_APLICA.format(date));
    ctl.count("NREGS", 6, totals.count);
    ctl.zeros(12);  // SUMDB
    ctl.amount("SUMCR", 12, totals.amount);
    // CUENTA is not cut to 11 before it gets here. ofCompany passes on the prompt of the window's
    // box, so that a refusal names the place where the account can be corrected.
    ctl.ofCompany(loc.accountPrompt).code("CUENTA", 11, loc.CUENTA);
    ctl.text("TP_CUENTA", 1, loc.TP_CUENTA);
    return ctl;
}

Record shortDetail(BancolombiaFormat format, const BancolombiaFields& loc, const Payment& payment,
                   std::string_view bankCode) {
    const QEMPT account = payment.qempt();
    Record dti("DTI", format == Earlier ? 99 : 95);
    dti.literal("6");
    dti.digits("CEDULA", 15, account.IDTERCERO);
    dti.text("NOMBRE", 18, payment.name());
    dti.text("CDGACH", 9, bankCode);
    dti.digits("CUENTA", 17, account.CTA_BCO);
    dti.literal(format == Earlier ? "0" : "S");  // IDPAGO
    dti.literal(transactionType(account));
    dti.amount("VALOR", 10, payment.amount);
    dti.text("CPTO", 9, loc.DESCRIPCION);
    dti.text("REFRENCIA", 12, loc.EMPRESA);
    // The dates that widen the earlier control record do not occur in a detail, so its four extra
    // columns are blanks at the end.
    dti.blanks(format == Earlier ? 5 : 1);
    return dti;
}

Record pabControl(BancolombiaFormat format, const BancolombiaFields& loc, const Totals& totals) {
    Record ctl("CTL", 264);
    ctl.literal("1");
    ctl.digits("NIT", 15, loc.NIT);
    ctl.text("APLIC", 1, loc.APLICACION);
    ctl.blanks(15);
    addCode(ctl, format == PabVersion1, "CLASE_TRAN", 3, loc.CLASE_TRAN);
    ctl.text("DESCRIPCION", 10, loc.DESCRIPCION);
    ctl.literal(loc.FECHA.format("YYYYMMDD"));
    ctl.text("SECUENCIA", 2, loc.SECUENCIA);
    ctl.literal(loc.F_APLICA.format("YYYYMMDD"));
    ctl.count("NREGS", 6, totals.count);
    ctl.zeros(15).literal("00");  // SUMDB
    // The amount stays in whole units and the literal follows it: 1,250,000 is written in 15
    // columns and then "00", 17 in all. VALOR in the detail is built the same way.
    ctl.amount("SUMCR", 15, totals.amount).literal("00");
    addCode(ctl.ofCompany(loc.accountPrompt), format == PabVersion1, "CUENTA", 11, loc.CUENTA);
    ctl.text("TP_CUENTA", 1, loc.TP_CUENTA);
    // The fields before this take 115 columns, and 115 + 149 = 264. A change to any width above
    // must be balanced here.
    ctl.blanks(149);
    return ctl;
}

// Where the branch of the employee's account has no entity code, the bank's code is the one in the window.
Record pabDetail(BancolombiaFormat format, const BancolombiaFields& loc, const Payment& payment,
                 std::string_view bankCode, bool windowsBankCode) {
    const QEMPT account = payment.qempt();
    Record dti("DTI", 264);
    dti.literal("6");
    addCode(dti, format == Pab, "CEDULA", 15, account.IDTERCERO);
    dti.text("NOMBRE", 30, payment.name());
    // The prompt is set only when the code came from the window, since a code from the branch
    // cannot be corrected in that box.
    if (windowsBankCode) dti.ofCompany("Codigo ACH :");
    addCode(dti, format == PabVersion1, "CDGACH", 9, bankCode);
    addCode(dti, format == Pab, "CUENTA", 17, account.CTA_BCO);
    dti.blanks(1);  // IDPAGO
    dti.literal(transactionType(account));
    dti.amount("VALOR", 15, payment.amount).literal("00");
    dti.literal(loc.F_APLICA.format("YYYYMMDD"));
    dti.text("REFRENCIA", 21, loc.EMPRESA);
    dti.blanks(1);  // TIPDCTO
    dti.text("OFICINAEN", 5, format == PabVersion1 ? "00000" : "");
    dti.blanks(15 + 80 + 15 + 27);  // NROFAX, EMAIL, NROIDENT, BLANCO
    return dti;
}

}  // namespace

Record controlRecord(BancolombiaFormat format, const BancolombiaFields& loc, const Totals& totals) {
    return isPab(format) ? pabControl(format, loc, totals) : shortControl(format, loc, totals);
}

Record detailRecord(BancolombiaFormat format, const BancolombiaFields& loc, const Payment& payment) {
    const bool windowsBankCode = isBlank(payment.bcu.COD_ENT);
    // A branch's code is cut to the nine columns of CDGACH, while the window's code is already
    // held in nine. The string owns its text, so the views passed to the builders last through the
    // call.
    const std::string bankCode = windowsBankCode ? std::string(loc.CDGACH) : left(payment.bcu.COD_ENT, 9);
    return isPab(format) ? pabDetail(format, loc, payment, bankCode, windowsBankCode)
                         : shortDetail(format, loc, payment, bankCode);
}

}  // namespace qvbc::ach
