/*
 * Turns the chosen range or filter into an SQL condition that starts with AND, to follow a
 * condition that the caller's statement already has.
 */
#include "frame/scope.h"

#include "common/text.h"

namespace qvbc {

bool Scope::is(std::string_view criterion) const {
    return sameCode(CLASIFICA, criterion);
}

Sql Scope::condition(std::string_view table) const {
    if (is("Clasificado") && !isBlank(FILTRO)) return Sql(" AND ").addVerbatim(clip(FILTRO));
    const std::string_view column = criterionColumn(CLASIFICA);
    if (column.empty()) return {};
    return Sql(cat(" AND ", table, column, " >= ? AND  ", table, column, " <= ?"), clip(DESDE), clip(HASTA));
}

}  // namespace qvbc
