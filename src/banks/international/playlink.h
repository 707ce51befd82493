// What Citibank's two PlayLink files share: the link row's fields, the run, the order numbers and the trailer.
#pragma once

#include "transfer/places.h"

#include "banks/international/family.h"

namespace qvbc::international {

class PlayLink : public FamilyWindow {
protected:
    using FamilyWindow::FamilyWindow;

    // A payment, with what both layouts say about it.
    struct Order {
        const Payment& payment;
        long number;
        std::string_view accountType;
        std::string city;  // where the employee works
        std::string department;
    };
    [[nodiscard]] virtual Record detail(const Order& order) const = 0;
    // Its positions 1 to 48, which are the same in both layouts.
    [[nodiscard]] Record detailStart(std::size_t length, const Order& order, bool atCiti) const;

    // Reads the link row and the debug switch. The window's changes to file, account and bank are never stored.
    void readLink();
    // From "Nómina :" to "Descripción :".
    void openingFields(std::string fileTip);
    void bankCheck();
    // "Fecha Aplicacion Pago :" and "Cuenta del Pagador :".
    void debitFields(std::string accountTip);
    void linkBankField(std::string tip, Handler chosen = {});

    // Pays with the options that `run` has so far, and carries the order numbers on.
    void payOrders(PaymentRun run);
    [[nodiscard]] PaymentRun linkRun() const;

    ENL& enl = buffers.enl;
    struct {
        Text<15> REFERENCIA;
        Text<30> DESCRIPCION;
        long DEBUG = 0;
        bool CTLBCOEMP = false;
    } link;

private:
    static Order orderOf(const Payment& payment, long number, Places& places);
    void write(OutputFile& file, const Payments& payments, long lastOrder);
    void storeLink(long lastOrder);
    void trace(Step step, const Candidate& who);
};

}  // namespace qvbc::international
