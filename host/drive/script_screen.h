// The screen of the test shell: it prints what a user would see, and keeps what is on show for the script.
#pragma once

#include <ostream>

#include "runtime/screen.h"

namespace qvbc::host {

class ScriptScreen final : public Screen {
public:
    // A window, or a dialog when it has one.
    struct Shown {
        Place place;
        WindowView window = {};
        std::optional<Dialog> dialog = {};
    };
    // The menu tree, while it hides for a procedure.
    struct HiddenTree {
        int window;
        int forThread;
    };

    explicit ScriptScreen(std::ostream& out) : out_(out) {}

    void show(const Place& place, WindowView view, std::size_t served) override;
    void ask(const Place& place, const Dialog& dialog) override;
    void remove(const Place& place) override;
    void beep() override {}
    void setClipboard(std::string_view text) override { clipboard = text; }
    bool openFile(const std::string& path) override;
    void notify(const Place& place, int code, int parameter) override;

    // The rest is for the script's thread, while the procedures wait.
    [[nodiscard]] const Shown* top() const;
    void dump(const WindowView& window);
    // One line of output.
    void print(const std::vector<std::string>& fields);

    std::string clipboard;
    std::optional<HiddenTree> hiddenTree;

private:
    std::ostream& out_;
    std::vector<Shown> shown_;  // the topmost last
};

}  // namespace qvbc::host
