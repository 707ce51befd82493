// What these banks' windows have in common: their wordings, and the fields that most of them show.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::colombia1 {

// Both "Especial" layouts go to the same file.
inline const Parameter especialFile{"BcoEsp:ouput", "Archivo de Exportacion para Especial", "c:\\Especial.txt"};

class FamilyWindow : public TransferWindow {
protected:
    FamilyWindow(Session& on, std::string identifier, std::string title);

    // Gives captions to the refusals for a missing field and for an empty table of movements.
    void captionRefusals(std::string noMovementsCaption);

    // "Fecha Pago :", on today, with its calendar.
    Control& paymentDateField(Date& date);
    // The run's file, glo.OUPUT, with the button that chooses it.
    void chosenFileField(std::string prompt);
    // Shows how the nets are split. It is only seen when some employee has accounts to split his over.
    void distributionButton(std::string text);

    // The bank, with the branch and number of the company's account there.
    struct PayingAccount {
        Text<20> SUCURSAL;
        Text<20> CUENTA_B;
    };
    void bankWithAccountFields(PayingAccount& account, Handler chosen = {});

    // Reads which final settlements count and how their dates go into SQL.
    SettlementScan settlementParameters(std::string stateId, std::string stateDescription);
    // For a window that pays final settlements, which need no movements.
    void refuseForSettlements(const std::string& caption);
};

}  // namespace qvbc::colombia1
