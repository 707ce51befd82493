// Flat lists. They show the procedure's own rows, and make nothing for those that are out of sight.
#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include "runtime/qt/field.h"
#include "runtime/qt/list_header.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

// Only headings count: a change of tip, width or alignment does not make the columns different.
bool sameHeadings(const std::vector<ListColumn>& a, const std::vector<ListColumn>& b) {
    return std::ranges::equal(a, b, {}, &ListColumn::heading, &ListColumn::heading);
}

class Rows : public QAbstractTableModel {
public:
    [[nodiscard]] const std::vector<ListColumn>& columns() const { return list_.columns; }

    // A box that is its own cell's value: the user's mark on the row.
    [[nodiscard]] bool isMark(const QModelIndex& cell) const {
        const auto column = static_cast<std::size_t>(cell.column());
        // `tickedBy` names the column whose cell decides the tick. If it names another column, the
        // cell shows an icon beside its own text; if it names itself, the cell is a box. An
        // invalid cell has column -1, so validity is tested before the lookup.
        return cell.isValid() && list_.columns[column].tickedBy == column;
    }

    void show(const ListView& list) {
        // A reset makes the view drop its current row, so it is kept for a change of headings or
        // row count. New texts in the same 50 rows go in without a signal, and the caller has to
        // repaint; a 51st row brings a reset.
        const bool sameShape = sameHeadings(list.columns, list_.columns) && countOf(list) == countOf(list_);
        if (!sameShape) beginResetModel();
        list_ = list;
        if (!sameShape) endResetModel();
    }

    [[nodiscard]] int rowCount(const QModelIndex& = {}) const override { return countOf(list_); }
    [[nodiscard]] int columnCount(const QModelIndex& = {}) const override {
        return static_cast<int>(list_.columns.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& cell, int role) const override {
        const auto column = static_cast<std::size_t>(cell.column());
        if (role == Qt::TextAlignmentRole) return alignmentOf(list_.columns[column]);
        const ListRow& cells = *(*list_.rows)[static_cast<std::size_t>(cell.row())];
        const auto tick = list_.columns[column].tickedBy;
        const bool ticked = tick && cells.at(*tick) == "1";
        if (isMark(cell) && role == Qt::CheckStateRole) return ticked ? Qt::Checked : Qt::Unchecked;
        // The cell's text is only the state of the box, so it is not shown beside it.
        if (isMark(cell)) return {};
        if (ticked && role == Qt::DecorationRole) return iconOf("CHECK");
        // A row may have fewer cells than there are columns; the rest stay blank.
        return role == Qt::DisplayRole && column < cells.size() ? qs(cells[column]) : QVariant();
    }

    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical || section >= columnCount()) return {};
        const ListColumn& column = list_.columns[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return headingOf(column, list_.columns);
        if (role == Qt::TextAlignmentRole) return alignmentOf(column);
        return role == Qt::ToolTipRole ? qs(column.tip) : QVariant();
    }

private:
    static int countOf(const ListView& list) { return list.rows ? static_cast<int>(list.rows->size()) : 0; }
    static int alignmentOf(const ListColumn& column) {
        return (Qt::AlignVCenter | (column.alignRight ? Qt::AlignRight : Qt::AlignLeft)).toInt();
    }

    ListView list_;
};

class Table : public QTableView {
public:
    explicit Table(Rows* rows) : rows_(rows) {
        // The table owns the model from here on.
        rows->setParent(this);
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        // Tab leaves the list instead of going from cell to cell.
        setTabKeyNavigation(false);
        setAlternatingRowColors(true);
        setWordWrap(false);
        setHorizontalScrollMode(ScrollPerPixel);
        verticalHeader()->hide();
        // All rows have one fixed height, so none has to be measured by its content.
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    }

    int columnsWidth = 0;

    [[nodiscard]] QSize sizeHint() const override {
        constexpr int rowsInSight = 13;
        // As wide as the columns need, but between 45 and 120 characters; sizeColumns sets
        // columnsWidth and then asks for a new layout.
        return {std::clamp(columnsWidth + verticalScrollBar()->sizeHint().width() + 4, widthOf(45, *this),
                           widthOf(120, *this)),
                verticalHeader()->defaultSectionSize() * rowsInSight};
    }

private:
    // The highlight is a whole row, so Home and End go to the first and the last.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveHome) return model()->index(0, 0);
        // In an empty list this asks for row -1, which gives an invalid index and so no move.
        if (action == MoveEnd) return model()->index(model()->rowCount() - 1, 0);
        return QTableView::moveCursor(action, modifiers);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Space works as a pick only where the first column is a mark. In an empty list the index
        // is invalid and the answer is no.
        const bool marks = event->key() == Qt::Key_Space && rows_->isMark(rows_->index(0, 0));
        if (!marks && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            return QTableView::keyPressEvent(event);
        }
        // Enter and Space use the signal of a double click, so that keys and mouse reach ListField
        // as the same pick.
        if (currentIndex().isValid()) Q_EMIT doubleClicked(currentIndex());
    }

    // One click on a mark picks its row, so the second of a double click must not undo that.
    void mousePressEvent(QMouseEvent* event) override {
        // The base class moves the highlight first, so the row is current by the time it is
        // picked.
        QTableView::mousePressEvent(event);
        const QModelIndex cell = indexAt(event->pos());
        if (event->button() == Qt::LeftButton && rows_->isMark(cell)) Q_EMIT doubleClicked(cell);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!rows_->isMark(indexAt(event->pos()))) QTableView::mouseDoubleClickEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        QTableView::showEvent(event);
        // The row may have become current before the list had its final size, and so lie out of
        // sight.
        scrollTo(currentIndex());
    }

    const Rows* rows_;
};

class ListField : public Field {
public:
    ListField(const ControlView& view, Sender sender) : Field(std::move(sender)) {
        // The order matters here: the table ties its own slots to the header as it takes it, and
        // these are undone below; the selection model that is connected further down exists only
        // once the model is set.
        table_->setHorizontalHeader(header_);
        table_->setModel(rows_);
        header_->setSectionsClickable(view.list.sortable);
        // A click on the header sorts; it does not move the highlight.
        QObject::disconnect(header_, SIGNAL(sectionPressed(int)), table_, nullptr);
        QObject::disconnect(header_, SIGNAL(sectionEntered(int)), table_, nullptr);

        QObject::connect(header_, &QHeaderView::sectionClicked, [this](int column) { sortBy(column); });
        // The second of two quick clicks comes as a double click, and would otherwise not sort.
        QObject::connect(header_, &QHeaderView::sectionDoubleClicked, [this](int column) { sortBy(column); });
        QObject::connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged,
                         [this](const QModelIndex& row) { sendRow(UserAction::Kind::Highlight, row); });
        QObject::connect(table_, &QTableView::doubleClicked,
                         [this](const QModelIndex& row) { sendRow(UserAction::Kind::Pick, row); });
    }

    QWidget& widget() override { return *table_; }

private:
    void sendRow(UserAction::Kind kind, const QModelIndex& row) {
        if (row.isValid()) send(kind, static_cast<std::size_t>(row.row()));
    }

    void sortBy(int column) {
        // With both keys held, Ctrl wins.
        const auto held = QGuiApplication::keyboardModifiers();
        const char* modifier = held & Qt::ControlModifier ? "Ctrl" : held & Qt::ShiftModifier ? "Shift" : "";
        send(UserAction::Kind::Sort, static_cast<std::size_t>(column), modifier);
    }

    void showValue(const ControlView& view) override {
        // Has to be asked before the model takes the new list, as do the positions below, which a
        // reset may lose.
        const bool otherColumns = !sameHeadings(view.list.columns, rows_->columns());
        const int highlighted = table_->currentIndex().row();
        const int top = table_->verticalScrollBar()->value();
        const int left = table_->horizontalScrollBar()->value();

        rows_->show(view.list);
        // Columns are sized when the headings change, and once more when the first rows arrive.
        // After that new rows leave the widths alone, including those that the user has dragged.
        if (otherColumns || (!sizedForRows_ && rows_->rowCount() > 0)) sizeColumns();
        const QModelIndex current =
            view.list.current ? rows_->index(static_cast<int>(*view.list.current), 0) : QModelIndex();
        // Only rows are compared, and no current row counts as -1 on both sides. Setting the index
        // may scroll the list.
        if (current.row() != table_->currentIndex().row()) table_->setCurrentIndex(current);

        // If the highlight stays on row 40, the list goes back to where the user had scrolled it;
        // if it moves, the scrolling that brought the new row into sight stands.
        if (current.row() == highlighted) table_->verticalScrollBar()->setValue(top);
        table_->horizontalScrollBar()->setValue(left);
        header_->setHidden(
            std::ranges::all_of(view.list.columns, [](const auto& of) { return of.heading.empty(); }));
        // The model gives no signal when only texts have changed, so the repaint is asked for
        // here.
        table_->viewport()->update();
        header_->viewport()->update();
    }

    void sizeColumns() {
        // Comes first, because leastRoom reads it.
        sizedForRows_ = rows_->rowCount() > 0;
        table_->columnsWidth = 0;
        int index = 0;
        for (const ListColumn& column : rows_->columns()) {
            const int forHeading = table_->fontMetrics().horizontalAdvance(qs(column.heading)) +
                                   widthOf(header_->sectionsClickable() ? 4 : 1, *table_);
            // In characters, a column of width 30 gets at least 8 once there are rows, and 24
            // before that; one of width 5 may shrink to 5. Cells get no more than 50, but a longer
            // heading still gets its full width below.
            const int forCells =
                std::clamp(widestCell(index) + widthOf(column.tickedBy ? 3 : 0, *table_),
                           widthOf(std::min(column.width, leastRoom()), *table_), widthOf(mostRoom, *table_));
            header_->resizeSection(index++, std::max(forHeading, forCells));
            table_->columnsWidth += std::max(forHeading, forCells);
        }
        // The table's size hint depends on columnsWidth.
        table_->updateGeometry();
    }

    // Most columns could hold far more than they ever do, so they are sized by a sample of what they hold.
    [[nodiscard]] int widestCell(int column) const {
        int widest = 0;
        // The step keeps the sample to 200 rows at most: 150 rows give a step of 1 and are all
        // read, 1000 give a step of 6 and 167 are read.
        for (int row = 0; row < rows_->rowCount(); row += rows_->rowCount() / 200 + 1) {
            const QString text = rows_->index(row, column).data().toString();
            widest = std::max(widest, table_->fontMetrics().horizontalAdvance(text));
        }
        return widest + widthOf(1, *table_);
    }

    // In characters.
    [[nodiscard]] std::size_t leastRoom() const { return sizedForRows_ ? 8 : 24; }
    static constexpr std::size_t mostRoom = 50;

    bool sizedForRows_ = false;
    // The order of these three counts: the table and the header are both made from the rows.
    Rows* rows_ = new Rows;
    Table* table_ = new Table(rows_);
    ListHeader* header_ = new ListHeader(rows_->columns());
};

}  // namespace

std::unique_ptr<Field> makeList(const ControlView& view, Sender sender) {
    return std::make_unique<ListField>(view, std::move(sender));
}

}  // namespace qvbc::host::qt
