// A user at the keyboard, in a script. docs/drive.md lists the verbs.
#pragma once

#include <istream>

#include "drive/script_screen.h"
#include "runtime/runtime.h"

namespace qvbc::host {

// A line that a user could not do.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    // Loads and initialises the module.
    Driver(Machine machine, std::ostream& out);
    // Closes every window that is still open, as a user would cancel it.
    ~Driver();

    // Stops at the first line that cannot be done, with a ScriptError that gives its number.
    void run(std::istream& script);
    void run(const std::string& script);

    // Runs `procedure` as an export would be, until it waits for the user or ends.
    void start(std::function<void(Session&)> procedure);
    [[nodiscard]] const std::string& clipboard() const { return screen_.clipboard; }

private:
    void perform(const std::string& line);
    void settle();

    void clock(const std::string& moment);
    void global(const std::string& nameAndValue);
    void startExport(const std::string& nameAndArgument);
    void set(const std::string& variableAndValue);
    void press(const std::string& text);
    void lookup(const std::string& variable);
    void row(const std::string& words);
    void pick(const std::string& words);
    void sort(const std::string& headerAndKey);
    void key(const std::string& name);
    void answer(const std::string& button);
    void choose(const std::string& value);
    void close(const std::string& /*nothing*/);
    void dump(const std::string& /*nothing*/);
    void statements(const std::string& /*nothing*/);

    [[nodiscard]] const WindowView& topWindow() const;
    [[nodiscard]] const Dialog& topDialog() const;
    void post(const UserAction& action);
    void closeTop();
    void actOnRow(UserAction::Kind kind, const std::string& words);

    std::ostream& out_;
    ScriptScreen screen_;
    Runtime runtime_;
    int lastAnswered_ = 0;  // a dialog stays on show while its thread waits for the turn
};

}  // namespace qvbc::host
