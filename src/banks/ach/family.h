// What the Bancolombia files and the ACH files of Colmena, Colpatria and Santander have in common.
#pragma once

#include "transfer/trace.h"
#include "transfer/transfer_window.h"

namespace qvbc::ach {

// The NIT for a file, from its parameter's value. The company's own loses its dots and dash.
std::string companyNit(const Glo& glo, std::string_view parameterValue);

// Ends an employee's line in the run log: whether the clerk tagged whom to pay.
std::string choiceInLog(const Selection& selection);

}  // namespace qvbc::ach
