// The ledger of generated payments, CHQT: one row for each payment written to a bank's file.
#pragma once

#include <map>
#include <set>

#include "common/platform/session.h"
#include "frame/run_log.h"
#include "frame/scope.h"

namespace qvbc {

// A paying bank's code as the ledger keeps it, and so as its rows are found: the first four characters.
std::string bankInLedger(std::string_view bank);

// A debit account as some banks' rows have it: zero-filled to nine digits, or as it is when it is no number.
std::string nineDigitReference(const std::string& account);

// The paying side of a row.
struct LedgerEntry {
    std::string bank;
    std::string branch = {};
    std::string account = {};  // the company's debit account, or a reference of the file
    Amount value = {};
    Date date = {};
    std::string number = {};  // blank: the time of day
    bool byAchCode = false;   // stores the bank's ACH code in place of its own
};

// The rows of an earlier run that a new one replaces.
struct LedgerCleanUp {
    std::string bank;
    std::string alsoBank = {};  // a second paying bank, when the run has two
    std::string branch = {};    // only this branch of the company's
    std::string number = {};    // only this transaction
    bool byAchCode = false;     // the rows carry the bank's ACH code or, with a branch, the branch's entity code
    Scope scope = {};
    Sql condition = {};  // a further " AND …"
};

class Ledger : Context {
public:
    explicit Ledger(Session& on);

    // `agreement` is the one whose net was paid, in a run by agreement.
    void O_CREACHQT(const PayrollKey& period, const EMP& emp, const QEMPT& paid, const LedgerEntry& entry,
                    std::string_view agreement = {});
    void O_VERFCHQT(const PayrollKey& period, const LedgerCleanUp& rows);
    // Whether any bank has paid the employee in the period; the user is told so. "Qvbc:ValidaChqt" turns it off.
    // The ledger's rows of a period are read at its first check, and again after this ledger's next change.
    bool O_VALIDACHQT(const PayrollKey& period, std::string_view employee, bool logged);
    // The same check, whatever that parameter says.
    bool warnIfPaid(const PayrollKey& period, std::string_view employee, bool logged);

    // Final settlements. The row has the employee's own account and the settlement's organisation.
    void QVLDO_CREACHQT(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                        const LedgerEntry& entry);
    // Removes the employee's rows of the period and bank; with a number, every row of that number instead.
    void QVLDO_VERFCHQT(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows);

    // Removes the period's rows, whichever bank paid them, or those of that bank alone.
    void removePeriod(const PayrollKey& period, const std::optional<std::string>& bank = {});

    // For a run of many payments, which enters its rows together, a batch at a time: the rows that O_CREACHQT and
    // QVLDO_CREACHQT would write, the second logged as it is.
    CHQT paymentRow(const PayrollKey& period, const EMP& emp, const QEMPT& paid, const LedgerEntry& entry,
                    std::string_view agreement = {});
    CHQT settlementRow(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                       const LedgerEntry& entry);
    // QVLDO_VERFCHQT, done at the next enter() with those of the other employees held by then: a run that holds
    // them all before it enters its first row has no clean-up look through its own rows. logCleanUp() logs it
    // where the run comes to the employee.
    void clearLater(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows);
    void logCleanUp(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows);
    // What clearLater() holds, then the rows.
    void enter(const std::vector<CHQT>& rows);

    // The payrolls and periods of the rows that this ledger has entered, each by its bank, which the receipt of the
    // run whose transaction holds them names.
    [[nodiscard]] const std::set<PaidRows>& enteredRows() const { return entered_; }

private:
    // Keeps another program from paying the same rows until this run ends.
    void holdRows(const std::string& rows, std::string_view whatIsPaid);
    void holdRowsOf(const PayrollKey& period, std::string_view bank);
    CHQT row(const PayrollKey& period, const LedgerEntry& entry, std::string_view currency);
    std::string payingBank(const std::string& bank, bool byAchCode, const std::string& branch = {});
    const std::string& defaultCurrency(const PayrollKey& period);

    const std::set<std::string, std::less<>>& paidIn(const PayrollKey& period);
    CHQT settlementRowOf(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                         const LedgerEntry& entry);
    void logSettlementRow(const PayrollKey& period, const CHQT& chqt, Amount value);
    // From now on, another program may not pay the rows of a settlement's clean-up. Answers their bank.
    std::string holdSettlementRows(const PayrollKey& period, const LedgerCleanUp& rows);
    // The statement that removes an employee's earlier rows, which are held from now on.
    Sql settlementCleanUp(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows);

    RunLog log_;
    std::map<std::string, std::string> currencies_;  // by payroll
    std::map<std::pair<std::string, std::string>, std::string> payingBanks_;
    std::optional<bool> checksOtherTransfers_;
    std::map<PayrollKey, std::set<std::string, std::less<>>>
        paid_;  // employees in the ledger, by period  // by bank and branch, by ACH code
    // Held clean-ups of one employee's rows: by period, the condition's text, the bank and the employees.
    struct HeldCleanUp {
        PayrollKey period;
        std::string bank;
        Sql condition;
        std::vector<std::string> employees;
    };
    std::vector<HeldCleanUp> held_;
    std::set<PaidRows> entered_;
};

}  // namespace qvbc
