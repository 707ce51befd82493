#pragma once

#include "common/amount.h"

namespace qvbc::host {

// An amount, rounded to whole pesos like the figure beside it, as a cheque spells it: "DOS MIL QUINIENTOS PESOS",
// "UN MILLÓN DE PESOS".
std::string amountInWords(Amount amount);

}  // namespace qvbc::host
