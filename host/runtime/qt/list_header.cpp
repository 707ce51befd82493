/*
 * Draws a list's column headings, with a second tier above them for groups, and shows which
 * heading the mouse holds down. The mouse handlers let QHeaderView act first and then report to
 * showPressed, which stores the pressed column and whether the mouse is still inside it;
 * paintSection reads both. The columns are held by reference, so a repaint shows their present
 * groups.
 */
#include "runtime/qt/list_header.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

#include "runtime/qt/look.h"

namespace qvbc::host::qt {

// The sign of sortMark gives the direction and its size the rank, which is written only when some
// column ranks above 1: marks 1 and -2 give "[+1]" and "[-2]", a lone -1 gives "[-]".
QString headingOf(const ListColumn& column, const std::vector<ListColumn>& all) {
    if (column.sortMark == 0) return qs(column.heading);
    const bool several = std::ranges::any_of(all, [](const ListColumn& of) { return std::abs(of.sortMark) > 1; });
    const QString rank = several ? QString::number(std::abs(column.sortMark)) : QString();
    return qs(column.heading) + (column.sortMark > 0 ? "[+" : "[-") + rank + "]";
}

ListHeader::ListHeader(const std::vector<ListColumn>& columns) : QHeaderView(Qt::Horizontal), columns_(columns) {
    setStretchLastSection(true);
    setHighlightSections(false);
    // A group's heading is centred over all its columns, so it moves with any of them.
    connect(this, &QHeaderView::sectionResized, [this] { viewport()->update(); });
}

QSize ListHeader::sizeHint() const {
    const bool grouped = std::ranges::any_of(columns_, [](const ListColumn& of) { return !of.group.empty(); });
    const QSize oneTier = QHeaderView::sizeHint();
    return {oneTier.width(), oneTier.height() * (grouped ? 2 : 1)};
}

const std::string& ListHeader::groupOf(int column) const {
    return columns_[static_cast<std::size_t>(column)].group;
}

bool ListHeader::isOver(int column, QPoint position) const {
    const int left = sectionViewportPosition(column);
    return position.x() >= left && position.x() < left + sectionSize(column) && position.y() >= 0 &&
           position.y() < height();
}

void ListHeader::showPressed(int column, bool inside) {
    if (column == pressed_ && inside == inside_) return;
    pressed_ = column;
    inside_ = inside;
    viewport()->update();
}

void ListHeader::mousePressEvent(QMouseEvent* event) {
    QHeaderView::mousePressEvent(event);
    // A press on the border between two headings widens a column; it presses neither.
    const bool onBorder = viewport()->cursor().shape() == Qt::SplitHCursor;
    const int column = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !onBorder && column >= 0) showPressed(column, true);
}

void ListHeader::mouseMoveEvent(QMouseEvent* event) {
    QHeaderView::mouseMoveEvent(event);
    // pressed_ survives while the mouse is outside, so coming back with the button still down
    // shows the heading pressed again.
    if (pressed_ >= 0) showPressed(pressed_, isOver(pressed_, event->position().toPoint()));
}

void ListHeader::mouseReleaseEvent(QMouseEvent* event) {
    QHeaderView::mouseReleaseEvent(event);
    showPressed(-1, false);
}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int column) const {
    const std::string& group = groupOf(column);
    // An ungrouped heading takes the full height. With a group, a height of 41 leaves 20 for the
    // group and 21 for the column.
    const int tier = group.empty() ? 0 : rect.height() / 2;
    const QRect cell = rect.adjusted(0, tier, 0, 0);
    painter->save();
    QHeaderView::paintSection(painter, cell, column);
    painter->restore();
    if (column == pressed_ && inside_) {
        painter->fillRect(cell, QColor(0, 0, 0, 28));
        qDrawShadePanel(painter, cell, palette(), true);
    }
    if (group.empty()) return;

    QStyleOptionHeader heading;
    initStyleOption(&heading);
    heading.text = qs(group);
    heading.textAlignment = Qt::AlignCenter;
    heading.rect = QRect(rect.topLeft(), QSize(rect.width(), tier));
    // The rectangle grows over neighbours of the same group: for widths 50, 80 and 70, the middle
    // column adds 50 on the left and 70 on the right, 200 in all.
    for (int before = column - 1; before >= 0 && groupOf(before) == group; --before) {
        heading.rect.adjust(-sectionSize(before), 0, 0, 0);
    }
    for (int after = column + 1; after < count() && groupOf(after) == group; ++after) {
        heading.rect.adjust(0, 0, sectionSize(after), 0);
    }
    // Each column draws the whole group heading but keeps only its own slice, so the slices join
    // into one centred text.
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_Header, &heading, painter, this);
}

}  // namespace qvbc::host::qt
