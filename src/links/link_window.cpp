/*
 * Sets up what the bank link windows have in common, and picks the employees for generators that
 * run without a window.
 */
#include "links/link_window.h"

namespace qvbc::links {

LinkWindow::LinkWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)), enl(buffers.enl) {
    refuseWithQuestionIcon();
    rightsQuestionIcon = Icon::Information;
}

void LinkWindow::linkBankField(Variable code, std::string tip, std::string prompt) {
    otherBankField({.code = std::move(code), .width = 2, .prompt = std::move(prompt), .tip = std::move(tip)});
}

// While SLCEMP is unset, the result is a default Selection.
Selection callersSelection(const Glo& glo) {
    return glo.SLCEMP ? Selection::ofTagged(glo) : Selection{};
}

}  // namespace qvbc::links
