// The window of a file for a voluntary-pension fund. It pays nobody, so it leaves the ledger alone.
#pragma once

#include "transfer/transfer_window.h"

namespace qvbc::enrolment {

class FundWindow : public TransferWindow {
protected:
    FundWindow(Session& on, std::string identifier, std::string title);

    // "Aceptar" and "Cancelar" in place of the transfer buttons. The window must have the field LOC:NIT.
    void useAcceptButtons();
    // "Borrar", on "Si".
    void shortEraseOption();
    // A grouping of concepts, required, with its lookup.
    void conceptGroupingField(Text<4>& grouping,
                              std::string prompt = "Agrupación :", std::string tip = "Agrupación de Conceptos");
    // A required date, on today, with its calendar.
    Control& fundDateField(std::string prompt, std::string name, Date& date, const std::string& calendarButton);

    // Puts the records in the file, after what it holds unless that is to be erased.
    void save(const std::string& file, const std::vector<Record>& records);
};

}  // namespace qvbc::enrolment
