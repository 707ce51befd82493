// Lays bands out on pages, and sets their pieces in type.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "runtime/printing/pages.h"

namespace qvbc::host {

// A page down to what any device can draw.
struct TypesetPage {
    struct Words {
        QPoint baseline;
        QString text;
        QFont font;  // its pixels are the paper's units
    };
    static constexpr int ruleThickness = 8;

    QColor ink;
    std::vector<Words> words;
    std::vector<QLine> rules;
    std::vector<std::pair<QRect, QImage>> images;
};

class ComposedPages : public Pages {
public:
    // A piece at its place on the paper; `scale` is below 1 when its band had to shrink to fit.
    struct Placed {
        Piece piece;
        double scale = 1;
    };
    using Page = std::vector<Placed>;

    ComposedPages(const PageLayout& layout, std::vector<Page> pages);

    [[nodiscard]] std::size_t count() const override { return pages_.size(); }
    [[nodiscard]] Box paper() const override { return paper_; }
    void draw(QPainter& painter, std::size_t page) const override;

    [[nodiscard]] TypesetPage typeset(std::size_t page) const;

private:
    [[nodiscard]] QFont fontOf(const Placed& placed) const;

    Box paper_;
    ReportFont font_;
    QImage logo_;
    std::vector<Page> pages_;
};

std::unique_ptr<Composer> makeComposer(PageLayout layout);

}  // namespace qvbc::host
