// A report with a line for each payment of the ledger, running totals at the foot of each page, and a signature.
#pragma once

#include "reports/report.h"

namespace qvbc::reports {

class PaymentList : public Report {
protected:
    struct Titles {
        std::string title;
        std::string system;
        std::string reference;
        std::vector<Piece> columns;
        std::string exportedObservation = {};
    };
    PaymentList(Session& on, std::string identifier, Titles titles);

    [[nodiscard]] virtual Sql ledgerRows() const = 0;
    [[nodiscard]] virtual std::vector<Piece> line(const PaidEmployee& emp, Amount value) const = 0;

    // The identity at `x`; names, surnames and amount from `namesAt` on.
    static std::vector<Piece> paymentCells(int x, const PaidEmployee& emp, Amount value, int namesAt);

    // Of glo.CIUDAD, so the same on every line.
    struct {
        Text<20> MUNICIPIO;
        Text<20> DEPARTAMENTO;
    } loc;
    // Listed or not.
    std::optional<CHQT> lastRead;

private:
    [[nodiscard]] PageLayout layout() const final;
    [[nodiscard]] std::string_view geometry() const final;
    void body(Composer& pages) final;
    [[nodiscard]] const Sheet* sheet() const final { return &listed_; }

    [[nodiscard]] Band header(std::size_t page) const;
    [[nodiscard]] Band footer() const;

    Titles titles_;
    Sheet listed_;
    Amount total_;
};

}  // namespace qvbc::reports
