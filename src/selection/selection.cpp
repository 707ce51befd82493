/*
 * Turns what a selection window left in the globals into a Selection, either a set of tagged
 * employee codes or a classification filter.
 */
#include "selection/selection.h"

namespace qvbc {

Selection Selection::ofTagged(const Glo& glo) {
    // The set exists even when glo.QBCE is empty, and admits() then refuses everybody.
    Selection selection{.tagged = std::unordered_set<std::string>(),
                        .scope = {glo.CLASIFICA, glo.DESDE, glo.HASTA, glo.FILTRADO}};
    for (const QBCE& chosen : glo.QBCE) selection.tagged->insert(chosen.EMPLEADO);
    return selection;
}

Selection Selection::ofClassified(const Glo& glo) {
    return {.scope = {.CLASIFICA = "Clasificado", .FILTRO = glo.FILTRADO}, .classified = true};
}

}  // namespace qvbc
