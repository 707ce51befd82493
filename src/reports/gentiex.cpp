/*
 * Decides which office and account a giro carries, accumulates the control sums of its file, and
 * passes the choices that identify the file to its reports through the globals.
 */
#include "reports/gentiex.h"

namespace qvbc::reports {
namespace {

constexpr std::size_t officeWidth = 4;

Amount numericValue(std::string_view text) {
    const std::string digits = clip(text);
    return isDigits(digits) ? Amount::parse(digits).value_or(Amount{}) : Amount{};
}

}  // namespace

std::string GiroTerms::office(const std::function<std::string()>& achCode,
                              const std::function<std::string()>& entityCode) const {
    // Stays empty under an unknown rule, and is cut to its first four characters: "00123" gives
    // "0012".
    std::string code;
    if (sameCode(officeRule, "Banco")) code = achCode();
    if (sameCode(officeRule, "Sucursal")) code = entityCode();
    if (sameCode(officeRule, "Fija")) code = fixedOffice;
    return clip(left(code, officeWidth));
}

std::string GiroTerms::account(std::string_view number) const {
    return paymentForm == "1" ? std::string() : clip(number);
}

void GiroSums::add(std::string_view office, std::string_view document, std::string_view account, Amount value) {
    ++CONT_FEC;
    CONT_DES += numericValue(office);
    CONT_DOC += numericValue(document);
    CONT_CTA += numericValue(account);
    // Rounded before it is added, so two giros of 10.40 count 20, where rounding their sum would
    // give 21.
    CONT_GIR += value.rounded();
}

void handOverGiros(Glo& glo, std::string_view number, Date giroDate, const GiroTerms& terms) {
    glo.NROGENT = number;
    glo.FECHA_GIRO = giroDate;
    glo.BCO = terms.bank;
    glo.TIPOTRANS = terms.officeRule;
    glo.OFIDES = terms.fixedOffice;
    glo.FORMA_GIRO = terms.paymentForm;
}

}  // namespace qvbc::reports
