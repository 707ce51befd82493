// Loads the module and runs its procedures, each on a thread of its own, one thread at a time.
// Its functions are for the shell's own thread; none of them is called by a procedure.
#pragma once

#include "common/platform/session.h"
#include "runtime/screen.h"

namespace qvbc::host {

// What the runtime is made of. Tests swap a part for one that fails.
struct Machine {
    std::string module;  // path of the module's library
    std::shared_ptr<Files> files;
    std::function<std::unique_ptr<Connection>()> connect;
    std::string company;  // which company `connect` reaches, as Database::company() names it
    std::function<std::unique_ptr<Suite>(Session&)> makeSuite;
    std::function<std::shared_ptr<Printing>(Session&)> makePrinting;
    std::vector<Export> siblings;  // the exports of the suite's other modules
    // What the start does before the module's INIT, on a thread of its own, where it may wait in a window; a
    // Failure there stops the start. Empty when there is nothing to do.
    std::function<void(Session&)> beforeInit;
};

struct Shared;

class Runtime {
public:
    // A module that cannot be loaded is a Failure.
    Runtime(Machine machine, Screen& screen);
    // Shuts down, and lets the library go.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Does what the machine has to do before the module's INIT, throwing what stops it; runs the module's INIT,
    // lending it these objects; it keeps its own for a null. Then puts in place the files that committed runs left
    // waiting. `meanwhile`, given, is called again and again until each is done, as a desktop draws the window in
    // which the start may wait for another program.
    void initialise(ErrorManager* errors, IniFile* ini, const std::function<void()>& meanwhile = {});
    // Closes every window as the user would cancel it, the topmost of each thread first, dismisses the dialogs,
    // lets a running generation reach its end, and runs the module's KILL.
    void shutDown();

    // The module's, without the siblings'.
    [[nodiscard]] std::vector<std::string> exports() const;
    // Answers the new thread's number; 0 when there is no such export.
    int start(std::string_view exportName, Call call = {});
    int start(std::function<void(Session&)> procedure);
    [[nodiscard]] bool running(int thread) const;

    // An action on a window that is covered by another, or gone, is dropped.
    void post(int window, const UserAction& action);
    void answer(int dialog, const std::optional<std::string>& answer);

    // Returns when every thread has ended or waits, for the user or for the turn.
    void waitUntilIdle();
    [[nodiscard]] bool idle() const;

    // Only while idle. An unknown name ("GLO:EMPRESA" is one), or a value of the wrong type, is a Failure.
    void setGlobal(std::string_view name, std::string_view value);
    void fixClock(Moment moment);

private:
    std::unique_ptr<Shared> shared_;
};

}  // namespace qvbc::host
