#include "transfer/payment.h"

namespace qvbc {

Totals totalsOf(const Payments& payments) {
    Totals totals{.count = std::ssize(payments)};
    for (const Payment& payment : payments) totals.amount += payment.amount;
    return totals;
}

Selection Selection::ofTagged(const Glo& glo) {
    Selection selection{.tagged = std::unordered_set<std::string>(),
                        .scope = {glo.CLASIFICA, glo.DESDE, glo.HASTA, glo.FILTRADO}};
    for (const QBCE& chosen : glo.QBCE) selection.tagged->insert(chosen.EMPLEADO);
    return selection;
}

Selection Selection::ofClassified(const Glo& glo) {
    return {.scope = {.CLASIFICA = "Clasificado", .FILTRO = glo.FILTRADO}, .classified = true};
}

}  // namespace qvbc
