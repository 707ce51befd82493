/*
 * Holds the model of a dialog: its lines and controls as they are declared, and the handlers that
 * the user's actions set off. The declaring calls move a current place (tab, area, group, prompt),
 * which add() copies into a new line when none is open. view() hands out a snapshot with the
 * controls in the order of controls_, so that the index in a UserAction finds the same control.
 * handle() passes actions on, those on controls through handleControl() to accept(), which runs a
 * control's handlers until one calls reject(). Closing only records a response.
 */
#include "common/platform/window.h"

#include <algorithm>
#include <stdexcept>

namespace qvbc {

Window::Window(std::string title) {
    frame_.title = std::move(title);
}

void Window::tab(const std::string& text) {
    const auto known = std::ranges::find(frame_.tabs, text);
    // For a new text this is the old count, the index that push_back() then gives it: with two
    // tabs, the third gets 2. A known text goes back to its own tab.
    place_.tab = known - frame_.tabs.begin();
    if (known == frame_.tabs.end()) frame_.tabs.push_back(text);
    place_.area = Area::Tab;
    lineOpen_ = false;
}

void Window::foot() {
    place_.area = Area::Foot;
    lineOpen_ = false;
}

// Makes no line yet: add() does so with the first control, so calling this twice leaves no empty
// line.
void Window::line(std::string prompt) {
    place_.prompt = std::move(prompt);
    lineOpen_ = false;
}

// Controls added next join the named control's line until something closes it. An unknown name
// throws std::logic_error.
void Window::besides(std::string_view name) {
    currentLine_ = controls_[indexOf(name)].view_.line;
    lineOpen_ = true;
}

void Window::group(std::string title, const Handler& describe) {
    place_.group = std::move(title);
    line();
    describe();
    place_.group.clear();
    line();
}

// Conditions stack up: add() copies all that are open, so a control declared inside two nested
// calls carries both.
void Window::visibleWhen(const Condition& condition, const Handler& describe) {
    conditions_.push_back(condition);
    describe();
    conditions_.pop_back();
}

Control& Window::add(ControlKind kind, Variable variable) {
    if (!lineOpen_) {
        frame_.lines.push_back(place_);
        currentLine_ = frame_.lines.size() - 1;
        // A prompt belongs to one line; left in place, it would go to the next one as well.
        place_.prompt.clear();
        lineOpen_ = true;
    }
    Control control;
    control.view_.kind = kind;
    control.view_.line = currentLine_;
    if (variable.bound()) {
        const auto twins = std::ranges::count_if(
            controls_, [&](const Control& other) { return sameCode(other.variable_.name(), variable.name()); });
        // Controls on the same variable need different names for indexOf() to tell them apart: the
        // first on `X` is `?X`, the second `?X:2`, the third `?X:3`.
        control.view_.name = twins == 0 ? cat("?", variable.name()) : cat("?", variable.name(), ":", twins + 1);
    }
    control.view_.variable = variable.name();
    control.view_.type = variable.type();
    control.variable_ = std::move(variable);
    control.visibleWhen_ = conditions_;
    control.secured_ = kind == ControlKind::Entry || kind == ControlKind::Button;
    return controls_.emplace_back(std::move(control));
}

Control& Window::label(std::string text) {
    return add(ControlKind::Label, {}).text(std::move(text));
}

Control& Window::display(Variable variable, std::size_t width) {
    Control& control = add(ControlKind::Display, std::move(variable));
    control.view_.width = width;
    return control;
}

Control& Window::entry(Variable variable, std::size_t width) {
    Control& control = add(ControlKind::Entry, std::move(variable));
    // A date's width is fixed: asking for 30 still gives 10.
    control.view_.width = control.view_.type == ValueType::Date ? 10 : width;
    return control;
}

Control& Window::check(Variable variable, std::string text) {
    return add(ControlKind::Check, std::move(variable)).text(std::move(text));
}

Control& Window::option(Variable variable, std::vector<Choice> choices) {
    Control& control = add(ControlKind::Option, std::move(variable));
    control.view_.choices = std::move(choices);
    return control;
}

Control& Window::dropList(Variable variable, std::vector<Choice> choices) {
    Control& control = add(ControlKind::DropList, std::move(variable));
    control.view_.choices = std::move(choices);
    return control;
}

Control& Window::progress(Variable percentage) {
    return add(ControlKind::Progress, std::move(percentage));
}

// Closing the line beforehand makes add() open a new one; closing it afterwards keeps the next
// control off it.
Control& Window::addAlone(ControlKind kind, std::string name) {
    lineOpen_ = false;
    Control& control = add(kind, {}).named(std::move(name));
    lineOpen_ = false;
    return control;
}

Control& Window::list(std::string name, std::vector<ListColumn> columns) {
    return addAlone(ControlKind::List, std::move(name)).setColumns(std::move(columns)).setRows({});
}

Control& Window::preview(std::string name, std::shared_ptr<const Pages> pages) {
    return addAlone(ControlKind::Preview, std::move(name)).pages(std::move(pages));
}

Control& Window::button(std::string name, std::string text, Handler handler) {
    return add(ControlKind::Button, {}).named(std::move(name)).text(std::move(text)).onAccept(std::move(handler));
}

Control& Window::lookupButton(std::string name, Handler handler) {
    return button(std::move(name), "...", std::move(handler)).role(ButtonRole::Lookup);
}

// The bar is a single line, made at the first action and found again by its index. Passing it off
// as the open line makes add() put the button there. The line that was open is then restored, so
// an action can be declared in the middle of it.
Control& Window::action(std::string name, std::string text, Handler handler) {
    if (!buttonBar_) {
        buttonBar_ = frame_.lines.size();
        frame_.lines.emplace_back().area = Area::ButtonBar;
    }
    const bool wasOpen = std::exchange(lineOpen_, true);
    const std::size_t lineBefore = std::exchange(currentLine_, *buttonBar_);
    Control& control = button(std::move(name), std::move(text), std::move(handler));
    lineOpen_ = wasOpen;
    currentLine_ = lineBefore;
    return control;
}

Control& Window::cancelAction(std::string name, std::string text) {
    // The handler keeps this window's address, so the window must stay where it is while the
    // button can be pressed.
    return action(std::move(name), std::move(text), [this] { cancel(); }).role(ButtonRole::Cancel);
}

// The two vectors run side by side: handle() finds the handler by the key's position. Of two equal
// keys, the first wins.
void Window::onKey(std::string key, Handler handler) {
    frame_.keys.push_back(std::move(key));
    keyHandlers_.push_back(std::move(handler));
}

void Window::onSignal(std::function<void(std::size_t)> handler) {
    onSignal_ = std::move(handler);
}

void Window::onFailure(std::function<void(const std::exception&)> handler) {
    onFailure_ = std::move(handler);
}

std::size_t Window::indexOf(std::string_view name) const {
    const auto found = std::ranges::find_if(controls_, [&](const Control& c) { return sameCode(c.name(), name); });
    if (found == controls_.end()) throw std::logic_error(cat("no control ", name, " in ", frame_.title));
    return found - controls_.begin();
}

Control& Window::control(std::string_view name) {
    return controls_[indexOf(name)];
}

bool Window::has(std::string_view name) const {
    return std::ranges::any_of(controls_, [&](const Control& each) { return sameCode(each.name(), name); });
}

void Window::whileWorking(const Handler& work) {
    struct Working {
        bool& flag;
        ~Working() { flag = false; }
    };
    // The assignment yields the flag itself, to which `during` binds, so its destructor clears the
    // flag even when work() throws.
    const Working during{frame_.working = true};
    work();
}

void Window::focus(std::string_view controlName) {
    frame_.focus = indexOf(controlName);
}

// Meant for a handler that accept() is running: the focus returns to that control, and its
// remaining handlers are skipped.
void Window::reject() {
    frame_.focus = accepting_;
    rejected_ = true;
}

void Window::close(Response response) {
    response_ = response;
}

WindowView Window::view() {
    WindowView now = frame_;
    // A request for focus goes out with one view; kept, it would pull the focus back at each later
    // one.
    frame_.focus.reset();
    now.controls.reserve(controls_.size());
    for (const Control& each : controls_) now.controls.push_back(each.view());
    // Each line's controls stand in the order they were added, those that stand last after the others.
    std::vector<std::size_t> placed(frame_.lines.size());
    // With A standing last, then B and C on the same line, the first pass gives B 0 and C 1, and
    // the second gives A 2.
    for (const bool last : {false, true}) {
        for (std::size_t index = 0; index < controls_.size(); ++index) {
            ControlView& control = now.controls[index];
            if (controls_[index].standsLast_ == last) control.position = placed[control.line]++;
        }
    }
    return now;
}

// A response already given stands.
void Window::cancel() {
    if (!response_) close(Response::Cancelled);
}

void Window::accept(std::size_t index) {
    accepting_ = index;
    // Without this, an earlier refusal would keep the handlers from running ever after.
    rejected_ = false;
    for (const Handler& handler : controls_[index].onAccept_) {
        if (!rejected_) handler();
    }
}

// Close cancels directly here, without running a Cancel button's handlers. Unknown keys, and
// actions on a control that does not exist or is not usable, are ignored.
void Window::handle(const UserAction& action) {
    using Kind = UserAction::Kind;
    if (action.kind == Kind::Close) {
        cancel();
    } else if (action.kind == Kind::Signal) {
        if (onSignal_) onSignal_(action.index);
    } else if (action.kind == Kind::Key) {
        const auto key = std::ranges::find_if(frame_.keys, [&](const auto& k) { return sameCode(k, action.text); });
        if (key != frame_.keys.end()) keyHandlers_[key - frame_.keys.begin()]();
    } else if (action.control < controls_.size() && controls_[action.control].usable()) {
        handleControl(action);
    }
}

// Lets only cancelling through. Close counts as a press of the first usable Cancel button: if that
// is control 4, Close and a press on 4 both end in accept(4), and a press on 2 does nothing.
void Window::handleWhileWorking(const UserAction& action) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const bool pressed = action.kind == UserAction::Kind::Close ||
                             (action.kind == UserAction::Kind::Press && action.control == i);
        if (pressed && controls_[i].view_.role == ButtonRole::Cancel && controls_[i].usable()) return accept(i);
    }
}

void Window::handleControl(const UserAction& action) {
    Control& target = controls_[action.control];
    const bool onRow = target.list().rows && action.index < target.list().rows->size();
    switch (action.kind) {
        case UserAction::Kind::Edit:
            if (target.edit(action.text)) accept(action.control);
            break;
        case UserAction::Kind::Press: accept(action.control); break;
        case UserAction::Kind::Highlight:
        case UserAction::Kind::Pick:
            if (!onRow) break;
            // The row is selected first, so that the handlers find it current. A pick runs the
            // highlight handler and then accept().
            target.select(action.index);
            if (target.onHighlight_) target.onHighlight_();
            if (action.kind == UserAction::Kind::Pick) accept(action.control);
            break;
        case UserAction::Kind::Fold: target.fold(action.index); break;
        case UserAction::Kind::Sort:
            if (target.onSort_) target.onSort_(action.index, action.text);
            break;
        default: break;
    }
}

// False tells the caller that no handler took the failure.
bool Window::report(const std::exception& failure) const {
    if (onFailure_) onFailure_(failure);
    return static_cast<bool>(onFailure_);
}

void Window::remember() {
    for (Control& each : controls_) {
        if (each.takesInput()) each.remembered_ = each.variable_.get();
    }
}

// Puts back what remember() saved, so that one must have run first.
void Window::restore() {
    for (const Control& each : controls_) {
        if (each.takesInput()) each.variable_.set(each.remembered_);
    }
}

std::vector<Choice> choicesOf(const std::vector<std::string>& labels) {
    std::vector<Choice> choices;
    choices.reserve(labels.size());
    for (const std::string& label : labels) choices.push_back({label, label});
    return choices;
}

}  // namespace qvbc
