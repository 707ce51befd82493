// A list's header: column headings with their sort marks, under the headings of their groups.
#pragma once

#include <QHeaderView>

#include "common/platform/view.h"

namespace qvbc::host::qt {

// "Apellido ▲", or "Nombre ▼2" for a second, descending key.
QString headingOf(const ListColumn& column);

class ListHeader : public QHeaderView {
public:
    // `columns` outlives the header.
    explicit ListHeader(const std::vector<ListColumn>& columns);

    [[nodiscard]] QSize sizeHint() const override;

private:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    [[nodiscard]] const std::string& groupOf(int column) const;

    const std::vector<ListColumn>& columns_;
};

}  // namespace qvbc::host::qt
