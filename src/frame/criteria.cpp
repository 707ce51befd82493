/*
 * Turns the chosen criterion into an SQL condition: criterionColumn() maps its name to a column,
 * and Scope::condition() compares that column with both ends of the range, or takes the criteria
 * window's condition as it stands.
 */
#include "frame/criteria.h"

#include <array>

#include "common/text.h"

namespace qvbc {

std::string_view criterionColumn(std::string_view criterion) {
    struct Criterion {
        std::string_view name;
        std::string_view column;
    };
    constexpr auto criteria = std::to_array<Criterion>({
        {"EMPLEADO", "EMPLEADO"},
        {"AREA", "AREA"},
        {"DEPTO", "DPTO"},
        {"DEPARTAMENTO", "DPTO"},
        {"OFICIO", "OFICIO"},
        {"CCOSTO", "CCOSTO"},
        {"CCOSTOS", "CCOSTO"},
        {"RELACION SINDICAL", "REL_SINDICA"},
        {"RELACION LABORAL", "REL_LABORAL"},
        {"GRUPO", "GRUPO"},
        {"SUBGRUPO", "SUBGRUPO"},
        {"UBICACION", "UBICACION"},
        {"NIVEL", "NIVEL"},
        {"SUCURSAL", "SUC_CIA"},
        {"SECCION", "SECCION"},
        {"DIVISION", "DIVISION"},
        {"CONVENIO", "CONVENIO"},
    });
    // The table is in capitals, so the name is brought to that form before comparing.
    const std::string wanted = upper(clip(criterion));
    for (const Criterion& each : criteria) {
        if (each.name == wanted) return each.column;
    }
    return {};
}

bool Scope::is(std::string_view criterion) const {
    return sameCode(CLASIFICA, criterion);
}

Sql Scope::condition(std::string_view table) const {
    // With a blank FILTRO it falls through, finds no column for "Clasificado" and adds nothing.
    if (is("Clasificado") && !isBlank(FILTRO)) return Sql(" AND ").addVerbatim(clip(FILTRO));
    const std::string_view column = criterionColumn(CLASIFICA);
    if (column.empty()) return {};
    // Both ends are included. Only the column, from the fixed table, and the caller's prefix enter
    // the text; the ends go as parameters.
    return Sql(cat(" AND ", table, column, " >= ? AND  ", table, column, " <= ?"), clip(DESDE), clip(HASTA));
}

}  // namespace qvbc
