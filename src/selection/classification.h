// A selection by several criteria at once, each with a priority and a range of codes (glo.QCL).
#pragma once

#include "common/platform/session.h"

namespace qvbc {

// The criterion's range as SQL, "AREA >= '01' AND AREA <= '05'". The columns of a criterion that has several are
// compared joined, by the engine's operator `concatenation` (glo.DRIVERPEGAR).
std::string rangeCondition(const QCL& criterion, std::string_view concatenation);

// Has the clerk give criteria, and tells him when he gives up (the answer is false then) or gives none.
// Their condition is in glo.FILTRADO.
bool askClassification(Session& session, Icon icon);

}  // namespace qvbc
