// Takes a whole period out of the ledger, whichever banks paid it.
#include "common/placing/placing_at_start.h"
#include "frame/exports.h"
#include "frame/ledger.h"
#include "frame/procedure.h"

namespace qvbc {
namespace {

// A window that asks for a payroll and a period and, on "Extraer", has the ledger delete its rows.
class LedgerExtraction final : public Procedure {
public:
    explicit LedgerExtraction(Session& on) : Procedure(on, "Qvbc0:WinExtCHQT", "Generar Pagos") {}

private:
    void open() override {
        // The globals are shared, so the period and the filters of an earlier procedure are
        // emptied before the fields are shown; the user has to choose the period himself.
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
        // Read when the button is pressed, after the fields have set it.
        const PayrollKey period = glo.payrollKey();
        Ledger ledger(session);
        // clearPeriod() decides which period and bank to remove and calls back for each; the
        // ledger only carries out the deletion. A text in its answer is shown to the user.
        if (const auto told =
                clearPeriod(session, period, [&](const PayrollKey& each, const std::optional<std::string>& bank) {
                    ledger.removePeriod(each, bank);
                })) {
            session.show({*told, "Atencion", Icon::Exclamation});
        }
        // Reached with or without a message, and the window reports completion in both cases.
        window.close(Response::Completed);
    }
};

const Exported ledgerExtraction{"QVBC0:WINEXTCHQT@F", entryOf<LedgerExtraction>};

}  // namespace
}  // namespace qvbc
