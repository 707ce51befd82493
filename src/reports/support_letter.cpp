/*
 * Builds and prints a debit authorisation letter whose amount is added up from the ledger's
 * payment rows for one bank. There are two ways in: the exported entry takes the bank and the
 * single payroll period from the session, and printSupportLetter takes them from its caller. Both
 * build a SupportLetter and run it. The letter's parts come from write(), which gets its amount
 * from total().
 */
#include "reports/support_letter.h"

#include <set>

#include "frame/exports.h"
#include "reports/letter.h"

namespace qvbc::reports {
namespace {

// "$1,500,000", at the right of 20 characters.
std::string inPesos(Amount total) {
    // The sign is taken off before grouping so that it stands ahead of the currency sign: -1500000
    // gives "-$1,500,000", which is 11 characters and gets 9 spaces before it.
    return padLeft(total < 0 ? "-$" + (-total).grouped(0) : "$" + total.grouped(0), 20);
}

class SupportLetter : public Letter {
public:
    SupportLetter(Session& on, std::string bank, const std::vector<PayrollKey>& periods)
        : Letter(on, "Qvbc0:RptSopACH", ""), bank_(std::move(bank)), periods_(periods.begin(), periods.end()) {}

private:
    // The file pays whole units, so each row is rounded as its record was.
    Amount total() {
        Amount sum;
        for (const PayrollKey& period : periods_) {
            // Rounding comes before adding, and the order matters: two rows of 100.4 give 200
            // here, while rounding their sum would give 201.
            eachRow(paymentsOf(period, bank_), [&](const CHQT& row) { sum += row.VALOR.rounded(); });
        }
        return sum;
    }

    std::vector<Part> write() override {
        // Worked out once, so the two paragraphs that quote the amount cannot differ.
        const std::string sum = inPesos(total());
        const Date today = started.date;
        return {
            logo({1063, 760, 917, 708}),
            variable(text(1063, 1833, dateLine(today))),
            text(1063, 2344, "Señores :"),
            bold(1063, 2531, "BANCOLOMBIA"),
            text(1063, 2708, "Entidad Bancaria"),
            text(1063, 2896, "Ciudad"),
            text(1063, 3438, "Referencia :"),
            bold(2000, 3438, "Pago de Nomina"),
            paragraph(
                {1052, 4219, 6188, 667},
                cat("Autorizo a la Entidad para descontar de mi cuenta No. ", given.CTA_EMPRESA, " la suma de ",
                    sum, " valor que debe ser distribuido mediante abonos en cuentas de ahorro de la Entidad.")),
            paragraph({1052, 5271, 6188, 292}, "El valor Total a pagar :" + std::string(28, ' ') + sum),
            paragraph(
                {1052, 5969, 6188, 542},
                cat("Fecha ", MonthName(today.month()), today.format(" DD de YYYY"),
                    " correspondiente a la nomina del personal, acreditar a las respectivas cuentas según medio "
                    "magnetico y relación adjunta.")),
            text(1031, 7083, "Cordialmente,"),
            rule(1063, 8010, 3000),
            variable(bold(1052, 8073, signer.REPRESENTANTE)),
            variable(bold(1052, 8240, signer.CARGO)),
        };
    }

    std::string bank_;
    // A set, so a period that the caller lists twice is added up once.
    std::set<PayrollKey> periods_;
};

int RPTSOPACH(Session& session, const Call&) {
    return static_cast<int>(SupportLetter(session, session.glo().BCO, {session.glo().payrollKey()}).run());
}

const Exported exported{"QVBC0:RPTSOPACH@F", RPTSOPACH};

}  // namespace

void printSupportLetter(Session& session, const std::string& ledgerBank, const std::vector<PayrollKey>& periods) {
    SupportLetter(session, ledgerBank, periods).run();
}

}  // namespace qvbc::reports
