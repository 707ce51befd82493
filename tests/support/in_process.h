// For what a script cannot see: the real module and stand-ins, run inside the test's own process.
#pragma once

#include <map>

#include "runtime/runtime.h"
#include "support/drive_test.h"

namespace qvbc::test {

class InProcessTest : public PayrollTest, public host::Screen {
protected:
    InProcessTest();
    ~InProcessTest() override;

    // Made from `machine` at first use, on 16.03.2026 at 10:20:30, for the user "ANA".
    host::Runtime& runtime();
    // Returns when the module waits again. Messages are acknowledged, and kept in `told`.
    void settle();
    int start(std::string_view exportName);
    // Runs `work` on a procedure's thread.
    void inSession(const std::function<void(Session&)>& work);

    // The open window with that title, and what the user does there.
    const WindowView& window(const std::string& title);
    const ControlView& control(const std::string& title, const std::string& name);
    void act(const std::string& title, UserAction::Kind kind, const std::string& controlName,
             std::size_t index = 0);

    host::Machine machine;
    Lines told;
    std::vector<Dialog> dialogs;  // the same, whole
    Lines notifications;          // "CODE PARAMETER"
    std::string clipboard;

private:
    void show(const host::Place& place, WindowView view, std::size_t served) override;
    void ask(const host::Place& place, const Dialog& dialog) override;
    void remove(const host::Place& place) override { windows_.erase(place.id); }
    void beep() override {}
    void setClipboard(std::string_view text) override { clipboard = text; }
    bool openFile(const std::string& /*path*/) override { return true; }
    void notify(const host::Place& place, int code, int parameter) override;

    int windowId(const std::string& title) const;
    std::size_t controlIndex(const std::string& title, const std::string& name);

    std::map<int, WindowView> windows_;
    std::optional<std::pair<int, std::string>> answerDue_;
    std::unique_ptr<host::Runtime> runtime_;
};

}  // namespace qvbc::test
