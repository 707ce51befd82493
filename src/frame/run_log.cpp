/*
 * Writes a run's log through the session's file of that name and keeps the size reached after the
 * heading, so that a comparison at the end tells whether anything was logged.
 */
#include "frame/run_log.h"

#include "frame/shell_open.h"

namespace qvbc {
namespace {

constexpr std::size_t longestLine = 1500;

}  // namespace

RunLog::RunLog(Session& session, std::string_view name) : session_(session), file_(session.files().log(name)) {}

void RunLog::start(std::string_view firstLine, std::string_view afterCompany) {
    reset();
    add(firstLine);
    add("        El Usuario ", session_.glo().USUARIO, " De la Empresa ", clip(session_.glo().EMPRESA),
        afterCompany);
    // Taken after both heading lines, or the heading itself would count as growth.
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

}  // namespace qvbc
