// The criteria by which employees are classified, and the column that holds each one's code.
// EMP, EMPV, LQE and the ledger name these columns alike.
#pragma once

#include <string>
#include <string_view>

#include "common/sql.h"

namespace qvbc {

// "Depto" and "Departamento" give "DPTO", in any letter case. Empty for a name that is no criterion.
std::string_view criterionColumn(std::string_view criterion);

// The part of a payroll that a run covers.
struct Scope {
    std::string CLASIFICA = {};  // a criterion, or "Clasificado"; blank for the whole payroll
    std::string DESDE = {};
    std::string HASTA = {};
    std::string FILTRO = {};  // with "Clasificado", the SQL condition of the criteria window

    [[nodiscard]] bool is(std::string_view criterion) const;
    // The one whose net is paid in a run by agreement; blank in any other.
    [[nodiscard]] std::string agreement() const { return is("Convenio") ? DESDE : ""; }
    // " AND …" that keeps the rows within it, or nothing. `table` qualifies a criterion's column: "CHQT.".
    [[nodiscard]] Sql condition(std::string_view table = {}) const;
};

}  // namespace qvbc
