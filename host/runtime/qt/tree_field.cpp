// Trees, made from a list's rows and their levels.
#include <QKeyEvent>
#include <QTreeWidget>

#include "runtime/qt/field.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

class Tree : public QTreeWidget {
public:
    Tree() {
        setHeaderHidden(true);
        setUniformRowHeights(true);
        setStyleSheet(
            "QTreeView { selection-background-color: #fbaa2f; selection-color: white }"
            "QTreeView::item { padding: 2px 0 }"
            "QTreeView::item:selected { background: #fbaa2f; color: white }");
    }

    [[nodiscard]] QSize sizeHint() const override { return {widthOf(40, *this), fontMetrics().height() * 22}; }

private:
    // Enter does what a double click does.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            return QTreeWidget::keyPressEvent(event);
        }
        QTreeWidgetItem* item = currentItem();
        if (item == nullptr) return;
        // Sends the Pick that TreeField ties to a double click. The signal by itself folds
        // nothing, so the next line toggles an item with children.
        Q_EMIT itemDoubleClicked(item, 0);
        if (item->childCount() > 0) item->setExpanded(!item->isExpanded());
    }
};

class TreeField : public Field {
public:
    explicit TreeField(Sender sender) : Field(std::move(sender)) {
        // The signal also carries the previous item; the handler takes only the first argument,
        // the new one, which is null when no item is current.
        QObject::connect(tree_, &QTreeWidget::currentItemChanged, sending(UserAction::Kind::Highlight));
        QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, sending(UserAction::Kind::Pick));
        QObject::connect(tree_, &QTreeWidget::itemExpanded, sending(UserAction::Kind::Fold));
        QObject::connect(tree_, &QTreeWidget::itemCollapsed, sending(UserAction::Kind::Fold));
    }

    QWidget& widget() override { return *tree_; }

private:
    std::size_t rowOf(QTreeWidgetItem* item) const {
        // items_ holds the items in row order, so an item's position is the row to report. An item
        // not listed yields items_.size().
        return static_cast<std::size_t>(std::ranges::find(items_, item) - items_.begin());
    }

    std::function<void(QTreeWidgetItem*)> sending(UserAction::Kind kind) {
        return [this, kind](QTreeWidgetItem* item) {
            if (item != nullptr) send(kind, rowOf(item));
        };
    }

    void showValue(const ControlView& view) override {
        const ListView& list = view.list;
        // Each row needs its level; while the two differ in number, the tree stays as it was.
        if (!list.rows || list.levels->size() != list.rows->size()) return;
        if (list.rows != rows_) plant(list);
        // A level above zero means open; zero or a negative one means closed.
        for (std::size_t row = 0; row < items_.size(); ++row) items_[row]->setExpanded((*list.levels)[row] > 0);
        // Without a current row this is one past the last, which the next test rejects.
        const std::size_t current = list.current.value_or(items_.size());
        if (current < items_.size() && items_[current] != tree_->currentItem()) {
            tree_->setCurrentItem(items_[current]);
            tree_->scrollToItem(items_[current]);
        }
    }

    void plant(const ListView& list) {
        rows_ = list.rows;
        // The tree owns the items and clear() deletes them, so the pointers kept here are dropped
        // with them.
        items_.clear();
        tree_->clear();
        // The open ancestors of the next row, with rising levels. Levels 1, 2, -2, 1 put rows 1
        // and 2 under row 0, and row 3 back at the top. The root's -1 is below every absolute
        // level, so it is not popped.
        std::vector<std::pair<int, QTreeWidgetItem*>> branch{{-1, tree_->invisibleRootItem()}};
        for (std::size_t row = 0; row < rows_->size(); ++row) {
            const int level = std::abs((*list.levels)[row]);
            while (branch.back().first >= level) branch.pop_back();
            auto* item = new QTreeWidgetItem(branch.back().second, {qs((*rows_)[row]->at(0))});
            branch.emplace_back(level, item);
            items_.push_back(item);
        }
    }

    Tree* tree_ = new Tree;
    std::vector<QTreeWidgetItem*> items_;
    ListRows rows_;
};

}  // namespace

std::unique_ptr<Field> makeTree(Sender sender) {
    return std::make_unique<TreeField>(std::move(sender));
}

}  // namespace qvbc::host::qt
