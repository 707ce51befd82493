// "Soporte planilla de pago": a period's payments through one bank, each with a line to sign on.
#include "frame/exports.h"
#include "reports/payment_list.h"

namespace qvbc::reports {
namespace {

class PaymentSheet : public PaymentList {
public:
    // Leaves exportedObservation out, so the last column of the export has no heading, though its
    // rows still carry the observation.
    explicit PaymentSheet(Session& on)
        : PaymentList(on, "Qvbc0:RptDetACH",
                      {.title = "SOPORTE PLANILLA DE PAGO",
                       .system = "Orbelia",
                       .reference = "Ref - Qvbc0:RptDetACH",
                       .columns = {bold(167, 990, "Cedula"), bold(1052, 990, "Nombres"),
                                   bold(2656, 990, "Apellidos"), bold(4156, 990, "Neto")}}) {}

private:
    // Keyed by the globals as they were at construction, so a later change to them does not alter
    // the selection.
    [[nodiscard]] Sql ledgerRows() const override { return paymentsOf(given.payrollKey(), given.BCO); }

    [[nodiscard]] std::vector<Piece> line(const PaidEmployee& emp, Amount value) const override {
        auto cells = paymentCells(135, emp, value, 1021);
        // Starts to the right of the amount, which ends at 1021 + 2927 + 744 = 4692.
        cells.push_back(rule(4854, 135, 2823));
        return cells;
    }

    // With no fields, the text destination gets an empty file.
    [[nodiscard]] std::vector<std::string> textFields() const override { return {}; }
};

int RPTDETACH(Session& session, const Call&) {
    return static_cast<int>(PaymentSheet(session).run());
}

const Exported exported{"QVBC0:RPTDETACH@F", RPTDETACH};

}  // namespace
}  // namespace qvbc::reports
