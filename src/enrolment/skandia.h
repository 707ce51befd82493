// What Skandia's two files share: the company's identification, values between bars, and a run log that the debug
// switch fills.
#pragma once

#include "enrolment/fund_window.h"

namespace qvbc::enrolment {

class SkandiaWindow : public FundWindow {
protected:
    // `subject` is what the file holds, as messages and the log name it: "Pagos".
    SkandiaWindow(Session& on, std::string identifier, std::string title, std::string subject);

    // The header and the details; nothing when there is nobody to report.
    virtual std::vector<Record> records() = 0;

    void readCompanyParameters();
    void taxIdField();
    void keyField();

    static Record line(std::string_view type) { return Record("QSK", Delimiter{'|'}).literal(type); }
    // With the company's key and tax id.
    [[nodiscard]] Record headerLine(std::string_view type) const;

    template <typename... Pieces>
    void trace(const Pieces&... pieces) {
        if (debug != 0) log.add(pieces...);
    }
    // A blank employee for a code that is unknown.
    EMP readEmployee(const std::string& code);
    // Reads these employees' rows at once, for readEmployee(), and answers them by code.
    const std::map<std::string, EMP, std::less<>>& readEmployees(const std::vector<std::string>& codes);

    std::string fileName;
    long debug = 0;

private:
    void generate() final;

    std::optional<std::map<std::string, EMP, std::less<>>> employees_;  // read for the run
    std::string subject_;
    Text<11> taxId_;
    Text<6> key_;  // that Skandia assigns to the company; the file carries it in the clear
};

}  // namespace qvbc::enrolment
