// What a layout is made from: the list of a run's payments.
#pragma once

#include <deque>
#include <memory>

#include "common/tables.h"
#include "common/text.h"

namespace qvbc {

// What the shares of one employee's net have in common: his row and his payment form, which is everybody's who
// has that form.
struct Payee {
    EMP emp;
    std::shared_ptr<const FPF> form;
};

// An account's bank and branch; blank when they are not on file.
struct AccountBank {
    BCO bco;
    BCU bcu;
    bool branchOnFile = false;  // a branch may be on file with none of its codes

    // Both blank.
    static const std::shared_ptr<const AccountBank>& none();
};

// The account that a payment goes to, and in NETO exactly what it gets. Most payments go to the employee's own
// account, which his row already holds: of those only the amounts are kept.
class PaidAccount {
public:
    PaidAccount() = default;
    // As the split gave it.
    PaidAccount(QEMPT share, const EMP& emp);

    [[nodiscard]] QEMPT of(const EMP& emp) const;
    // To be changed before the file and the ledger see it.
    QEMPT& changed(const EMP& emp);

    // What the run asks of every payment, without making the whole account.
    [[nodiscard]] Amount net() const { return other_ ? other_->NETO : net_; }
    [[nodiscard]] const std::string& bank(const EMP& emp) const { return other_ ? other_->BANCO : emp.BANCO; }
    [[nodiscard]] const std::string& branch(const EMP& emp) const {
        return other_ ? other_->SUCURSAL : emp.SUCURSAL;
    }

private:
    std::shared_ptr<QEMPT> other_;  // not just his own account, or changed: kept whole
    Amount net_;
    Amount earnings_;
    Amount deductions_;
};

// Its payee is shared by his other shares, and its bank and branch by the other accounts there. A copy is another
// payment of his.
struct Payment {
    PayrollKey period;  // that it was computed for
    std::shared_ptr<const Payee> payee;
    const EMP& emp = payee->emp;
    const FPF& fpf = *payee->form;  // his payment form
    PaidAccount account;
    std::shared_ptr<const LQE> lqe = {};  // when a final settlement is paid
    std::shared_ptr<const AccountBank> at = AccountBank::none();
    const BCO& bco = at->bco;
    const BCU& bcu = at->bcu;
    Amount amount = {};   // NETO as the file states it, after the run's rounding
    long number = 0;      // its place among the run's payments, from 1
    bool traced = false;  // the run log is to follow this employee

    // The account, and in NETO exactly what it gets.
    [[nodiscard]] QEMPT qempt() const { return account.of(emp); }

    // Surnames, a blank, given names.
    [[nodiscard]] std::string name() const { return fullName(emp); }
    [[nodiscard]] std::string givenNamesFirst() const { return qvbc::givenNamesFirst(emp); }
    // The account's bank at the clearing house: its branch's entity code or, without one, the bank's ACH code.
    [[nodiscard]] std::string clearingCode() const { return orElse(bcu.COD_ENT, bco.CDGACH); }
};

using Payments = std::deque<Payment>;

// Of the payments as written: the sum of the rounded amounts, not the rounded sum.
struct Totals {
    long count = 0;
    Amount amount = {};
};

Totals totalsOf(const Payments& payments);

inline bool hasSeveralAccounts(const FPF& fpf) {
    return toNumber(fpf.MULTIPLESCTAS) != 0;
}

}  // namespace qvbc
