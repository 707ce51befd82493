/*
 * Asks the session to open a file and translates the code it answers into a message, so a refusal
 * reaches the user as text and no caller gets a result to check.
 */
#include "frame/shell_open.h"

namespace qvbc {
namespace {

std::string_view desktopError(int code) {
    switch (code) {
        case 0: return "Out of memory or file is corrupt when running program";
        case 2: return "File not found";
        case 3: return "Path not found";
        case 5: return "Sharing violation";
        case 6: return "Data segment error";
        case 8: return "Not enough memory to run program";
        case 10: return "Incorrect Windows version";
        case 11: return "Invalid program file.  Non Windows or corrupt .exe file";
        case 12: return "Not a Windows program";
        case 13: return "MS-DOS 4.0 program";
        case 14: return "Unknown program type";
        case 15: return "Can not run a real mode program";
        case 16: return "This program is already running and can only have one instance running";
        case 19: return "This is a compressed program file";
        case 20: return "One or more run time libraries are missing or corrupt";
        case 21: return "This program requires 32bit extension for Windows";
        case 31: return "No program associated with this file";
        // A code without a text here gives an empty view, which ShellOpen takes as nothing to
        // tell.
        default: return {};
    }
}

}  // namespace

void ShellOpen(Session& session, std::string_view file) {
    const std::string name = clip(file);
    const std::string_view error = desktopError(session.openFile(name));
    // Code 2 for RRU.txt shows "File not found" with RRU.txt on the line below.
    if (!error.empty()) session.show({cat(error, "\r\n", name)});
}

}  // namespace qvbc
