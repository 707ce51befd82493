// The desktop program's main window. It loads the module and keeps its menu tree at the left.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include "runtime/qt/desktop_screen.h"
#include "shell/settings.h"

namespace qvbc::host::shell {

class Overview;

class Shell : public QMainWindow, private qt::Desktop {
public:
    // A database, module or setting that cannot be used is a Failure.
    explicit Shell(Settings settings);
    ~Shell() override;

    // Starts the tree, or calls it back when it has hidden itself.
    void showTree();
    // Starts an exported procedure on a thread of its own. False when there is no such export.
    bool start(std::string_view exportName, Call call = {});

    [[nodiscard]] std::vector<qt::Form*> forms() const { return screen_.forms(); }

private:
    void addMenus();
    void addTreeDock();
    void addStatus();
    [[nodiscard]] qt::Form* tree() const;
    void signalTree(std::size_t event);
    void placeBesideTree(qt::Form& form);
    // The first window of each, without the tree.
    [[nodiscard]] std::vector<qt::Form*> procedures() const;
    void endProcedures();

    void post(int window, const UserAction& action) override;
    void answer(int dialog, const std::optional<std::string>& answer) override;
    void endProgram() override;
    bool hold(qt::Form& form) override;
    void closed(const Place& place) override;
    void notified(const Place& place, int code, int parameter) override;
    void closeEvent(QCloseEvent* event) override;

    Settings settings_;
    ErrorManager errors_;
    qt::DesktopScreen screen_{*this};
    Runtime runtime_;

    Overview* overview_;
    QDockWidget* dock_ = nullptr;
    int treeThread_ = 0;
    bool treeAskedToDock_ = false;
    int awaitedThread_ = 0;  // the tree has hidden itself for this one
    QTimer awaiting_;
};

}  // namespace qvbc::host::shell
