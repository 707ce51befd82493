// What the windows of the bank links share. Their fields are columns of the thread's ENL buffer, from which the
// generators take them, and of which hardly any is required.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::links {

class LinkWindow : public TransferWindow {
protected:
    LinkWindow(Session& on, std::string identifier, std::string title);

    // Two characters can be typed; a longer code comes whole from the lookup. It is not required.
    void linkBankField(Variable code, std::string tip = {}, std::string prompt = "Banco :");

    ENL& enl;
};

// The employees that whoever calls a generator's export has chosen for it.
Selection callersSelection(const Glo& glo);

// The entry of a generator that has no window of its own.
template <void (*generate)(Session&, const Selection&)>
int entryOfGenerator(Session& session, const Call& /*call*/) {
    generate(session, callersSelection(session.glo()));
    return 0;
}

}  // namespace qvbc::links
