// A window is described, not drawn: lines of controls, bound to variables, with their handlers.
//
//     window.tab("Generales");
//     window.line("Banco :");
//     window.entry({"GLO:BCO", glo.BCO}, 12).tip("Banco").onAccept([&] { checkBank(); });
//     window.lookupButton("?CallLookup:3", [&] { lookUpBank(); });
//     window.action("?Button1", "Realiza Transferencia", [&] { transfer(); });
//     window.cancelAction("?Close", "Salir");
//
// What the user enters is in its variable before any handler runs, and the screen is redrawn from the variables
// after every handler. A window is described whole before it is run, and used only on its own thread.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "common/amount.h"
#include "common/date.h"
#include "common/platform/view.h"
#include "common/text.h"

namespace qvbc {

enum class Request { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class Response { Completed = 1, Cancelled = 2 };

using Handler = std::function<void()>;
using Condition = std::function<bool()>;

// A variable under the name by which users' rights and scripts know it.
class Variable {
public:
    Variable() = default;
    Variable(std::string name, std::string& text);
    Variable(std::string name, bool& on);
    Variable(std::string name, long& number);
    Variable(std::string name, Amount& amount);
    Variable(std::string name, Date& date);
    template <std::size_t Width>
    Variable(std::string name, Text<Width>& text) : Variable(std::move(name), static_cast<std::string&>(text)) {
        capacity_ = Width;
    }

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] ValueType type() const { return static_cast<ValueType>(address_.index()); }
    [[nodiscard]] bool bound() const { return !name_.empty(); }
    // A blank text, no date, 0 or off.
    [[nodiscard]] bool blank() const;

    // A date is "16.03.2026", a switch "1" or "0".
    [[nodiscard]] std::string get() const;
    // False, and nothing stored, when the text is no value of its type.
    bool set(std::string_view text) const;  // NOLINT(*-nodiscard)

private:
    std::string name_;
    std::variant<std::string*, bool*, long*, Amount*, Date*> address_;  // in the order of ValueType
    std::size_t capacity_ = std::string::npos;
};

class Control {
public:
    // A bound control is named "?" and its variable; a second one of that variable gets ":2" after that.
    Control& named(std::string name);
    Control& tip(std::string text);
    Control& icon(std::string name);
    Control& role(ButtonRole role);
    Control& text(std::string text);
    Control& readOnly();
    Control& acceptsAsTyped();
    // How the value is shown, when that differs from its plain text.
    Control& shownAs(std::function<std::string()> shown);
    // A check box over a text variable stores these.
    Control& storing(std::string ticked, std::string clear);
    Control& pages(std::shared_ptr<const Pages> pages);

    // An entry was left, a choice made, a button pressed, a row picked. Handlers run in the order they were given.
    Control& onAccept(Handler handler);

    // Asked again at every redraw.
    Control& visibleWhen(Condition condition);
    Control& enabledWhen(Condition condition);
    Control& show(bool visible);
    Control& enable(bool enabled);

    // It stands at the end of its line, after the controls added to the line after it, but is still visited,
    // listed and secured where it was added. So a form can start on the lookup that fills its first fields, while
    // on the screen the lookup follows them and the line's prompt names them.
    Control& standsLast();

    // Users' rights cover entries and buttons, unless this says otherwise.
    Control& secured(bool covered);
    [[nodiscard]] bool isSecured() const { return secured_; }
    // A right that the user lacks. It holds for the life of the window, whatever the rules above say.
    void forbidSeeing() { forbiddenToSee_ = true; }
    void forbidUsing() { forbiddenToUse_ = true; }

    [[nodiscard]] const std::string& name() const { return view_.name; }
    // Whether the user can see it and use it now.
    [[nodiscard]] bool usable() const;
    [[nodiscard]] const Variable& variable() const { return variable_; }

    // Lists and trees.
    Control& setColumns(std::vector<ListColumn> columns);
    Control& setRows(std::vector<Cells> rows);
    // The same, of rows already in one piece each, as a long list holds them.
    Control& setListRows(std::vector<ListRow> rows);
    Control& setRow(std::size_t index, const Cells& cells);
    Control& setLevels(std::vector<int> levels);
    // None takes the highlight away, until the user puts it on a row.
    Control& select(std::optional<std::size_t> row);
    Control& onHighlight(Handler handler);
    Control& onSort(std::function<void(std::size_t column, std::string_view modifier)> handler);
    // Nothing when the list is empty.
    [[nodiscard]] std::optional<std::size_t> currentRow() const;
    [[nodiscard]] const ListView& list() const { return view_.list; }

private:
    friend class Window;

    [[nodiscard]] ControlView view() const;
    [[nodiscard]] bool takesInput() const;
    [[nodiscard]] bool hidden() const;
    [[nodiscard]] bool disabled() const;
    bool edit(const std::string& text);
    void fold(std::size_t row);

    ControlView view_;
    Variable variable_;
    std::string remembered_;
    std::function<std::string()> shown_;
    std::string ticked_ = "1";
    std::string clear_ = "0";
    std::vector<Handler> onAccept_;
    Handler onHighlight_;
    std::function<void(std::size_t, std::string_view)> onSort_;
    std::vector<Condition> visibleWhen_;
    std::vector<Condition> enabledWhen_;
    bool standsLast_ = false;
    bool secured_ = false;
    bool forbiddenToSee_ = false;
    bool forbiddenToUse_ = false;
};

class Window {
public:
    explicit Window(std::string title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Where the next controls go: above the tabs at first, then on a tab (a new one, or back to the one with
    // that text), and after foot() below the tabs.
    void tab(const std::string& text);
    void foot();
    // Starts a line. Controls follow one another on it until the next is started. Lists take a line of their own.
    void line(std::string prompt = {});
    // The next controls go back to the line of the one of that name, until the next line is started. So a button
    // can stand beside its field on the screen and still be visited, and listed, after the fields between them.
    void besides(std::string_view name);
    // The lines that `describe` adds stand in a titled box.
    void group(std::string title, const Handler& describe);
    // The controls that `describe` adds are seen only while `condition` holds.
    void visibleWhen(const Condition& condition, const Handler& describe);

    Control& label(std::string text);
    Control& display(Variable variable, std::size_t width = 0);  // shows at most `width` characters
    // An entry narrower than its variable leaves a longer preset alone until it is edited. Width 0 is no limit.
    Control& entry(Variable variable, std::size_t width = 0);
    Control& check(Variable variable, std::string text);
    Control& option(Variable variable, std::vector<Choice> choices);
    Control& dropList(Variable variable, std::vector<Choice> choices);
    Control& progress(Variable percentage);
    Control& list(std::string name, std::vector<ListColumn> columns);
    Control& preview(std::string name, std::shared_ptr<const Pages> pages);
    Control& button(std::string name, std::string text, Handler handler);
    Control& lookupButton(std::string name, Handler handler);
    // A button of the bar at the bottom.
    Control& action(std::string name, std::string text, Handler handler);
    // The one that closes the window as cancelled.
    Control& cancelAction(std::string name, std::string text);

    void onKey(std::string key, Handler handler);
    void onSignal(std::function<void(std::size_t event)> handler);
    // Who tells the user when a handler throws.
    void onFailure(std::function<void(const std::exception&)> handler);

    // By name, in any letter case. A name that the window lacks is a programming error.
    Control& control(std::string_view name);
    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] std::deque<Control>& controls() { return controls_; }

    void setTitle(std::string title) { frame_.title = std::move(title); }
    void setStatus(std::string text) { frame_.status = std::move(text); }
    void setHidden(bool hidden) { frame_.hidden = hidden; }
    void setDocked(bool docked) { frame_.docked = docked; }
    void setWorking(bool working) { frame_.working = working; }
    [[nodiscard]] bool hidden() const { return frame_.hidden; }
    // The window only shows progress, and takes no input, until `work` returns or fails.
    void whileWorking(const Handler& work);
    void focus(std::string_view controlName);
    // Puts the cursor back in the control being accepted, whose further handlers do not run.
    void reject();
    // Ends the window once the running handler returns.
    void close(Response response);

    // For the event loop.
    [[nodiscard]] std::optional<Response> response() const { return response_; }
    WindowView view();
    void handle(const UserAction& action);
    [[nodiscard]] bool working() const { return frame_.working; }
    // In the middle of work, only a Cancel button that can be used counts; the close box presses it too.
    void handleWhileWorking(const UserAction& action);
    // False when nobody was named to tell the user.
    bool report(const std::exception& failure) const;
    // Windows of several threads are bound to the same globals. Each remembers what it shows while it waits,
    // and stores that back before it acts, so a run uses what its own window shows.
    void remember();
    void restore();

private:
    Control& add(ControlKind kind, Variable variable);
    Control& addAlone(ControlKind kind, std::string name);
    [[nodiscard]] std::size_t indexOf(std::string_view name) const;
    void handleControl(const UserAction& action);
    void cancel();
    void accept(std::size_t index);

    WindowView frame_;
    std::deque<Control> controls_;
    LineView place_;
    bool lineOpen_ = false;
    std::size_t currentLine_ = 0;
    std::optional<std::size_t> buttonBar_;
    std::vector<Condition> conditions_;
    std::vector<Handler> keyHandlers_;
    std::function<void(std::size_t)> onSignal_;
    std::function<void(const std::exception&)> onFailure_;
    std::size_t accepting_ = 0;
    bool rejected_ = false;
    std::optional<Response> response_;
};

// Choices that store their own label.
std::vector<Choice> choicesOf(const std::vector<std::string>& labels);

}  // namespace qvbc
