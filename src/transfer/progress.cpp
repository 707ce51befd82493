/*
 * Turns the steps done into a whole percentage in glo.TREG, redrawing when that figure changes.
 */
#include "transfer/progress.h"

#include <algorithm>

namespace qvbc {

Progress::Progress(Session& session, long steps, AtEnd atEnd) : session_(session), steps_(steps), atEnd_(atEnd) {
    session_.glo().TREG = 0;
}

Progress::~Progress() {
    if (atEnd_ == AtEnd::Empties) session_.glo().TREG = 0;
}

void Progress::step() {
    // Of 200 steps, the first gives 0 and the second 1.
    const long percentage = steps_ > 0 ? std::min(++done_ * 100 / steps_, 100L) : 0;
    if (std::exchange(session_.glo().TREG, percentage) != percentage) session_.display();
}

}  // namespace qvbc
