#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {

FamilyWindow::FamilyWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    refuseWithQuestionIcon();
    rightsQuestionIcon = Icon::Information;
    // These windows list the progress bar after "Realiza Transferencia" and "Salir".
    button.progressLast = true;
}

void FamilyWindow::captionRefusals(std::string noMovementsCaption) {
    button.incomplete.caption = "Revise";
    button.noMovements = {"NO EXISTE MOVIMIENTO LIQUIDADO", std::move(noMovementsCaption), Icon::Question};
}

Control& FamilyWindow::paymentDateField(Date& date) {
    date = session.today();
    return dateField("Fecha Pago :", {"LOC:FECHA_PAG", date}, "?Button6").tip("Fecha Pago");
}

void FamilyWindow::chosenFileField(std::string prompt) {
    fileButton("?LookupFile", fileField({}, std::move(prompt)).variable());
}

void FamilyWindow::distributionButton(std::string text) {
    const bool anyAccount = db.exists(Sql("SELECT * FROM EMPT ").onRefusal({"{error} EMPT {reason}"}));
    distributionAction("?Button8", std::move(text)).show(anyAccount);
}

void FamilyWindow::bankWithAccountFields(PayingAccount& account, Handler chosen) {
    bankField({.chosen = [this, &account, chosen = std::move(chosen)] {
        const BCT bct = companyAccount(glo.BCO);
        account.SUCURSAL = bct.SUCURSAL;
        account.CUENTA_B = bct.CUENTA;
        if (chosen) chosen();
    }});
    window.line();
    window.entry({"LOC:SUCURSAL", account.SUCURSAL}, 20).tip("Sucursal").secured(false);
    window.entry({"LOC:CUENTA_B", account.CUENTA_B}, 20).tip("Cuenta").secured(false);
}

SettlementScan FamilyWindow::settlementParameters(std::string stateId, std::string stateDescription) {
    SettlementScan scan;
    scan.onlyApproved = sameCode(parameter({std::move(stateId), std::move(stateDescription), "A"}), "A");
    parameter(sqlDatePicture);
    return scan;
}

void FamilyWindow::refuseForSettlements(const std::string& caption) {
    button.incomplete.caption = caption;
    button.incomplete.icon = Icon::Stop;
    button.noMovements.reset();
}

}  // namespace qvbc::colombia1
