// "Estrategia Gentiex": the giros of one Gentiex file, with the town in which they are paid.
#include "frame/exports.h"
#include "reports/payment_list.h"

namespace qvbc::reports {
namespace {

class StrategyList : public PaymentList {
public:
    StrategyList(Session& on, GiroSource source)
        : PaymentList(on, source == GiroSource::Payroll ? "Qvbc0:RptEstratGentiex" : "Qvbc0:QvldRptEstratGentiex",
                      titlesOf(source)),
          source_(source) {}

private:
    static Titles titlesOf(GiroSource source) {
        const bool ofPayroll = source == GiroSource::Payroll;
        return {.title = "ESTRATEGIA GENTIEX",
                .system = ofPayroll ? "Velmora - Quastel" : "Sistema - Brenvik",
                .reference = "Ref - Qvau:RptEstratGentiex",
                .columns = {bold(42, 1000, "Municipio"), bold(1063, 990, "Departamento"), bold(2042, 990, "Cedula"),
                            bold(2833, 990, "Nombres"), bold(4438, 990, "Apellidos"), bold(5938, 990, "Neto")},
                .exportedObservation = ofPayroll ? "" : "OBSERVACION"};
    }

    // A settlement file's rows are its bank's of the number, of any payroll and period: in the order of the
    // ledger's payroll, period and employee, and then of the amount, so that every engine lists them alike,
    // however it keeps them.
    [[nodiscard]] Sql ledgerRows() const override {
        Sql rows = girosOf(source_);
        if (source_ == GiroSource::Settlements) {
            rows.add(
                " ORDER BY CHQT.TIPO_NOM, CHQT.CLASE_NOM, CHQT.ANO, CHQT.MES, CHQT.PERIODO, CHQT.EMPLEADO,"
                " CHQT.VALOR");
        }
        return rows;
    }

    [[nodiscard]] std::vector<Piece> line(const PaidEmployee& emp, Amount value) const override {
        auto cells = paymentCells(2010, emp, value, 2802);
        cells.insert(cells.begin(),
                     {text(10, 10, left(loc.MUNICIPIO, 15), 980), text(1031, 10, left(loc.DEPARTAMENTO, 15), 940)});
        cells.push_back(text(6573, 0, left(given.OBSERVACION, 20)));
        return cells;
    }

    // Only the settlements' list has a text line, and it describes only the last row read.
    [[nodiscard]] std::vector<std::string> textFields() const override {
        if (source_ == GiroSource::Payroll) return {};
        const EMP emp = lastRead ? db.get<EMP>(lastRead->EMPLEADO) : EMP{};
        const Amount value = lastRead ? lastRead->VALOR.rounded() : Amount{};
        const std::string digits =
            value < 0 ? "-" + padLeft((-value).text(), 14, '0') : padLeft(value.text(), 15, '0');
        return {emp.DOCTO_IDENT, emp.NOMBRE,   loc.DEPARTAMENTO,     digits,      given.OBSERVACION,
                loc.MUNICIPIO,   emp.APELLIDO, signer.REPRESENTANTE, signer.CARGO};
    }

    GiroSource source_;
};

const Exported payroll{"QVBC0:RPTESTRATGENTIEX@F", giroReport<printStrategyList, GiroSource::Payroll>};
const Exported settlements{"QVBC0:QVLDRPTESTRATGENTIEX@F", giroReport<printStrategyList, GiroSource::Settlements>};

}  // namespace

Response printStrategyList(Session& session, GiroSource source) {
    return StrategyList(session, source).run();
}

}  // namespace qvbc::reports
