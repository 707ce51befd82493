// The window of Bancolombia's five transfers.
#pragma once

#include "banks/ach/bancolombia_records.h"
#include "banks/ach/family.h"

namespace qvbc::ach {

class BancolombiaWindow : public TransferWindow {
protected:
    BancolombiaWindow(Session& on, std::string identifier, std::string title);

    // The company's name, NIT, account type and transaction class, which all payroll versions share.
    void readCompanyParameters();
    // Choosing a period puts its last day in both dates.
    PayrollFields datedByPeriod();
    // From "Banco :" to "Descripcion :". `accountLookedUp` follows the bank's button.
    void transferFields(std::string accountPrompt, const Handler& accountLookedUp = {});
    // "Aplicación :", of the PAB files.
    void applicationField();

    // Enters its payments in the ledger under the debit account.
    [[nodiscard]] PaymentRun newRunIn(BancolombiaFormat format);

    BancolombiaFields loc;
};

// The 2011 and PAB versions: several periods, agreements, credipago and a run log.
class BancolombiaPayrollWindow : public BancolombiaWindow {
protected:
    using BancolombiaWindow::BancolombiaWindow;

    void readFileParameter();
    // The company's, then those of the trace (whose ids start with `debugPrefix`), the grouping and credipago.
    void readOtherParameters(std::string_view debugPrefix);

    // From "Selecciona Multiples Nominas ?" to "Descripcion :".
    void payrollTransferFields(const Handler& accountLookedUp = {});
    void credipagoFields();
    // Its texts name the parameters with `prefix`, which is not always that of their ids.
    void variablesTab(std::string_view prefix);

    [[nodiscard]] PaymentRun newPayrollRunIn(BancolombiaFormat format);
    // The same with the trace of the two PAB versions.
    [[nodiscard]] PaymentRun newPabRunIn(BancolombiaFormat format);

private:
    Debug debug_;
    bool tracesShares_ = false;  // where the scan left the trace's switch
    Text<20> excludedGrouping_;
    BCU debitBranch_;  // of the account that the bank's button chose
    // Credipago: the ledger has the payments come from this account. The file does not change.
    struct {
        Text<4> INDCPAGO;
        bool CREDIPAGO = false;
        Text<20> BANCO_CP;
        Text<20> SUCURSAL_CP;
        Text<20> CTA_BCO_CP;
    } credit_;
};

}  // namespace qvbc::ach
