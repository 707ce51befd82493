// What the Bancolombia files and the ACH files of Colmena, Colpatria and Santander have in common.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::ach {

// The NIT for a file, from its parameter's value. The company's own loses its dots and dash.
std::string companyNit(const Glo& glo, std::string_view parameterValue);

// Lines of the run log: what decides whether an employee is paid, and one share of his net.
std::string employeeLine(const Candidate& candidate, std::string_view bank, std::string_view lead = " ");
std::string choiceInLog(const Selection& selection);
std::string shareLine(const Payment& share, std::string_view bank, std::string_view afterEmployee = {});

}  // namespace qvbc::ach
