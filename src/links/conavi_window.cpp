/*
 * Gives the windows derived from it a choice between one entity code for the whole file and the
 * code of each account's branch, together with the common set-up of their run. The caller's
 * selection of employees is taken once, in the constructor, and linkRun() passes it on later.
 */
#include "links/conavi_window.h"

namespace qvbc::links {

ConaviWindow::ConaviWindow(Session& on, std::string identifier, std::string title)
    : LinkWindow(on, std::move(identifier), std::move(title)), callersSelection_(callersSelection(glo)) {
    button.name = "?Button2";
    button.text = "Aceptar";
    button.icon = "Aceptar.ICO";
    button.closeText = "Cancelar";
    button.incomplete = {"Diligencie Campos de Pantalla", "", Icon::Information};
    button.noMovements.reset();
}

void ConaviWindow::entityKindField() {
    window.line("Entidad Seleccionada :");
    window.dropList({"LOC:TP_ENTIDAD", TP_ENTIDAD}, choicesOf({"Global", "Sucursal del Banco"}))
        .tip("Tipo de Entidad");
}

std::string ConaviWindow::entityOf(const Payment& payment, const std::string& global) const {
    return takesGlobalEntity(payment) ? global : payment.bcu.COD_ENT;
}

// Even when the user chose by branch, an account whose branch has a blank COD_ENT falls back to
// the global code.
bool ConaviWindow::takesGlobalEntity(const Payment& payment) const {
    return TP_ENTIDAD == "Global" || isBlank(payment.bcu.COD_ENT);
}

PaymentRun ConaviWindow::linkRun() const {
    PaymentRun run = runFromGlobals(glo, enl.BCO_CONAVI, enl.ARH_CONAVI, callersSelection_);
    setFormatOptions(run);
    return run;
}

void ConaviWindow::setFormatOptions(PaymentRun& run) {
    run.layout.rounding = Rounding::Units;
    run.nobodyPaid = {"No hay Registros para exportar", "Revise", Icon::Question};
}

}  // namespace qvbc::links
