// The order that clicks on a list's headers build. A click orders by that column, and the next one reverses it;
// with Ctrl the column is added as a further key, or reversed in its place; with Shift all keys are dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qvbc::enrolment {

class HeaderOrder {
public:
    struct Key {
        std::size_t column;
        bool descending = false;
    };

    // `modifier` is "", "Ctrl" or "Shift".
    void click(std::size_t column, std::string_view modifier);

    // False until the first click: the list has its own order then.
    [[nodiscard]] bool clicked() const { return last_.has_value(); }
    [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }
    // As ListColumn::sortMark takes it.
    [[nodiscard]] int markOf(std::size_t column) const;

private:
    std::vector<Key> keys_;
    std::optional<Key> last_;  // what a plain click on the same column reverses
};

}  // namespace qvbc::enrolment
