// Everything outside itself that a procedure can reach. Each thread has its own.
//
// The globals are shared, so one thread runs at a time: it holds the turn while it handles an event and gives it
// up to wait for the user.
#pragma once

#include "common/platform/database.h"
#include "common/platform/files.h"
#include "common/platform/globals.h"
#include "common/platform/module.h"
#include "common/platform/suite.h"
#include "common/platform/window.h"

namespace qvbc {

class Printing;

struct Message {
    std::string text;  // | breaks the line
    std::string caption = {};
    Icon icon = Icon::None;
};

class Session {
public:
    virtual ~Session() = default;

    virtual Glo& glo() = 0;
    virtual Pwf& pwf() = 0;
    virtual Buffers& buffers() = 0;
    virtual Database& db() = 0;
    virtual Files& files() = 0;
    virtual Suite& suite() = 0;
    virtual Printing& printing() = 0;
    virtual Moment now() = 0;

    // Shows the window over this thread's others and serves it until it closes.
    virtual Response run(Window& window) = 0;
    // Shows the window for as long as `work` takes.
    virtual void showDuring(Window& window, const Handler& work) = 0;
    // Redraws this thread's windows in the middle of long work, and serves a working window's Cancel button.
    virtual void display() = 0;
    virtual std::optional<std::string> ask(const Dialog& dialog) = 0;
    virtual void beep() = 0;
    virtual void setClipboard(std::string_view text) = 0;
    // Hands the file to its associated program. Above 32 it was opened; any other answer is the desktop's error.
    virtual int openFile(std::string_view name) = 0;

    // Keeps the turn for as long as `work` takes, also while it waits for the user: the other procedures wait.
    virtual void exclusively(const Handler& work) = 0;

    // Starts an export of any loaded module on a new thread, and answers its number; 0 when there is no such
    // export.
    virtual int start(std::string_view exportName, const Call& call) = 0;
    // Runs it on this thread. An export that is missing is a Failure.
    virtual int call(std::string_view exportName, const Call& call) = 0;
    // Loads the library at exactly that path and runs its export on this thread; not 0 when it could not.
    virtual int callLibrary(std::string_view path, std::string_view exportName) = 0;
    virtual void notifyShell(int code, int parameter) = 0;

    Date today() { return now().date; }
    void show(const Message& message);
    // Answers the button pressed; an empty text when the box was dismissed.
    std::string question(const Message& message, std::vector<std::string> buttons, std::string defaultButton = {});
    // The halt window. It returns when the user goes on.
    void halt(std::string_view text);
    // The same, with the text of that refusal; for one after which nothing was done, only for him to take note of.
    void halt(const Halt& refusal);
};

// Tells the user why an action failed.
class ErrorManager {
public:
    virtual ~ErrorManager() = default;
    virtual void report(Session& session, const std::exception& failure, std::string_view procedure);
};

// Short names for what a session holds, for the classes that work with all of it.
class Context {
public:
    explicit Context(Session& of);

    Session& session;
    Glo& glo;
    Pwf& pwf;
    Buffers& buffers;
    Database& db;
    Suite& suite;
};

}  // namespace qvbc
