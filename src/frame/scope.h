// The part of a payroll that a run covers: a range of one criterion, or a condition on several.
#pragma once

#include <string>
#include <string_view>

#include "common/criterion.h"
#include "common/sql.h"

namespace qvbc {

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
