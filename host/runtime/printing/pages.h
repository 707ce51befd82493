// A finished report, as a preview sees it. It never changes, so any thread may draw it.
#pragma once

#include <cstddef>

#include "common/platform/printing.h"

class QPainter;

namespace qvbc {

class Pages {
public:
    static constexpr int unitsPerInch = 1000;

    virtual ~Pages() = default;

    [[nodiscard]] virtual std::size_t count() const = 0;
    [[nodiscard]] virtual Box paper() const = 0;
    // In the paper's units, from its corner. Pages count from 0.
    virtual void draw(QPainter& painter, std::size_t page) const = 0;
};

}  // namespace qvbc
