/*
 * Plays a script's lines against the running module as a user would with keyboard and mouse. A
 * line goes through perform, which finds the verb's method. That method looks up its target in
 * what screen_ has on show, checks that a user could do this, and hands runtime_ an action or an
 * answer. Then settle waits until the module rests, so that the next line sees the result. The
 * screen is filled by the runtime and read here while the procedures wait. What cannot be done
 * ends in a ScriptError, to which run adds the line number.
 */
#include "drive/driver.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

#include "runtime/database/engines.h"

namespace qvbc::host {
namespace {

using Kind = UserAction::Kind;

// The first word, and what follows its one blank.
std::pair<std::string, std::string> firstWord(const std::string& text) {
    // A text of blanks alone has no first word: the start is then the text's length, where substr
    // still gives "" instead of throwing.
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) return {text.substr(start), ""};
    // One blank goes, further ones belong to the rest: "global NAME  x" leaves "NAME  x", and
    // splitting that again gives the value " x", with its leading blank.
    return {text.substr(start, blank - start), text.substr(blank + 1)};
}

// Blanks part the words unless double quotes hold them together: "Main Street" 5 in a script,
// quoted so, gives two words, Main Street and 5. With '\0' as the escape character, a backslash is
// an ordinary one.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> std::quoted(word, '"', '\0');) words.push_back(trim(word));
    return words;
}

// The & that marks a caption's access key and the blanks around a name do not count, so "&Print"
// is found as "Print".
bool sameName(std::string_view a, std::string_view b) {
    return sameCode(trim(without(a, "&")), trim(without(b, "&")));
}

// Of the controls that fit, the first visible one, or else the first.
template <typename Fits>
std::size_t findControl(const WindowView& window, const std::string& what, Fits fits) {
    std::optional<std::size_t> hidden;
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        if (!fits(window.controls[i])) continue;
        if (!window.controls[i].hidden) return i;
        // A hidden control is still returned when nothing visible fits, so that usable can say
        // that it is hidden, not that there is none.
        if (!hidden) hidden = i;
    }
    if (!hidden) throw ScriptError(cat("no ", what, " in the window \"", window.title, "\""));
    return *hidden;
}

// Gives back the same control, not a copy, so that a check can stand inside an expression. The
// reference lasts no longer than the window view it came from.
const ControlView& usable(const ControlView& control) {
    if (control.hidden) throw ScriptError(cat(control.name, " is hidden"));
    if (control.disabled) throw ScriptError(cat(control.name, " is disabled"));
    return control;
}

bool onlyShows(const ControlView& control) {
    return control.readOnly || control.kind == ControlKind::Display || control.kind == ControlKind::Progress;
}

// A control that takes the variable's value, or else one that only shows it.
std::size_t boundTo(const WindowView& window, const std::string& variable) {
    const auto shows = [&](const ControlView& control) {
        // An empty name must fit nothing, or it could find a control that has no variable.
        return !variable.empty() && sameName(control.variable, variable);
    };
    const auto takes = [&](const ControlView& control) { return shows(control) && !onlyShows(control); };
    const std::string what = "control for " + variable;
    // A control that takes input wins even when it is hidden and a display of the same variable is
    // visible: set then fails with "is hidden" and does not try to write to the display.
    return std::ranges::any_of(window.controls, takes) ? findControl(window, what, takes)
                                                       : findControl(window, what, shows);
}

std::size_t firstList(const WindowView& window) {
    return findControl(window, "list",
                       [](const ControlView& control) { return control.kind == ControlKind::List; });
}

// The words must equal whole cells, in the order of the columns, but cells may lie between them.
// For the cells A, B, C the words "A C" hold and "C A" do not. No words at all hold for any row.
bool holds(const ListRow& cells, const std::vector<std::string>& words) {
    auto wanted = words.begin();
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (wanted != words.end() && trim(cells[cell]) == *wanted) ++wanted;
    }
    return wanted == words.end();
}

bool isOfType(const std::string& text, ValueType type) {
    long number = 0;
    switch (type) {
        case ValueType::Date: return Date::parse(text).has_value();
        case ValueType::Decimal: return Amount::parse(text).has_value();
        // The number is set into a local that is then dropped; what counts is whether set accepts
        // the text.
        case ValueType::Number: return Variable("number", number).set(text);
        default: return true;
    }
}

// What the control makes of the typed text.
std::string typedInto(const ControlView& control, const std::string& text) {
    // boundTo falls back to a control that only shows its variable, so this is where writing to
    // one is refused.
    if (onlyShows(control)) throw ScriptError(cat(control.name, " is read-only"));
    if (control.kind == ControlKind::Check) {
        if (trim(text) != "0" && trim(text) != "1") throw ScriptError("a check box takes 1 or 0");
        return trim(text);
    }
    if (control.kind != ControlKind::Entry) {
        // All values are tried before any label, so a text that is one choice's value and
        // another's label means the value. Either way the choice's value is returned, which is
        // what the module gets.
        for (const auto known : {&Choice::value, &Choice::label}) {
            for (const Choice& choice : control.choices) {
                if (sameName(choice.*known, text)) return choice.value;
            }
        }
        throw ScriptError(cat(control.name, " has no choice \"", text, "\""));
    }
    // A width of 0 sets no limit. The length is measured on the clipped text, though the text is
    // handed on as it was typed.
    if (control.width > 0 && length(clip(text)) > control.width) {
        throw ScriptError(cat(control.name, " takes ", control.width, " characters"));
    }
    if (!isOfType(text, control.type)) throw ScriptError(cat(control.name, " does not take \"", text, "\""));
    return text;
}

// These leave the user nothing to decide, so settle answers them with their first button, which
// they must therefore have. A message with two or more buttons waits for the script's answer.
bool answersItself(const Dialog& dialog) {
    return dialog.kind == Dialog::Kind::Halt ||
           (dialog.kind == Dialog::Kind::Message && dialog.buttons.size() == 1);
}

}  // namespace

// The runtime keeps working on screen_, so the header declares screen_ before runtime_: members
// are built in that order and destroyed in reverse. Settling here lets the first script line find
// whatever the module opened while it was initialised.
Driver::Driver(Machine machine, std::ostream& out)
    : out_(out), screen_(out), runtime_(std::move(machine), screen_) {
    runtime_.initialise(nullptr, nullptr);
    settle();
}

Driver::~Driver() {
    // A window that asks again and again is left to the runtime, which dismisses everything.
    for (int patience = 1000; patience > 0 && screen_.top() != nullptr; --patience) {
        // Closing is a request to the module, which may answer it with a question of its own.
        // Settling before the next look at the top lets that question, or the window below, be
        // dealt with in turn.
        closeTop();
        settle();
    }
}

void Driver::run(std::istream& script) {
    long number = 0;
    // What the user has seen so far is written out before the next line is awaited, which a script that comes
    // through a pipe, from a user who looks before he types, may be long in giving.
    for (std::string line; out_.flush(), std::getline(script, line);) {
        // Blank lines and comments count too, so the number is that of the line in the script
        // file.
        ++number;
        if (line.ends_with('\r')) line.pop_back();
        if (isBlank(line) || trim(line).starts_with('#')) continue;
        try {
            perform(line);
        } catch (const std::runtime_error& reason) {
            // Runtime errors from below are turned into ScriptErrors as well, so that whatever
            // stops the script this way carries its line. Other exceptions pass through unchanged.
            throw ScriptError(cat("line ", number, ": ", reason.what()));
        }
    }
}

void Driver::run(const std::string& script) {
    std::istringstream stream(script);
    run(stream);
}

void Driver::start(std::function<void(Session&)> procedure) {
    runtime_.start(std::move(procedure));
    settle();
}

void Driver::perform(const std::string& line) {
    // Verbs are matched exactly, capitals included, unlike the names of controls. A verb's method
    // gets the rest of the line unparsed and splits it as it needs.
    static const std::map<std::string, void (Driver::*)(const std::string&)> verbs = {
        {"clock", &Driver::clock}, {"global", &Driver::global}, {"start", &Driver::startExport},
        {"set", &Driver::set},     {"press", &Driver::press},   {"lookup", &Driver::lookup},
        {"row", &Driver::row},     {"pick", &Driver::pick},     {"sort", &Driver::sort},
        {"key", &Driver::key},     {"answer", &Driver::answer}, {"choose", &Driver::choose},
        {"close", &Driver::close}, {"dump", &Driver::dump},     {"statements", &Driver::statements},
    };
    const auto [verb, rest] = firstWord(line);
    const auto known = verbs.find(verb);
    if (known == verbs.end()) throw ScriptError(cat("no verb \"", verb, "\""));
    (this->*known->second)(rest);
    settle();
}

// Returns when the module waits for something that only the script can decide.
void Driver::settle() {
    constexpr std::size_t reappear = 99999;
    for (;;) {
        // This comes first in every round: the screen may be read only while the procedures wait,
        // and an answer or a signal given below sets them going again.
        runtime_.waitUntilIdle();
        const ScriptScreen::Shown* top = screen_.top();
        // An answered dialog can still be on top in the next round. Without lastAnswered_ it would
        // be answered a second time.
        if (top != nullptr && top->dialog && answersItself(*top->dialog) && top->place.id != lastAnswered_) {
            lastAnswered_ = top->place.id;
            runtime_.answer(top->place.id, top->dialog->buttons.front());
        } else if (screen_.hiddenTree && !runtime_.running(screen_.hiddenTree->forThread)) {
            // The note of the hidden tree is cleared as it is read, so that the tree is signalled
            // once for each time it hides. It goes to the tree's own id, since a hidden window is
            // never the top one.
            const int tree = std::exchange(screen_.hiddenTree, std::nullopt)->window;
            runtime_.post(tree, {.kind = Kind::Signal, .index = reappear});
        } else {
            return;
        }
    }
}

// A dialog blocks the window below it, so the verbs that work on a window fail here until it is
// answered. The reference holds until the screen changes, so it must not be kept across settle.
const WindowView& Driver::topWindow() const {
    const ScriptScreen::Shown* top = screen_.top();
    if (top == nullptr) throw ScriptError("no window is open");
    if (top->dialog) {
        throw ScriptError(cat("a dialog waits for its answer: ", top->dialog->caption, " ", top->dialog->text));
    }
    return top->window;
}

const Dialog& Driver::topDialog() const {
    const ScriptScreen::Shown* top = screen_.top();
    if (top == nullptr || !top->dialog) throw ScriptError("no question or dialog is on show");
    return *top->dialog;
}

// Does not check that anything is on show: callers go through topWindow or test top() first.
// Control indexes in the action count within that same top window.
void Driver::post(const UserAction& action) {
    runtime_.post(screen_.top()->place.id, action);
}

void Driver::clock(const std::string& moment) {
    const auto [day, time] = firstWord(moment);
    const std::optional<Date> date = Date::parse(day);
    const std::optional<Time> timeOfDay = Time::parse(time);
    // A date that parses but is empty is refused too, as is a missing time.
    if (!date || date->empty() || !timeOfDay) throw ScriptError("the clock takes YYYY-MM-DD HH:MM:SS");
    runtime_.fixClock({*date, *timeOfDay});
}

void Driver::global(const std::string& nameAndValue) {
    const auto [name, value] = firstWord(nameAndValue);
    runtime_.setGlobal(name, value);
}

void Driver::startExport(const std::string& nameAndArgument) {
    const auto [name, argument] = firstWord(nameAndArgument);
    // The export is started under the module's own spelling. A name that matches none goes on as
    // typed, and start then returns 0.
    std::string exact = name;
    for (const std::string& known : runtime_.exports()) {
        if (sameName(known, name)) exact = known;
    }
    // Arguments are parted by tabs, so they may contain blanks, but a blank must stand between the
    // export's name and the first of them.
    if (runtime_.start(exact, {.arguments = split(clip(argument), '\t')}) == 0) {
        throw ScriptError(cat("no export ", name));
    }
}

void Driver::set(const std::string& variableAndValue) {
    const auto [variable, value] = firstWord(variableAndValue);
    const std::size_t index = boundTo(topWindow(), variable);
    // usable runs before typedInto, so a hidden or disabled control is reported before any fault
    // in the text. For a control with choices, the text sent is the value, even if the script gave
    // the label.
    post({.kind = Kind::Edit, .control = index, .text = typedInto(usable(topWindow().controls[index]), value)});
}

void Driver::press(const std::string& text) {
    const std::size_t index =
        findControl(topWindow(), cat("button \"", text, "\""), [&](const ControlView& control) {
            // A button answers to its caption or its name. A blank text is refused, as it could
            // match a button without a caption.
            return control.kind == ControlKind::Button && !isBlank(text) &&
                   (sameName(control.text, text) || sameName(control.name, text));
        });
    // Called for its exception alone.
    usable(topWindow().controls[index]);
    post({.kind = Kind::Press, .control = index});
}

// The "..." that stands after the field on its line, as the user sees it; else the next one that the window lists.
void Driver::lookup(const std::string& variable) {
    const std::vector<ControlView>& controls = topWindow().controls;
    const std::size_t field = boundTo(topWindow(), variable);
    std::optional<std::size_t> button;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const ControlView& candidate = controls[index];
        const bool beside = candidate.role == ButtonRole::Lookup && candidate.line == controls[field].line &&
                            candidate.position > controls[field].position;
        // The nearest one to the right wins, whatever the order of the list: for a field at
        // position 10 with lookups at 40 and 25, it is the one at 25.
        if (beside && (!button || candidate.position < controls[*button].position)) button = index;
    }
    if (!button) {
        // Goes by list order from the field on, so the button may stand on another line.
        const auto next = std::ranges::find(controls.begin() + static_cast<long>(field), controls.end(),
                                            ButtonRole::Lookup, &ControlView::role);
        if (next == controls.end()) throw ScriptError(cat("no lookup after ", variable));
        button = static_cast<std::size_t>(next - controls.begin());
    }
    usable(controls[*button]);
    post({.kind = Kind::Press, .control = *button});
}

void Driver::actOnRow(Kind kind, const std::string& words) {
    const std::size_t index = firstList(topWindow());
    const auto& rows = *usable(topWindow().controls[index]).list.rows;
    const std::vector<std::string> wanted = wordsOf(words);
    // The first match is taken, so the script must give enough words to single out a row. With no
    // words it is the first row, and an empty list always fails.
    const auto found = std::ranges::find_if(rows, [&](const auto& cells) { return holds(*cells, wanted); });
    if (found == rows.end()) throw ScriptError(cat("no row ", words, " in the window \"", topWindow().title, "\""));
    post({.kind = kind, .control = index, .index = static_cast<std::size_t>(found - rows.begin())});
}

void Driver::row(const std::string& words) {
    actOnRow(Kind::Highlight, words);
}

void Driver::pick(const std::string& words) {
    actOnRow(Kind::Pick, words);
}

void Driver::sort(const std::string& headerAndKey) {
    std::vector<std::string> words = wordsOf(headerAndKey);
    std::string modifier;
    for (const char* held : {"Ctrl", "Shift"}) {
        // A lone word stays the header, even if it reads "Ctrl" or "Shift". "Name Shift" sorts by
        // Name with Shift held.
        if (words.size() > 1 && sameName(words.back(), held)) {
            modifier = held;
            words.pop_back();
        }
    }
    const std::size_t index = firstList(topWindow());
    const std::vector<ListColumn>& columns = usable(topWindow().controls[index]).list.columns;
    const std::string header = join(words, " ");
    const auto found =
        std::ranges::find_if(columns, [&](const ListColumn& c) { return sameName(c.heading, header); });
    if (found == columns.end()) throw ScriptError(cat("no header \"", header, "\""));
    post({.kind = Kind::Sort,
          .control = index,
          .index = static_cast<std::size_t>(found - columns.begin()),
          .text = modifier});
}

void Driver::key(const std::string& name) {
    const WindowView& window = topWindow();
    // A key that the window itself lists goes to the window, even Esc or Enter. Otherwise Esc
    // closes the window and Enter picks the highlighted row of its first list.
    const bool hotKey =
        std::ranges::any_of(window.keys, [&](const std::string& each) { return sameName(each, name); });
    if (!hotKey && (sameName(name, "Esc") || sameName(name, "Escape"))) return close({});
    if (!hotKey && sameName(name, "Enter")) {
        const std::size_t list = firstList(window);
        const std::optional<std::size_t> highlighted = usable(window.controls[list]).list.current;
        if (!highlighted) throw ScriptError(cat("no row is highlighted in the window \"", window.title, "\""));
        return post({.kind = Kind::Pick, .control = list, .index = *highlighted});
    }
    // Other keys are sent whether or not the window lists them.
    post({.kind = Kind::Key, .text = trim(name)});
}

void Driver::answer(const std::string& button) {
    const Dialog& dialog = topDialog();
    const auto found =
        std::ranges::find_if(dialog.buttons, [&](const std::string& each) { return sameName(each, button); });
    if (dialog.kind != Dialog::Kind::Message || found == dialog.buttons.end()) {
        throw ScriptError(cat("the question has no button \"", button, "\""));
    }
    // The answer is the button's text as the dialog spells it, with any &, not as the script typed
    // it.
    runtime_.answer(screen_.top()->place.id, *found);
}

void Driver::choose(const std::string& value) {
    const Dialog::Kind kind = topDialog().kind;
    if (kind == Dialog::Kind::Message) throw ScriptError("a question takes an answer");
    // A text that does not parse becomes the empty date, so one test refuses both.
    if (kind == Dialog::Kind::Calendar && Date::parse(value).value_or(Date()).empty()) {
        throw ScriptError(cat("\"", value, "\" is no date"));
    }
    runtime_.answer(screen_.top()->place.id, trim(value));
}

void Driver::close(const std::string& /*nothing*/) {
    // Does not use topWindow, because close must also work on a dialog, which it cancels.
    if (screen_.top() == nullptr) throw ScriptError("no window is open");
    closeTop();
}

void Driver::closeTop() {
    const ScriptScreen::Shown& top = *screen_.top();
    // An answer without a value stands for dismissing the dialog. The caller must have made sure
    // that something is on show.
    if (top.dialog) return runtime_.answer(top.place.id, std::nullopt);
    post({.kind = Kind::Close});
}

void Driver::dump(const std::string& /*nothing*/) {
    screen_.dump(topWindow());
}

void Driver::statements(const std::string& /*nothing*/) {
    // Needs no window, so the count can be printed at any point of the script, even while a dialog
    // waits.
    screen_.print({"statements", std::to_string(statementsSent())});
}

}  // namespace qvbc::host
