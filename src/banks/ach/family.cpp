#include "banks/ach/family.h"

namespace qvbc::ach {

std::string companyNit(const Glo& glo, std::string_view parameterValue) {
    const bool isOwn = isBlank(parameterValue) || clip(parameterValue) == clip(glo.NIT);
    return isOwn ? without(glo.NIT, ".- ") : std::string(parameterValue);
}

std::string choiceInLog(const Selection& selection) {
    return cat(" glo:slcEmp ", selection.tagged.has_value());
}

}  // namespace qvbc::ach
