/*
 * Holds one constant table of criteria, which allCriteria hands out whole as a view and
 * criterionColumn searches by name for a column that can select employees by itself.
 */
#include "common/criterion.h"

#include "common/text.h"

namespace qvbc {
namespace {

using enum Criterion::Use;

// Nomina is the one entry with two columns. It must stay Combined, or criterionColumn would return
// the comma-separated pair as if it were a single column.
constexpr Criterion criteria[] = {
    {"Seccion", "SECCION", Both},
    {"Sucursal", "SUC_CIA", Both},
    {"Sucursal del Banco", "SUCURSAL", Combined},
    {"Empleado", "EMPLEADO", Both},
    {"Area", "AREA", Both},
    {"Depto", "DPTO", Both},
    {"CCosto", "CCOSTO", Both},
    {"Oficio", "OFICIO", Both},
    {"Ubicacion", "UBICACION", Both},
    {"Grupo", "GRUPO", Both},
    {"Subgrupo", "SUBGRUPO", Both},
    {"Nivel", "NIVEL", Both},
    {"ClaseEmpleado", "CLASE_EMP", Combined},
    {"Division", "DIVISION", Both},
    {"SubDivision", "SUBDIVISION", Combined},
    {"Proyecto", "PROYECTO", Combined},
    {"Nomina", "TIPO_NOM,CLASE_NOM", Combined},
    {"Departamento", "DPTO", Alone},
    {"Ccostos", "CCOSTO", Alone},
    {"Relacion Sindical", "REL_SINDICA", Alone},
    {"Relacion Laboral", "REL_LABORAL", Alone},
    {"Convenio", "CONVENIO", Alone},
};

}  // namespace

std::span<const Criterion> allCriteria() {
    return criteria;
}

std::string_view criterionColumn(std::string_view criterion) {
    for (const Criterion& each : criteria) {
        // Combined entries are passed over, so "Proyecto" gives an empty result although the table
        // has it.
        if (each.use != Combined && sameCode(each.name, criterion)) return each.columns;
    }
    return {};
}

}  // namespace qvbc
