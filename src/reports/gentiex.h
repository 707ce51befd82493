// What a Gentiex giro file and its two reports have in common.
#pragma once

#include "common/platform/module.h"
#include "common/platform/session.h"

namespace qvbc::reports {

// The choices of a Gentiex window that decide a file's control sums.
struct GiroTerms {
    std::string bank;         // the paying bank
    std::string officeRule;   // "Banco", "Sucursal" or "Fija"
    std::string fixedOffice;  // of the rule "Fija"
    std::string paymentForm;  // "1" cash, "2" deposit

    // Where a giro to an account is paid, of the paying bank's ACH code and the account branch's entity code, each
    // asked for only when the rule takes it: at most 4 characters, and empty when unknown.
    [[nodiscard]] std::string office(const std::function<std::string()>& achCode,
                                     const std::function<std::string()>& entityCode) const;
    // The account as the file has it: none for a giro in cash.
    [[nodiscard]] std::string account(std::string_view number) const;
};

// The sums of the file's control line, which the debit authorisation repeats.
struct GiroSums {
    long CONT_FEC = 0;  // giros
    Amount CONT_DES;    // offices
    Amount CONT_DOC;    // identity numbers
    Amount CONT_CTA;    // accounts
    Amount CONT_GIR;    // amounts, each in whole units

    // The texts as the file has them. One that is not all digits counts 0.
    void add(std::string_view office, std::string_view document, std::string_view account, Amount value);
};

// Payroll giros are found by period, bank and number; those of final settlements by bank and number alone.
enum class GiroSource { Payroll, Settlements };

// Sets the globals that name a file to its reports. They also read the window's payroll key, company account,
// glo.FECHA_PAGO, glo.CIUDAD and glo.OBSERVACION.
void handOverGiros(Glo& glo, std::string_view number, Date giroDate, const GiroTerms& terms);

// Each tells the user of its own failures, and leaves the caller's run log alone.
Response printDebitAuthorisation(Session& session, GiroSource source);
Response printStrategyList(Session& session, GiroSource source);

// The export of such a report, for a payroll's giros or for those of final settlements.
template <Response (*print)(Session&, GiroSource), GiroSource source>
int giroReport(Session& session, const Call& /*call*/) {
    return static_cast<int>(print(session, source));
}

}  // namespace qvbc::reports
