/*
 * Runs the module inside the test's process, with the fixture itself as the runtime's screen. A
 * test starts an export or posts a user action, then settle() runs the module until it is idle and
 * answers the dialogs it raised. Meanwhile the screen callbacks store the latest window views,
 * messages and notifications, which the tests look up by title and control name.
 */
#include "support/in_process.h"

#include "suite/installation.h"

namespace qvbc::test {

InProcessTest::InProcessTest() : machine(host::assemble({database(), home(), QVBC_MODULE})) {}

// The runtime still closes windows on this screen as it goes.
InProcessTest::~InProcessTest() {
    runtime_.reset();
}

host::Runtime& InProcessTest::runtime() {
    if (!runtime_) {
        // Made on first use, so a test can still change `machine` before its first call that needs
        // the runtime.
        runtime_ = std::make_unique<host::Runtime>(machine, *this);
        runtime_->fixClock({Date::of(2026, 3, 16).value(), Time::parse("10:20:30").value()});
        runtime_->setGlobal("GLO:USUARIO", "ANA");
    }
    return *runtime_;
}

void InProcessTest::settle() {
    runtime().waitUntilIdle();
    // The exchange empties the slot before answering, so a dialog raised by that answer fills it
    // again and gets another round.
    while (const auto due = std::exchange(answerDue_, std::nullopt)) {
        runtime().answer(due->first, due->second);
        runtime().waitUntilIdle();
    }
}

int InProcessTest::start(std::string_view exportName) {
    const int thread = runtime().start(exportName);
    settle();
    return thread;
}

void InProcessTest::inSession(const std::function<void(Session&)>& work) {
    bool finished = false;
    runtime().start([&](Session& session) {
        work(session);
        finished = true;
    });
    settle();
    // `finished` stays false if `work` never returned, for instance while the procedure still
    // waits; the messages told so far then explain the failure.
    ASSERT_TRUE(finished) << join(told, "\n");
}

const WindowView& InProcessTest::window(const std::string& title) {
    return windows_.at(windowId(title));
}

const ControlView& InProcessTest::control(const std::string& title, const std::string& name) {
    return window(title).controls.at(controlIndex(title, name));
}

void InProcessTest::act(const std::string& title, UserAction::Kind kind, const std::string& controlName,
                        std::size_t index) {
    // An empty control name posts index 0, the same number as the window's first control.
    runtime().post(windowId(title), {kind, controlName.empty() ? 0 : controlIndex(title, controlName), index});
    settle();
}

void InProcessTest::show(const host::Place& place, WindowView view, std::size_t /*served*/) {
    windows_[place.id] = std::move(view);
}

void InProcessTest::ask(const host::Place& place, const Dialog& dialog) {
    told.push_back(dialog.text);
    dialogs.push_back(dialog);
    // Only noted here: settle() gives the answer, the dialog's first button, once the runtime is
    // idle.
    answerDue_ = {place.id, dialog.buttons.front()};
}

void InProcessTest::notify(const host::Place& /*place*/, int code, int parameter) {
    notifications.push_back(cat(code, " ", parameter));
}

int InProcessTest::windowId(const std::string& title) const {
    // Ids ascend in the map, so of two windows with one title the lower id is found.
    for (const auto& [id, view] : windows_) {
        if (view.title == title) return id;
    }
    throw std::out_of_range("no window " + title);
}

std::size_t InProcessTest::controlIndex(const std::string& title, const std::string& name) {
    const auto& controls = window(title).controls;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (sameCode(controls[index].name, name)) return index;
    }
    throw std::out_of_range("no control " + name);
}

}  // namespace qvbc::test
