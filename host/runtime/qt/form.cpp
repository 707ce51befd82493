#include "runtime/qt/form.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>

#include "runtime/qt/look.h"

namespace qvbc::host::qt {
namespace {

using Kind = UserAction::Kind;

bool isList(const ControlView& control) {
    return control.kind == ControlKind::List;
}

bool isEntry(const ControlView& control) {
    return control.kind == ControlKind::Entry;
}

bool isCancel(const ControlView& control) {
    return control.role == ButtonRole::Cancel;
}

bool takesValue(const ControlView& control) {
    using enum ControlKind;
    return control.kind == Entry || control.kind == Check || control.kind == Option || control.kind == DropList ||
           control.kind == List;
}

bool fillsEntry(ButtonRole role) {
    return role == ButtonRole::Lookup || role == ButtonRole::Calendar || role == ButtonRole::File;
}

}  // namespace

Form::Form(Place place, const WindowView& view, std::function<void(UserAction)> post, QWidget* owner)
    : QWidget(owner, owner != nullptr ? Qt::Dialog : Qt::Window),
      place_(place),
      view_(view),
      post_(std::move(post)),
      layout_(*this, view, makeFields()) {
    if (owner != nullptr) setWindowModality(Qt::WindowModal);
    for (const std::string& key : view.keys) {
        onKey(qs(key), [this, key] { send({.kind = Kind::Key, .text = key}); });
    }
    for (const char* key : {"Ctrl+Tab", "Ctrl+PgDown"}) onKey(key, [this] { turnTab(1); });
    for (const char* key : {"Ctrl+Shift+Tab", "Ctrl+PgUp"}) onKey(key, [this] { turnTab(-1); });
    followListedOrder();
    redraw(view, 0);
    if (!view.focus) focusFirst();
}

Form::~Form() {
    // The widgets go first, since they call their fields to the last.
    retire();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

std::vector<QWidget*> Form::makeFields() {
    std::vector<QWidget*> widgets;
    for (const ControlView& control : view_.controls) {
        fields_.push_back(makeField(control, [this, index = fields_.size()](UserAction action) {
            action.control = index;
            return send(std::move(action));
        }));
        widgets.push_back(&fields_.back()->widget());
        widgets.back()->setObjectName(qs(control.name));
    }
    return widgets;
}

// Tab goes line by line, as the layout built them. A control that the window lists after controls standing below
// it, such as a lookup button beside its field that comes after the fields between them, is visited where it is
// listed. The bar of buttons at the bottom keeps its own place.
void Form::followListedOrder() {
    const auto onBar = [this](const ControlView& control) {
        return view_.lines[control.line].area == Area::ButtonBar;
    };
    for (std::size_t index = 1; index < fields_.size(); ++index) {
        const ControlView& control = view_.controls[index];
        const ControlView& before = view_.controls[index - 1];
        if (control.line >= before.line || onBar(control) || onBar(before)) continue;
        QWidget::setTabOrder(&fields_[index - 1]->widget(), &fields_[index]->widget());
    }
}

void Form::onKey(const QString& key, std::function<void()> act) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, std::move(act));
}

void Form::turnTab(int step) {
    if (const auto entry = inHand(isEntry); entry && !fields_[*entry]->accept()) return;
    const auto tab = layout_.turnTab(step);
    const auto first = find([&](const ControlView& control) {
        const LineView& line = view_.lines[control.line];
        return takesValue(control) && line.area == Area::Tab && line.tab == tab;
    });
    if (first) focus(*first);
}

void Form::redraw(WindowView view, std::size_t served) {
    const bool workEnded = view_.working && !view.working;
    view_ = std::move(view);
    served_ = served;
    setWindowTitle(qs(view_.title));
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        ControlView& control = view_.controls[index];
        const bool worked = takesValue(control) || control.kind == ControlKind::Button;
        if (view_.working && worked && !isCancel(control)) control.disabled = true;
        if (control.readOnly && !isEntry(control) && !isList(control)) control.disabled = true;
        fields_[index]->redraw(control, served);
        // The user can no longer put it right, and it would hold back every button.
        if (control.hidden || control.disabled) fields_[index]->discard();
    }
    layout_.redraw(view_);

    if (workEnded && !view_.focus) focusFirst();
    const auto entry = inHand(isEntry);
    if (view_.focus && !(entry && fields_[*entry]->typing())) focus(*view_.focus);
    if (!isVisible()) fit();
    chooseOnceServed();
}

// Grows when its content does, within the screen, and never takes back room that the user gave it.
void Form::fit() {
    if (!isWindow() || isMaximized()) return;
    const int forTitle = fontMetrics().horizontalAdvance(windowTitle()) + widthOf(20, *this);
    const QSize wanted = sizeHint().expandedTo({forTitle, 0}).boundedTo(room());
    if (wanted == wanted_) return;
    wanted_ = wanted;
    resize(isVisible() ? size().expandedTo(wanted) : wanted);
}

// The free part of the screen that the window is on, less its frame and title.
QSize Form::room() const {
    return screen()->availableSize() - QSize(20, 60);
}

// A window is sized before it opens, for the screen that it would open on then; the desktop may open it on
// another, or move it there, such as a laptop's beside a larger monitor. On a screen that has the room it keeps
// its size; on a smaller one it fits, and opens with its frame inside the screen, so that its buttons are in sight.
void Form::fitScreen(bool opening) {
    if (!isWindow() || isMaximized() || isFullScreen()) return;
    const QSize fitting = size().boundedTo(room());
    if (fitting != size()) resize(fitting);
    // One that the desktop has yet to place on this screen is left to it.
    if (!opening || !screen()->geometry().contains(pos())) return;
    const QRect free = screen()->availableGeometry();
    const QSize frame = fitting + frameGeometry().size() - geometry().size();
    const QPoint inside(std::clamp(x(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
                        std::clamp(y(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
    if (inside != pos()) move(inside);
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) fit();
    if (event->type() == QEvent::Show && !event->spontaneous() && isWindow()) {
        if (!screenWatch_) {
            // Once the move that took it there is done.
            screenWatch_ = connect(
                windowHandle(), &QWindow::screenChanged, this, [this] { fitScreen(false); }, Qt::QueuedConnection);
        }
        fitScreen(true);
    }
    return handled;
}

std::size_t Form::send(UserAction action) {
    if (!post_ || !acceptTyping(action)) return 0;
    // A signal is the shell's action, not the user's. His own leaves any row that Enter was to choose.
    if (action.kind != Kind::Signal) {
        ++sent_;
        choosing_.reset();
    }
    post_(std::move(action));
    return sent_;
}

bool Form::acceptTyping(const UserAction& before) {
    if (before.kind != Kind::Press && before.kind != Kind::Key && before.kind != Kind::Pick) return true;
    const ButtonRole role = before.kind == Kind::Press ? view_.controls[before.control].role : ButtonRole::Plain;
    if (role == ButtonRole::Cancel) return true;

    for (std::size_t index = 0; index < fields_.size(); ++index) {
        if (fields_[index]->accept()) continue;
        if (!fillsEntry(role)) {
            focus(index);
            return false;
        }
        fields_[index]->discard();
    }
    return true;
}

void Form::retire() {
    post_ = nullptr;
}

std::optional<std::size_t> Form::find(const Test& test) const {
    for (std::size_t index = 0; index < view_.controls.size(); ++index) {
        const ControlView& control = view_.controls[index];
        if (!control.hidden && !control.disabled && !control.readOnly && test(control)) return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> Form::inHand(const Test& test) const {
    const auto field = std::ranges::find(fields_, focusWidget(), [](const auto& each) { return &each->widget(); });
    const auto index = static_cast<std::size_t>(field - fields_.begin());
    return field != fields_.end() && test(view_.controls[index]) ? std::optional(index) : std::nullopt;
}

void Form::focus(std::size_t control) {
    layout_.reveal(view_, control);
    fields_[control]->takeFocus();
}

void Form::focusFirst() {
    const auto first = find([this](const ControlView& control) {
        const LineView& line = view_.lines[control.line];
        return takesValue(control) && (line.area != Area::Tab || line.tab == 0);
    });
    if (first) focus(*first);
}

// Enter presses only the button in hand, so that no payroll is paid by a key meant for an entry.
void Form::enter() {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) return button->click();

    const auto entry = inHand(isEntry);
    // Beside a list it is a search field. One that searches as it is typed chooses the row that it has found;
    // another searches again.
    if (const auto list = find(isList); entry && list) {
        if (!view_.controls[*entry].acceptsAsTyped) return fields_[*entry]->search();
        if (!fields_[*entry]->accept()) return;
        choosing_ = list;
        return chooseOnceServed();
    }
    if (entry && !fields_[*entry]->accept()) return;

    // On to the next field, past the small buttons beside this one.
    for (std::size_t step = 0; step < fields_.size(); ++step) {
        focusNextChild();
        if (!inHand([](const ControlView& control) { return fillsEntry(control.role); })) return;
    }
}

// The row is the one that the search highlights once the procedure has taken all that was typed, not the one on
// show while it was still narrowing the list.
void Form::chooseOnceServed() {
    if (!choosing_ || served_ < sent_) return;
    const std::size_t list = *std::exchange(choosing_, std::nullopt);
    const ControlView& rows = view_.controls[list];
    if (rows.hidden || rows.disabled || !rows.list.rows || rows.list.rows->empty() || !rows.list.current) return;
    send({.kind = Kind::Pick, .control = list, .index = *rows.list.current});
}

void Form::escape() {
    if (const auto cancel = find(isCancel)) {
        send({.kind = Kind::Press, .control = *cancel});
    } else if (isWindow() && !view_.working) {
        send({.kind = Kind::Close});
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return enter();
        case Qt::Key_Escape: return escape();
        case Qt::Key_Down:
            if (const auto list = find(isList); list && inHand(isEntry)) focus(*list);
            return;
        default: return QWidget::keyPressEvent(event);
    }
}

// The procedure decides whether its window closes.
void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (view_.working) return escape();
    send({.kind = Kind::Close});
}

}  // namespace qvbc::host::qt
