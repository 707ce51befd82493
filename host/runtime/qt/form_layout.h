// Puts a window's widgets in their places: head and tabs in a part that scrolls, then foot and button bar.
#pragma once

#include <vector>

#include "common/platform/view.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace qvbc::host::qt {

class FormLayout {
public:
    // `widgets` has one for each of the view's controls.
    FormLayout(QWidget& form, const WindowView& view, std::vector<QWidget*> widgets);

    // Hides the lines, groups and tabs that have nothing to show, so that they leave no gap.
    void redraw(const WindowView& view);
    // To the next tab (1) or the one before (-1), round and round. Nothing when there is no other.
    std::optional<std::size_t> turnTab(int step);
    // Turns to the control's tab and scrolls to it.
    void reveal(const WindowView& view, std::size_t control);

private:
    struct Line {
        QWidget* controls = nullptr;
        QLabel* prompt = nullptr;
        QWidget* first = nullptr;  // the control that stands first, which the prompt names
        QWidget* group = nullptr;
        bool tall = false;  // it has a list, or the like
    };

    QWidget* makeLine(const WindowView& view, std::size_t index);
    // Answers whether any of its lines is tall.
    bool addSection(QBoxLayout& page, const WindowView& view, Area area, std::size_t tab = 0);
    void addLine(QGridLayout& grid, const WindowView& view, std::size_t index, int promptWidth);
    void addTabs(QBoxLayout& page, const WindowView& view);

    std::vector<QWidget*> widgets_;
    std::vector<Line> lines_;
    QScrollArea* scroll_;
    QTabWidget* tabs_ = nullptr;
    QLabel* status_;
};

}  // namespace qvbc::host::qt
