#include "drive/script_screen.h"

#include <algorithm>

#include "common/text.h"

namespace qvbc::host {

void ScriptScreen::show(const Place& place, WindowView view, std::size_t /*served*/) {
    const auto known = std::ranges::find_if(shown_, [&](const Shown& each) { return each.place.id == place.id; });
    if (known != shown_.end()) {
        known->window = std::move(view);
        return;
    }
    print({"window", view.title});
    // Whoever watches the script, as another program on the company, sees a window as soon as it opens: one that
    // waits may stay open for a while.
    out_.flush();
    shown_.push_back({place, std::move(view)});
}

void ScriptScreen::ask(const Place& place, const Dialog& dialog) {
    if (dialog.kind == Dialog::Kind::Message) print({"message", dialog.caption, dialog.text});
    if (dialog.kind == Dialog::Kind::Halt) print({"stop", dialog.text});
    shown_.push_back({.place = place, .dialog = dialog});
}

void ScriptScreen::remove(const Place& place) {
    const auto known = std::ranges::find_if(shown_, [&](const Shown& each) { return each.place.id == place.id; });
    if (known == shown_.end()) return;
    if (!known->dialog) print({"closed", known->window.title});
    shown_.erase(known);
}

bool ScriptScreen::openFile(const std::string& path) {
    print({"open", path});
    return true;
}

void ScriptScreen::notify(const Place& place, int code, int parameter) {
    constexpr int treeHasHidden = 2;
    if (code == treeHasHidden) hiddenTree = {place.id, parameter};
}

// What a thread opens comes over everything; a window that hides gives way to those below it.
const ScriptScreen::Shown* ScriptScreen::top() const {
    const auto found =
        std::find_if(shown_.rbegin(), shown_.rend(), [](const Shown& each) { return !each.window.hidden; });
    return found == shown_.rend() ? nullptr : &*found;
}

void ScriptScreen::dump(const WindowView& window) {
    for (const ControlView& control : window.controls) {
        std::string text = control.text;
        // The prompt goes with the control that stands first on its line, whichever is visited first.
        if (control.position == 0) {
            const std::string& prompt = window.lines[control.line].prompt;
            text = cat(prompt, prompt.empty() || text.empty() ? "" : " ", text);
        }
        const char* enabled = control.disabled ? "disabled" : "";
        print({"control", control.name, text, control.value, control.hidden ? "hidden" : enabled});
    }
    if (!window.status.empty()) print({"status", window.status});
    for (const ControlView& control : window.controls) {
        if (control.kind != ControlKind::List) continue;
        print({"list", control.name});
        for (const auto& cells : *control.list.rows) {
            Cells fields = cells->cells();
            fields.insert(fields.begin(), "row");
            print(fields);
        }
    }
}

void ScriptScreen::print(const std::vector<std::string>& fields) {
    std::vector<std::string> clean;
    clean.reserve(fields.size());
    for (const std::string& field : fields) {
        clean.push_back(blankControls(replaceAll(replaceAll(field, "\r\n", "|"), "\n", "|")));
    }
    out_ << join(clean, "\t") << '\n';
}

}  // namespace qvbc::host
