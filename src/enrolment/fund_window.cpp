/*
 * Gives the fund windows their shared fields and buttons, and writes their records through save().
 * The fields work directly on variables of the derived window or of glo, which must therefore
 * outlive the controls.
 */
#include "enrolment/fund_window.h"

namespace qvbc::enrolment {

FundWindow::FundWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    button.noMovements.reset();
}

void FundWindow::useAcceptButtons() {
    button.name = "?Button2";
    button.text = "Aceptar";
    button.icon = "Aceptar.ICO";
    button.closeText = "Cancelar";
    button.closeIcon = "cancelar.ico";
    button.incomplete = {"Diligencie Campos de Pantalla", "", Icon::Information};
    button.focusWhenIncomplete = "?LOC:NIT";
}

void FundWindow::shortEraseOption() {
    // Set each time the option is laid out, so an earlier "N" does not carry over.
    glo.BORRA = "S";
    window.line("Borrar");
    window.option({"GLO:BORRA", glo.BORRA}, {{"Si", "S"}, {"No", "N"}});
}

void FundWindow::conceptGroupingField(Text<4>& grouping, std::string prompt, std::string tip) {
    const Variable code{"LOC:AGRUPACION", grouping};
    const CodeLookup groupings = codeIn(buffers.agc, buffers.agc.AGRUPACION, Lookup::BRWAGC);
    window.line(std::move(prompt));
    codeEntry(code, 4, groupings).tip(std::move(tip));
    codeButton("?CallLookup:3", code, groupings);
    require(grouping);
}

Control& FundWindow::fundDateField(std::string prompt, std::string name, Date& date,
                                   const std::string& calendarButton) {
    // Overwrites whatever the caller had in the date, so a different starting value has to be
    // assigned after this call.
    date = session.today();
    require(date);
    return dateField(std::move(prompt), {std::move(name), date}, calendarButton);
}

void FundWindow::save(const std::string& file, const std::vector<Record>& records) {
    Output output(session);
    // Anything but "S", a blank included, appends.
    output.file({.name = file, .append = glo.BORRA != "S"}).add(records);
    output.commit();
}

}  // namespace qvbc::enrolment
