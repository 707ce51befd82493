// What the windows of Conavi's later formats share: a control record, and an entity code in every detail.
#pragma once

#include "links/link_window.h"

namespace qvbc::links {

class ConaviWindow : public LinkWindow {
protected:
    ConaviWindow(Session& on, std::string identifier, std::string title);

    // "Entidad Seleccionada :", on "Global".
    void entityKindField();
    // `global`, unless the user chose to go by branch and the account's branch has a code of its own.
    [[nodiscard]] std::string entityOf(const Payment& payment, const std::string& global) const;
    [[nodiscard]] bool takesGlobalEntity(const Payment& payment) const;

    // The run that the link window has prepared: its bank, file, period and employees.
    [[nodiscard]] PaymentRun linkRun() const;
    // "NOE" or "TFE", as chosen on the link window.
    [[nodiscard]] std::string transferType() const { return upper(glo.TRFTFE); }

    static void setFormatOptions(PaymentRun& run);

private:
    Text<20> TP_ENTIDAD{"Global"};
    Selection callersSelection_;
};

}  // namespace qvbc::links
