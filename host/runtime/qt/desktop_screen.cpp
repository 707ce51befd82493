/*
 * Carries the procedures' calls over to the thread of queue_, where the widgets are made, redrawn
 * and deleted. A view waits in waiting_, under the mutex, until draw takes it out; the other calls
 * travel inside their queued work. The widgets in open_ are touched on the screen's thread alone
 * and need no lock. What the user does goes back through desktop_ under the id of its place.
 */
#include "runtime/qt/desktop_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <future>

#include "runtime/qt/dialogs.h"
#include "runtime/qt/look.h"

namespace qvbc::host::qt {

// From the highest id down. A widget that went with its Qt parent has left a null QPointer, and
// deleting null does nothing.
DesktopScreen::~DesktopScreen() {
    for (auto newest = open_.rbegin(); newest != open_.rend(); ++newest) delete newest->second;
}

// Work runs in the order in which it was queued, even when the caller is already on the screen's
// thread. Work still pending when queue_ is destroyed is dropped.
void DesktopScreen::later(std::function<void()> work) {
    QMetaObject::invokeMethod(&queue_, std::move(work), Qt::QueuedConnection);
}

QWidget* DesktopScreen::ownerOf(const Place& place) const {
    const auto owner = open_.find(place.owner);
    // The top-level window around the owner, which matters when the desktop holds the owner's form
    // inside a window of its own.
    return owner == open_.end() || owner->second.isNull() ? nullptr : owner->second->window();
}

std::vector<Form*> DesktopScreen::forms() const {
    std::vector<Form*> forms;
    for (const auto& [id, widget] : open_) {
        if (auto* form = dynamic_cast<Form*>(widget.data())) forms.push_back(form);
    }
    return forms;
}

void DesktopScreen::show(const Place& place, WindowView view, std::size_t served) {
    const std::lock_guard lock(mutex_);
    // Three views shown before the first is drawn queue one draw, which finds the third.
    const auto [redraw, first] = waiting_.try_emplace(place.id);
    // A view that asks for no focus keeps the request of the one it replaces, which would
    // otherwise be lost undrawn.
    if (!view.focus) view.focus = redraw->second.view.focus;
    redraw->second = {std::move(view), served};
    if (first) later([this, place] { draw(place); });
}

void DesktopScreen::draw(const Place& place) {
    std::unique_lock lock(mutex_);
    // Once the entry is out, a view shown during the drawing starts a new entry and queues its own
    // draw.
    auto waiting = waiting_.extract(place.id);
    lock.unlock();
    if (waiting.empty()) return;

    Redraw& redraw = waiting.mapped();
    auto* form = static_cast<Form*>(open_[place.id].data());
    if (form != nullptr) {
        form->redraw(std::move(redraw.view), redraw.served);
    } else {
        const auto post = [this, place](const UserAction& action) { desktop_.post(place.id, action); };
        open_[place.id] = form = new Form(place, redraw.view, post, ownerOf(place));
    }

    // A new form is still hidden here, so a view that is not hidden shows it. Later redraws get
    // past this line only when the visibility changes, and so do not pull the window to the front.
    if (desktop_.hold(*form) || form->isHidden() == form->view().hidden) return;
    form->setHidden(form->view().hidden);
    if (form->isVisible()) form->activateWindow();
}

void DesktopScreen::ask(const Place& place, const Dialog& dialog) {
    later([this, place, dialog] {
        const DialogReplies replies{
            .answer = [this, place](const std::optional<std::string>& text) { desktop_.answer(place.id, text); },
            .endProgram = [this] { desktop_.endProgram(); }};
        QDialog* box = makeDialog(dialog, ownerOf(place), replies);
        open_[place.id] = box;
        box->show();
        box->activateWindow();
    });
}

void DesktopScreen::remove(const Place& place) {
    later([this, place] {
        const auto open = open_.extract(place.id);
        if (open.empty() || open.mapped().isNull()) return;
        QWidget* widget = open.mapped();
        // Asked before the widget is hidden, since hiding it moves the activation elsewhere.
        const bool wasActive = widget->isActiveWindow() || QApplication::activeWindow() == nullptr;
        // Hiding takes the focus from an entry, which would then send its typing; a retired form
        // posts nothing.
        if (auto* form = dynamic_cast<Form*>(widget)) form->retire();
        widget->hide();
        widget->deleteLater();
        if (QWidget* owner = ownerOf(place); owner != nullptr && wasActive) owner->activateWindow();
        desktop_.closed(place);
    });
}

void DesktopScreen::beep() {
    later([] { QApplication::beep(); });
}

void DesktopScreen::setClipboard(std::string_view text) {
    later([copy = qs(text)] { QApplication::clipboard()->setText(copy); });
}

// False only when Qt reports a failure within the two seconds; a late answer counts as opened.
bool DesktopScreen::openFile(const std::string& path) {
    // Shared, because the queued work may fulfil the promise after the caller has stopped waiting.
    const auto opened = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = opened->get_future();
    later([opened, path] { opened->set_value(QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)))); });
    // While the program ends, the screen's thread waits for this one, and must not be waited for in turn.
    return answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready || answer.get();
}

void DesktopScreen::notify(const Place& place, int code, int parameter) {
    later([this, place, code, parameter] { desktop_.notified(place, code, parameter); });
}

}  // namespace qvbc::host::qt
