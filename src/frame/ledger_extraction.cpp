// Takes a whole period out of the ledger, whichever banks paid it.
#include "common/platform/placing_at_start.h"
#include "frame/exports.h"
#include "frame/ledger.h"
#include "frame/procedure.h"

namespace qvbc {
namespace {

class LedgerExtraction final : public Procedure {
public:
    explicit LedgerExtraction(Session& on) : Procedure(on, "Qvbc0:WinExtCHQT", "Generar Pagos") {}

private:
    void open() override {
        glo.setPayrollKey({});
        glo.ORDEN.clear();
        glo.FILTRADO.clear();
        glo.BORRA = "S";
        glo.SLCEMP = false;
        // Only declared here, for the suite's other modules.
        parameter({.id = "Qvlg:NativaMCH", .description = "Formato nativo de exportacion", .numeric = true});
        parameter({"Qvbc:TransPeriodo", "Tipo Perido en transferencia", "A", true});

        window.tab("Parametros");
        payrollFields({.periodButton = "?Button4", .seeksTypedPeriod = true});
        window.action("?Button5", "Extraer", [this] { extract(); });
        window.cancelAction("?Close", "Salir");
        window.focus("?GLO:CLASE_NOM");
    }

    void extract() {
        Database::Transaction clearing(session.db());
        Ledger(session).removePeriod(glo.payrollKey());
        // Payments that are gone from the ledger leave no files waiting to be put in place.
        const std::size_t forgotten = forgetWaitingFiles(session, glo.payrollKey());
        clearing.commit();
        if (forgotten > 0) {
            session.show({forgotten == 1 ? std::string("Se quitó de la lista de espera el archivo de un pago de ese"
                                                       " período que aún no estaba en su lugar.")
                                         : cat("Se quitaron de la lista de espera los ", forgotten,
                                               " archivos de los pagos de ese período que aún no estaban en su"
                                               " lugar."),
                          "Atencion", Icon::Exclamation});
        }
        window.close(Response::Completed);
    }
};

const Exported ledgerExtraction{"QVBC0:WINEXTCHQT@F", entryOf<LedgerExtraction>};

}  // namespace
}  // namespace qvbc
