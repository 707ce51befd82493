#include "frame/run_log.h"

namespace qvbc {
namespace {

constexpr std::size_t longestLine = 1500;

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
        default: return {};
    }
}

}  // namespace

RunLog::RunLog(Session& session, std::string_view name) : session_(session), file_(session.files().log(name)) {}

void RunLog::start(std::string_view firstLine, std::string_view afterCompany) {
    reset();
    add(firstLine);
    add("        El Usuario ", session_.glo().USUARIO, " De la Empresa ", clip(session_.glo().EMPRESA),
        afterCompany);
    sizeAtStart_ = file_.size();
}

void RunLog::reset() {
    file_.reset();
    sizeAtStart_ = 0;
}

void RunLog::addLine(std::string_view line) {
    file_.append(toWindows1252(blankControls(left(line, longestLine))) + "\r\n");
}

void RunLog::show() {
    if (!sizeAtStart_) return;
    if (file_.size() == *sizeAtStart_) {
        reset();
    } else if (session_.files().exists(file_.name())) {
        ShellOpen(session_, file_.name());
    }
}

void ShellOpen(Session& session, std::string_view file) {
    const std::string name = clip(file);
    const std::string_view error = desktopError(session.openFile(name));
    if (!error.empty()) session.show({cat(error, "\r\n", name)});
}

}  // namespace qvbc
