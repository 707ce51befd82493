// What several of these banks share.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {

// The clearing house's transaction code for a credit to an account.
inline const char* creditCode(bool toSavings) {
    return toSavings ? "32" : "22";
}

// How Banco de Crédito calls the type of an account.
inline const char* creditoAccountType(const QEMPT& account) {
    return account.TIPO_CTA == "C" ? "CC" : "CA";
}

// The company's tax number without its points and its check digit: "890.123.456-7" gives "890123456".
inline std::string bareNit(const Glo& glo) {
    return without(glo.NIT.substr(0, glo.NIT.find('-')), ".");
}

// Parameters of Banco Ganadero that more than one window reads.
inline const Parameter productDescription{"GanN:Descrip", "Descripcion del Producto", "Pago-Nomin"};
inline const Parameter ganaderoFile{"GanN:ouput", "Archivo salido Banco Ganadero", "C:\\GANADERO.TXT"};

// A window that pays a single branch of its bank while glo.TOMA_SUC is set. glo.BCO then holds the bank's code
// followed by the branch's.
class BranchWindow : public TransferWindow {
protected:
    using TransferWindow::TransferWindow;

    // "Banco :". `chosen` is told the bank's own code.
    void bankAndBranchField(std::function<void(const std::string& bank)> chosen = {});

    // BANCO and SUCURSAL of what glo.BCO names, also when an earlier window left it there.
    [[nodiscard]] BCU namedBranch() const;
    // Its ledger rows carry the bank's code alone.
    [[nodiscard]] PaymentRun newBranchRun() const;
};

}  // namespace qvbc::colombia2
