// The view of the employees whom the clerk has chosen, and of whether each has anything to be paid.
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"

namespace qvbc {
namespace {

class ChosenEmployees : public Procedure {
public:
    explicit ChosenEmployees(Session& on) : Procedure(on, "Rxbc0:VerEmpTRns", "Empleados a Transferir") {}

private:
    void open() override {
        try {
            for (QBCE& entry : glo.QBCE) entry.LIQ = hasOpenMovements(entry.EMPLEADO);
        } catch (const SqlError& refusal) {
            session.halt(refusal);  // the clerk can still see whom he chose
        }

        Columns<QBCE> columns;
        columns.text("Empleado", 20, &QBCE::EMPLEADO)
            .text("Nombres", 35, &QBCE::NOMBRE)
            .date("Antiguedad", &QBCE::F_ANTIGUEDAD)
            .text("Estado", 1, &QBCE::ESTADO)
            .text("Banco", 6, &QBCE::BANCO)
            .text("ConLiq", 3, [](const QBCE& entry) { return cat(entry.LIQ); });
        window.tab("Empleados");
        window.list("?LIST1", columns.headings()).setRows(columns.rows(glo.QBCE));
        window.cancelAction("?Cancel", "Salir").icon("cancelar.ico");
    }

    bool hasOpenMovements(const std::string& employee) {
        return db.exists(
            Sql("SELECT 1 FROM MLQ WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND ANO = ? AND MES = ?"
                " AND PERIODO = ? AND ESTADO = ' ' AND EMPLEADO = ?",
                glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD, employee));
    }
};

const Exported chosenEmployees{"RXBC0:VEREMPTRNS@F", entryOf<ChosenEmployees>};

}  // namespace
}  // namespace qvbc
