#include "transfer/payment.h"

namespace qvbc {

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
