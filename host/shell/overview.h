// The middle of the main window: whose payroll this is, and which procedures are open.
#pragma once

#include <QWidget>

#include "runtime/qt/form.h"
#include "shell/settings.h"

class QLabel;
class QVBoxLayout;

namespace qvbc::host::shell {

class Overview : public QWidget {
public:
    explicit Overview(const Settings& settings);

    // Says how to use the tree or, while it is away, how to get it back.
    void showTreeHint(bool treeOnShow);
    // Offers a button for each, which brings it to the front.
    void list(const std::vector<qt::Form*>& forms);

private:
    QLabel* hint_;
    QLabel* heading_;
    QVBoxLayout* buttons_;
    std::vector<std::pair<int, std::string>> listed_;  // window and title
};

}  // namespace qvbc::host::shell
