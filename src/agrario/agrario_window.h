// What the windows of Banco Agrario's files have in common: the company's debit account, and a trace line.
#pragma once

#include "transfer/trace.h"
#include "transfer/transfer_window.h"

namespace qvbc::agrario {

class AgrarioWindow : public TransferWindow {
protected:
    AgrarioWindow(Session& on, std::string identifier, std::string title);

    // The bank, whose lookup also chooses the company's account. `chosen` follows either way of giving it.
    void payingBankField(Handler chosen = {});
    // A blank row unless an account of the bank on show was chosen.
    [[nodiscard]] BCT debitAccount() const;

    void traceEmployee(const Candidate& candidate);

private:
    BCT chosenAccount_;  // a copy, since the selection windows look up in the same buffer
};

}  // namespace qvbc::agrario
