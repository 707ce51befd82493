// Where the procedures' windows are shown: a desktop, or a script.
#pragma once

#include <string_view>

#include "common/platform/view.h"

namespace qvbc::host {

// Where a window or dialog belongs. Those of one thread are modal, each over the one before.
struct Place {
    int id = 0;      // of the window or dialog; never used twice
    int thread = 0;  // of the procedure
    int owner = 0;   // the window that it covers; 0 for a thread's first
};

// Called on the procedures' threads. No call waits for the user, whose answers go to the Runtime.
class Screen {
public:
    virtual ~Screen() = default;

    // Opens the window, or redraws it. `served` counts the user's actions on it that the procedure has taken or
    // dropped, so a screen can tell a view that is older than what the user has typed since.
    virtual void show(const Place& place, WindowView view, std::size_t served) = 0;
    virtual void ask(const Place& place, const Dialog& dialog) = 0;
    // The window has closed, or the dialog is over.
    virtual void remove(const Place& place) = 0;

    virtual void beep() = 0;
    virtual void setClipboard(std::string_view text) = 0;
    // `path` is the full name of a file that exists. False when the desktop has no program for it.
    virtual bool openFile(const std::string& path) = 0;
    // What the menu tree tells the shell; `place` is the tree's window.
    virtual void notify(const Place& place, int code, int parameter) = 0;
};

}  // namespace qvbc::host
