// What the windows of Banco Agrario's files have in common: the company's debit account, and two trace lines.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc {

class AgrarioWindow : public TransferWindow {
protected:
    AgrarioWindow(Session& on, std::string identifier, std::string title);

    // The bank, whose lookup also chooses the company's account. `chosen` follows either way of giving it.
    void payingBankField(Handler chosen = {});
    // A blank row unless an account of the bank on show was chosen.
    [[nodiscard]] BCT debitAccount() const;

    // Some lines are written only when the log follows no employee in particular.
    static bool tracesEverybody(const Debug& debug) { return debug.DEBUG && debug.DEBUGEMP.empty(); }
    void traceEmployee(const Candidate& candidate);
    void traceShare(const QEMPT& share);

private:
    BCT chosenAccount_;  // a copy, since the selection windows look up in the same buffer
};

}  // namespace qvbc
