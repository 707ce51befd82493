// A list's header: column headings with their sort marks, under the headings of their groups.
#pragma once

#include <QHeaderView>

#include "common/platform/view.h"

namespace qvbc::host::qt {

// "Apellido[+]" for the only sort key of `all`; "Nombre[-2]" for the second of several, descending.
QString headingOf(const ListColumn& column, const std::vector<ListColumn>& all);

class ListHeader : public QHeaderView {
public:
    // `columns` outlives the header.
    explicit ListHeader(const std::vector<ListColumn>& columns);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    // While the mouse button holds a heading down, the heading looks pressed; it looks flat again while the mouse
    // is outside it, where letting go sorts nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    [[nodiscard]] const std::string& groupOf(int column) const;
    [[nodiscard]] bool isOver(int column, QPoint position) const;
    void showPressed(int column, bool inside);

    const std::vector<ListColumn>& columns_;
    int pressed_ = -1;
    bool inside_ = false;
};

}  // namespace qvbc::host::qt
