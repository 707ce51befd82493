// What the selection windows answer to a payment run.
#pragma once

#include <optional>
#include <unordered_set>

#include "common/platform/globals.h"
#include "frame/scope.h"

namespace qvbc {

// Whom the user chose for this run. A run that makes no choice has an empty one, whatever an earlier run left.
struct Selection {
    std::optional<std::unordered_set<std::string>> tagged = {};  // only these employees
    Scope scope = {};                                            // the range that they were chosen from
    bool classified = false;                                     // nobody is tagged: the scope's filter chooses

    // The employees that the selection window has just left in glo.QBCE.
    static Selection ofTagged(const Glo& glo);
    // The filter that the criteria window has just left in glo.FILTRADO.
    static Selection ofClassified(const Glo& glo);

    [[nodiscard]] bool admits(const std::string& employee) const { return !tagged || tagged->contains(employee); }
};

}  // namespace qvbc
