#include "transfer/payment.h"

namespace qvbc {
namespace {

// His own account with these amounts, field for field. Its bank and branch are his row's (see PaidAccount).
bool isOwnAccount(const QEMPT& share, const EMP& emp) {
    static_assert(sizeof(QEMPT) == sizeof(EMPT) + 3 * sizeof(Amount) + 6 * sizeof(std::string),
                  "every field of a share is compared below");
    QEMPT own = ownAccount(emp, share.NETO);
    own.DEVENGADO = share.DEVENGADO;
    own.DEDUCCION = share.DEDUCCION;
    return sameRow(EMPT::table(), &own, &share) && own.DOCTO_IDENT == share.DOCTO_IDENT &&
           own.APELLIDO == share.APELLIDO && own.NOMBRE == share.NOMBRE && own.CLASE_DOCTO == share.CLASE_DOCTO &&
           own.DIRECCION == share.DIRECCION && own.FORMAPAGO == share.FORMAPAGO;
}

}  // namespace

PaidAccount::PaidAccount(QEMPT share, const EMP& emp)
    : net_(share.NETO), earnings_(share.DEVENGADO), deductions_(share.DEDUCCION) {
    if (!isOwnAccount(share, emp)) other_ = std::make_shared<QEMPT>(std::move(share));
}

QEMPT PaidAccount::of(const EMP& emp) const {
    if (other_) return *other_;
    QEMPT own = ownAccount(emp, net_);
    own.DEVENGADO = earnings_;
    own.DEDUCCION = deductions_;
    return own;
}

QEMPT& PaidAccount::changed(const EMP& emp) {
    // A copy of the payment keeps the account as it was.
    other_ = std::make_shared<QEMPT>(of(emp));
    return *other_;
}

const std::shared_ptr<const AccountBank>& AccountBank::none() {
    static const auto blank = std::make_shared<const AccountBank>();
    return blank;
}

Totals totalsOf(const Payments& payments) {
    Totals totals{.count = std::ssize(payments)};
    for (const Payment& payment : payments) totals.amount += payment.amount;
    return totals;
}

}  // namespace qvbc
