/*
 * Keeps the sort keys in order of priority, changed by click() and reported by markOf().
 */
#include "enrolment/header_order.h"

#include <algorithm>

namespace qvbc::enrolment {

void HeaderOrder::click(std::size_t column, std::string_view modifier) {
    const bool again = last_ && last_->column == column;
    // After Shift the column is still remembered, so a plain click on it next sorts descending.
    if (!again || modifier == "Shift") last_ = Key{column};

    if (modifier == "Shift") {
        keys_.clear();
    } else if (modifier != "Ctrl") {
        if (again) last_->descending = !last_->descending;
        keys_ = {*last_};
    } else if (const auto key = std::ranges::find(keys_, column, &Key::column); key != keys_.end()) {
        key->descending = !key->descending;
    } else {
        keys_.push_back({column});
    }
}

int HeaderOrder::markOf(std::size_t column) const {
    const auto key = std::ranges::find(keys_, column, &Key::column);
    if (key == keys_.end()) return 0;
    // Ranks start at 1 to leave 0 for unsorted columns: a descending second key gives -2.
    const int rank = static_cast<int>(key - keys_.begin()) + 1;
    return key->descending ? -rank : rank;
}

}  // namespace qvbc::enrolment
