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
        setStyleSheet("QTreeView { selection-background-color: #fbaa2f; selection-color: white }");
    }

    [[nodiscard]] QSize sizeHint() const override { return {widthOf(40, *this), fontMetrics().height() * 22}; }

private:
    // Enter does what a double click does.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QTreeWidget::keyPressEvent(event);
        QTreeWidgetItem* item = currentItem();
        if (item == nullptr) return;
        Q_EMIT itemDoubleClicked(item, 0);
        if (item->childCount() > 0) item->setExpanded(!item->isExpanded());
    }
};

class TreeField : public Field {
public:
    explicit TreeField(Sender sender) : Field(std::move(sender)) {
        QObject::connect(tree_, &QTreeWidget::currentItemChanged, sending(UserAction::Kind::Highlight));
        QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, sending(UserAction::Kind::Pick));
        QObject::connect(tree_, &QTreeWidget::itemExpanded, [this](auto* item) { fold(item, true); });
        QObject::connect(tree_, &QTreeWidget::itemCollapsed, [this](auto* item) { fold(item, false); });
    }

    QWidget& widget() override { return *tree_; }

private:
    std::size_t rowOf(QTreeWidgetItem* item) const {
        return static_cast<std::size_t>(std::ranges::find(items_, item) - items_.begin());
    }

    std::function<void(QTreeWidgetItem*)> sending(UserAction::Kind kind) {
        return [this, kind](QTreeWidgetItem* item) {
            if (item != nullptr) send(kind, rowOf(item));
        };
    }

    // The branches above a row that the procedure highlights are opened here only, so it may hold them as shut.
    void fold(QTreeWidgetItem* item, bool open) {
        int& level = levels_.at(rowOf(item));
        if (opening_ || (level > 0) == open) return;
        level = -level;
        send(UserAction::Kind::Fold, rowOf(item));
    }

    void showValue(const ControlView& view) override {
        const ListView& list = view.list;
        if (!list.rows || list.levels->size() != list.rows->size()) return;
        const bool otherRows = list.rows != rows_;
        const bool otherRow = list.current != rowOf(tree_->currentItem());

        opening_ = true;
        if (otherRows) plant(list);
        if (otherRows || list.levels != shownLevels_) {
            const bool ownDoing = !otherRows && *list.levels == levels_ && !otherRow;
            shownLevels_ = list.levels;
            levels_ = *list.levels;
            for (std::size_t row = 0; row < items_.size() && !ownDoing; ++row) {
                items_[row]->setExpanded(levels_[row] > 0);
            }
        }
        if ((otherRows || otherRow) && list.current < items_.size()) {
            tree_->setCurrentItem(items_[list.current]);
            tree_->scrollToItem(items_[list.current]);
        }
        opening_ = false;
    }

    void plant(const ListView& list) {
        rows_ = list.rows;
        items_.clear();
        tree_->clear();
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
    std::shared_ptr<const std::vector<int>> shownLevels_;
    std::vector<int> levels_;  // as the procedure has them once it has served every fold
    bool opening_ = false;
};

}  // namespace

std::unique_ptr<Field> makeTree(Sender sender) {
    return std::make_unique<TreeField>(std::move(sender));
}

}  // namespace qvbc::host::qt
