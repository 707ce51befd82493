// What the international banks have in common.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::international {

// Its warnings carry the question icon, and its question whether to define rights the information icon. Its
// progress bar comes last, after the buttons.
class FamilyWindow : public TransferWindow {
protected:
    FamilyWindow(Session& on, std::string identifier, std::string title);
};

// For the banks whose employees can also be chosen by classification.
class ClassifiedWindow : public FamilyWindow {
protected:
    ClassifiedWindow(Session& on, std::string identifier, std::string title);

    // The last three fields of the window.
    void selectionFields();
    // `bankName` is for the message of a run that pays nobody.
    [[nodiscard]] PaymentRun classifiedRun(std::string_view bankName) const;
};

// Nicaragua, Honduras and the Dominican Republic take their records filled with blanks to 255 characters.
Record filledTo255(const Record& record);

}  // namespace qvbc::international
