/*
 * Joins one runtime to the main window. Menus and the tree start exported procedures in the
 * runtime, and the screen built on this window hands their forms to `hold`, which keeps the tree
 * in the dock and sets the others beside it. What the clerk does goes back by `post` and `answer`.
 * `treeThread_` tells the tree from the other forms, and `awaitedThread_` with its timer brings a
 * hidden tree back. At the end the runtime is shut down before the members go.
 */
#include "shell/shell.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "runtime/qt/look.h"
#include "shell/overview.h"
#include "suite/desktop_menus.h"

namespace qvbc::host::shell {
namespace {

using namespace std::chrono_literals;

constexpr auto treeExport = "QVBCM0:TREEAPP@F";

// The tree tells the shell that it has hidden itself, and is called back with these events.
constexpr int treeHidden = 2;
constexpr std::size_t reappear = 99999;
constexpr std::size_t recall = 0x400;

}  // namespace

// The members are built in the order of their declaration: `settings_` is filled before `assemble`
// and the overview read it, and `screen_` exists before the runtime that draws on it. The argument
// has been moved from by then, so the body too reads `settings_`.
Shell::Shell(Settings settings)
    : settings_(std::move(settings)),
      runtime_(assemble(settings_.installation), screen_),
      overview_(new Overview(settings_)) {
    setCentralWidget(overview_);
    setGlobals(runtime_, settings_);
    // Set after the settings' globals, so that this value stands whatever they hold.
    runtime_.setGlobal("GLO:TreeRecall", "1");
    // The start may wait for another program in a window of its own, which is drawn meanwhile.
    runtime_.initialise(&errors_, &settings_.ini,
                        [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });

    setWindowTitle("Transferencias Bancarias");
    addMenus();
    addTreeDock();
    addStatus();
    resize(QSize(qt::widthOf(165, *this), fontMetrics().height() * 48).boundedTo(screen()->availableSize() * 0.94));

    // Asks at each tick whether the awaited procedure still runs. The timer stops before the
    // signal, so one ending calls the tree back once.
    awaiting_.callOnTimeout([this] {
        if (runtime_.running(awaitedThread_)) return;
        awaiting_.stop();
        signalTree(reappear);
    });
}

Shell::~Shell() {
    endProcedures();
    // The closed forms still hold rows that the module made, so they go before it is unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Shell::addMenus() {
    QMenu* file = menuBar()->addMenu("&Archivo");
    file->addAction("&Menú de transferencias", QKeySequence("Ctrl+M"), [this] { showTree(); });
    file->addSeparator();
    file->addAction("&Salir", QKeySequence("Ctrl+Q"), [this] { close(); });

    for (const Menu& menu : menus()) {
        QMenu* added = menuBar()->addMenu(menu.title);
        for (const MenuItem& item : menu.items) {
            if (item.text == nullptr) {
                added->addSeparator();
            } else {
                // The item is captured by copy, since the list that `menus` returns is gone after
                // the loop while the action lives on.
                added->addAction(item.text, [this, item] { start(item.exportName); });
            }
        }
    }
}

void Shell::addTreeDock() {
    dock_ = new QDockWidget("Menú");
    dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::TopDockWidgetArea);
    const bool movable = settings_.ini.get("GLO", "BOTON").starts_with('S');
    dock_->setFeatures(movable ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                               : QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar takes away the bar that a dock shows even when it
    // cannot be moved.
    if (!movable) dock_->setTitleBarWidget(new QWidget);
    addDockWidget(Qt::LeftDockWidgetArea, dock_);
    // Stays hidden until `hold` gets the tree's form, or the start would show an empty dock.
    dock_->hide();
    // A main window's own context menu lists its docks and can hide them, which would put the dock
    // out of step with the tree's view.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void Shell::addStatus() {
    // A connection string may hold a password.
    const std::string database = settings_.ini.get("Shell", "Database");
    auto* status =
        new QLabel(qt::qs(cat("Usuario: ", settings_.ini.get("GLO", "USUARIO"),
                              "     Base de datos: ", database.starts_with("odbc:") ? "ODBC" : database, " ")));
    // Plain text, so that a name or path with a "<" is shown as it is written and not read as
    // markup.
    status->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(status);
}

bool Shell::start(std::string_view exportName, Call call) {
    // The runtime gives the number of the new thread, or 0 when the module has no such export.
    if (runtime_.start(exportName, std::move(call)) != 0) return true;
    statusBar()->showMessage(qt::qs(cat("El módulo no tiene el procedimiento ", exportName)), 8000);
    return false;
}

// Looked up anew at each use, since the form may have closed: null before the tree opens and after
// it closes. Other windows of its thread have an owner and are passed over.
qt::Form* Shell::tree() const {
    for (qt::Form* form : forms()) {
        if (form->place().thread == treeThread_ && form->place().owner == 0) return form;
    }
    return nullptr;
}

// A tree whose thread has ended is started again. One on view gets the focus, and a hidden one
// gets the recall event; without a form yet, `signalTree` sends nothing.
void Shell::showTree() {
    if (!runtime_.running(treeThread_)) treeThread_ = runtime_.start(treeExport);
    if (qt::Form* form = tree(); form != nullptr && !form->view().hidden) return form->focusFirst();
    signalTree(recall);
}

void Shell::signalTree(std::size_t event) {
    if (qt::Form* form = tree()) form->send({.kind = UserAction::Kind::Signal, .index = event});
}

// `parameter` is the thread for which the tree went away. With OCULTAARBOL at 1, thread 7 is
// awaited even if it has already ended, and the first tick then brings the tree back. If the clerk
// later hides the tree, and 7 is named again after its end, it equals `awaitedThread_` and does
// not run, so the tree stays hidden.
void Shell::notified(const Place&, int code, int parameter) {
    if (code != treeHidden) return;

    // The tree comes back when that procedure ends. Hidden by hand after its end, it waits to be called.
    const bool hidItself = settings_.ini.get("PWF", "OCULTAARBOL").starts_with('1') && parameter != awaitedThread_;
    if (parameter == 0 || !(hidItself || runtime_.running(parameter))) return;
    awaitedThread_ = parameter;
    awaiting_.start(100ms);
}

// True means that the shell has placed the form itself, which holds for the tree alone. Called
// again for the same form, it applies just what has changed in the view.
bool Shell::hold(qt::Form& form) {
    if (&form != tree()) {
        // Only a first window that has not yet been given a position is placed; one that was moved
        // stays where it is.
        if (form.place().owner == 0 && !form.testAttribute(Qt::WA_Moved)) placeBesideTree(form);
        overview_->list(procedures());
        return false;
    }

    const WindowView& view = form.view();
    if (dock_->widget() != &form) {
        dock_->setWidget(&form);
        form.show();
        resizeDocks({dock_}, {qt::widthOf(52, *this)}, Qt::Horizontal);
    }
    // Acts only when the wish to dock turns from false to true. Otherwise a dock that the clerk
    // has set floating would be pulled back at each later call.
    if (view.docked && !treeAskedToDock_) {
        dock_->setFloating(false);
        addDockWidget(Qt::LeftDockWidgetArea, dock_);
    }
    treeAskedToDock_ = view.docked;
    if (dock_->isHidden() != view.hidden) {
        dock_->setHidden(view.hidden);
        if (!view.hidden) form.focusFirst();
    }
    overview_->showTreeHint(!view.hidden);
    return true;
}

// Each a step below the one before, and whole on the screen.
void Shell::placeBesideTree(qt::Form& form) {
    const int step = fontMetrics().height() * 2;
    // Adding 4 is taking 1 away, modulo 5, without going below zero on an empty list: one
    // procedure gives 0 steps, two give 1, and six begin again at 0.
    const int steps = static_cast<int>(procedures().size() + 4) % 5;
    const QPoint corner = mapToGlobal(QPoint(width() * 3 / 8, step * 4) + QPoint(step, step) * steps);
    // The range for the form's top left corner: the free screen less the form's own size and a
    // margin.
    const QRect room = screen()->availableGeometry().adjusted(0, 0, -form.width() - 10, -form.height() - 50);
    // The lower bound is applied last, so a form larger than the screen keeps its top left corner
    // in view.
    form.move(std::max(room.left(), std::min(corner.x(), room.right())),
              std::max(room.top(), std::min(corner.y(), room.bottom())));
}

std::vector<qt::Form*> Shell::procedures() const {
    std::vector<qt::Form*> firstWindows = forms();
    std::erase_if(firstWindows, [this](const qt::Form* form) {
        return form->place().owner != 0 || form->place().thread == treeThread_ || form->view().hidden;
    });
    return firstWindows;
}

void Shell::closed(const Place&) {
    if (tree() == nullptr) {
        dock_->hide();
        overview_->showTreeHint(false);
    }
    overview_->list(procedures());
}

void Shell::post(int window, const UserAction& action) {
    runtime_.post(window, action);
}

void Shell::answer(int dialog, const std::optional<std::string>& answer) {
    runtime_.answer(dialog, answer);
}

void Shell::endProgram() {
    // Closing shuts the runtime down, so it is left to the event loop and does not happen inside
    // this call.
    QTimer::singleShot(0, this, &QWidget::close);
}

void Shell::closeEvent(QCloseEvent* event) {
    // A run in hand reaches its end first, and the windows go on showing its progress.
    if (!runtime_.idle()) {
        // The window stays and asks to close again every 50 ms, until the runtime is idle.
        event->ignore();
        statusBar()->showMessage("El programa se cerrará cuando termine el proceso en curso…");
        QTimer::singleShot(50ms, this, &QWidget::close);
        return;
    }
    endProcedures();
}

// Runs at the close and again in the destructor, so each step must bear a second run. The timer
// stops first, since its tick asks the runtime about a thread. Calls still queued for objects of
// this thread are then delivered while those objects exist.
void Shell::endProcedures() {
    awaiting_.stop();
    runtime_.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

}  // namespace qvbc::host::shell
