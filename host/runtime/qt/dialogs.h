// Message boxes, the halt window, the calendar and the file dialogs.
#pragma once

#include <functional>

#include "common/platform/view.h"

class QDialog;
class QWidget;

namespace qvbc::host::qt {

struct DialogReplies {
    std::function<void(std::optional<std::string>)> answer;
    std::function<void()> endProgram;  // in place of an answer, from the halt window
};

// Not shown yet. With an owner it is modal to that owner's windows, and to no others.
QDialog* makeDialog(const Dialog& dialog, QWidget* owner, const DialogReplies& replies);

}  // namespace qvbc::host::qt
