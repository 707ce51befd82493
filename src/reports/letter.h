// A report of one page, addressed to a bank.
#pragma once

#include "reports/report.h"

namespace qvbc::reports {

class Letter : public Report {
protected:
    using Report::Report;

    // The text line has each variable's value, and the control's number for the logo and for a fixed text.
    struct Part {
        Part(Piece fixed) : piece(std::move(fixed)) {}  // NOLINT(*-explicit-*)
        Part(Piece shown, std::string held) : piece(std::move(shown)), value(std::move(held)) {}

        Piece piece;
        std::optional<std::string> value;
    };
    static Part variable(Piece piece);
    static Part paragraph(Box at, std::string value);

    // Reads the ledger and words the letter, in the order of its controls.
    virtual std::vector<Part> write() = 0;

    // "03 de Marzo de 2026"
    static std::string longDate(Date date);
    static std::string dateLine(Date date);
    static std::string MonthName(int month);

private:
    [[nodiscard]] PageLayout layout() const final;
    [[nodiscard]] std::string_view geometry() const final;
    void body(Composer& pages) final;
    [[nodiscard]] std::vector<std::string> textFields() const final;

    std::vector<Part> parts_;
};

}  // namespace qvbc::reports
