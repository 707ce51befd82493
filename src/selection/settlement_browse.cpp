// The final settlements of the launcher's payment form and dates. The chosen one is left in the LQE buffer.
#include "common/platform/read_ahead.h"
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"

namespace qvbc {
namespace {

class SettlementBrowse : public Procedure {
public:
    explicit SettlementBrowse(Session& on)
        : Procedure(on, "Qvbc0:rxldSlcLQE", "Consulta de Liquidaciones Definitivas por Empleado") {}

private:
    void open() override {
        readSettlements();
        sought_ = buffers.lqe.EMPLEADO;
        const Columns<LQE> shown = columns();
        const auto seek = [this] { locate(*list_, settlements_, sought_, &LQE::EMPLEADO); };

        window.tab("Por Empleado");
        list_ = &window.list("?BROWSE:1", shown.headings()).setRows(shown.rows(settlements_));
        list_->onAccept([this] {
            if (window.control("?Select:2").usable()) select();
        });
        window.action("?Select:2", "&Seleccionar", [this] { select(); }).show(request() == Request::Select);
        field("Empleado:", {"LQE:EMPLEADO", sought_}, 12).tip("Código del Empleado").onAccept(seek);
        window.cancelAction("?Close", "Salir");
        helpAction();
        seek();
    }

    Columns<LQE> columns() {
        return Columns<LQE>()
            .text("Empleado", 12, &LQE::EMPLEADO)
            .text("Apellidos         Nombre", 35,
                  [this](const LQE& lqe) {
                      return names_->find(lqe.EMPLEADO, [&] { return db.find<EMP>(lqe.EMPLEADO); })
                          .value_or(fullName(EMP{}));
                  })
            .date("Retiro", &LQE::F_RETIRO)
            .date("Liquidación", &LQE::F_LIQ)
            .date("Ingreso", &LQE::F_INGRESO)
            .under("Fechas de", 3)
            .number("Tiempo de Servicio", 7, 0, &LQE::TIEMP_SERV)
            .text("Forma de Pago", 20, &LQE::FORMAPAGO)
            .number("Dias de Ausencia", 7, 0, &LQE::TIEMP_DSCTO)
            .number("Salario Básico Mensual", 10, 0, &LQE::SAL_BAS_MES)
            .number("Valor Cesantías Consolidadas", 11, 0, &LQE::CES_CON)
            .number("Valor Cesantías Parciales", 11, 0, &LQE::VLR_CES_PAR)
            .date("Fecha Ctable", &LQE::FECHACTABLE)
            .text("Compañía", 2, &LQE::COMPANIA)
            .text("Consecutivo", 40, &LQE::CNSFINANCIERO)
            .text("Destino financiero", 20, &LQE::DESTINOFINANCIERO)
            .text("Documento", 20, &LQE::DOCUMENTO)
            .text("Año Contable", 4, &LQE::ANO)
            .text("Mes Contable", 2, &LQE::MES);
    }

    void readSettlements() {
        pwf.SELFSV = "LQE";
        suite.liquidation().O_VERSELFSV();
        const Sql shown = filter();
        // The names of the settled, read at once as the list is drawn.
        names_.emplace(
            db,
            Sql("SELECT * FROM EMP WHERE EMP.EMPLEADO IN (SELECT LQE.EMPLEADO FROM LQE WHERE ").add(shown).add(")"),
            [](const EMP& emp) { return emp.EMPLEADO; }, fullName);
        // A refusal ends the browse with the database's words before it shows anything: a list without the filter
        // would show the clerk whom he may not see, and an empty one would tell him that nobody was settled.
        settlements_ = db.all<LQE>(Sql("SELECT * FROM LQE WHERE ").add(shown).add(" ORDER BY EMPLEADO, CNS"));
    }

    // The dates go as values, so that either engine reads them as the days they are, whatever picture the suite
    // writes its dates in, and compares the days that another program stored in a form of its own. A first date
    // left blank sets no beginning; a last one left blank lists nobody.
    [[nodiscard]] Sql filter() const {
        const std::string_view date = glo.settlementDateColumn();
        const Date from = glo.F_D.empty() ? *Date::ofDayNumber(1) : glo.F_D;
        Sql sql;
        sql.addDays(cat(date, " >= ? AND ", date, " <= ?"), cat("LQE.", date), from, glo.F_H);
        sql.add(" AND FORMAPAGO = ?", glo.FORMAPAGO);
        if (!isBlank(glo.FILTRO_SELF)) sql.addVerbatim(cat(" AND (", glo.FILTRO_SELF, ")"));
        return sql;
    }

    void select() {
        const auto row = list_->currentRow();
        if (!row) return;
        buffers.lqe = settlements_[*row];
        window.close(Response::Completed);
    }

    std::vector<LQE> settlements_;
    std::optional<ReadAhead<EMP, std::string>> names_;
    Control* list_ = nullptr;
    std::string sought_;
};

const Exported browse{"QVBC0:RXLDSLCLQE@F", entryOf<SettlementBrowse>};

}  // namespace
}  // namespace qvbc
