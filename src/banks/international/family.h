// What the international banks have in common.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::international {

// Its warnings carry the question icon.
class BankWindow : public TransferWindow {
protected:
    BankWindow(Session& on, std::string identifier, std::string title);
};

// The Central American banks, whose employees can also be chosen by classification.
class ClassifiedWindow : public BankWindow {
protected:
    ClassifiedWindow(Session& on, std::string identifier, std::string title);

    // The last three fields of the window.
    void selectionFields();
    // `bankName` is for the message of a run that pays nobody.
    [[nodiscard]] PaymentRun classifiedRun(std::string_view bankName) const;
};

// Three of the Central American banks take their records filled with blanks to 255 characters.
Record filledTo255(const Record& record);

}  // namespace qvbc::international
