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
        Sql statement("SELECT * FROM LQE WHERE ");
        statement.addVerbatim(filter()).add(" ORDER BY EMPLEADO, CNS");
        // The names of the settled, read at once as the list is drawn.
        names_.emplace(
            db,
            Sql("SELECT * FROM EMP WHERE EMP.EMPLEADO IN (SELECT LQE.EMPLEADO FROM LQE WHERE ")
                .addVerbatim(filter())
                .add(")"),
            [](const EMP& emp) { return emp.EMPLEADO; }, fullName);
        try {
            settlements_ = db.all<LQE>(statement);
        } catch (const SqlError&) {
            // An empty list: dropping the filter would show the user what he may not see.
            settlements_.clear();
        }
    }

    [[nodiscard]] std::string filter() const {
        const std::string_view date = glo.settlementDateColumn();
        return cat(date, " >= ", FNSQLFMT(glo.F_D.picture(glo.FORMATFECHA)), " AND ", date,
                   " <= ", FNSQLFMT(glo.F_H.picture(glo.FORMATFECHA)), " AND FORMAPAGO = ", FNSQLFMT(glo.FORMAPAGO),
                   isBlank(glo.FILTRO_SELF) ? "" : cat(" AND (", glo.FILTRO_SELF, ")"));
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
