#include "transfer/payment.h"

namespace qvbc {

Totals totalsOf(const Payments& payments) {
    Totals totals{.count = std::ssize(payments)};
    for (const Payment& payment : payments) totals.amount += payment.amount;
    return totals;
}

}  // namespace qvbc
