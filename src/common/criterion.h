// The criteria by which employees are classified, and the column that holds each one's code.
// EMP, EMPV, LQE and the ledger name these columns alike.
#pragma once

#include <span>
#include <string_view>

namespace qvbc {

struct Criterion {
    enum class Use {
        Alone,     // one range of its codes selects employees
        Combined,  // the criteria window offers it, among others
        Both,
    };

    std::string_view name;
    std::string_view columns;
    Use use;
};

// In the order of the criteria window.
std::span<const Criterion> allCriteria();

// "Depto" and "Departamento" give "DPTO", in any letter case. Empty for a name that selects nobody by itself.
std::string_view criterionColumn(std::string_view criterion);

}  // namespace qvbc
