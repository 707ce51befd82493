// Bancolombia's file for the final settlements that the launcher's criteria choose.
#include "banks/ach/bancolombia_window.h"

namespace qvbc::ach {
namespace {

class BancolombiaSettlements final : public BancolombiaWindow {
public:
    explicit BancolombiaSettlements(Session& on) : BancolombiaWindow(on, "Qvbc0:QVLDACHs", "Transferencia ACHs") {}

private:
    void describe() override {
        // The bank is cleared first, so that one left in glo by earlier work is not carried into
        // this window.
        glo.BCO.clear();
        readParameters();
        // DESCRIPCION holds ten characters, so "LIQUIDACIO" is what fits of this text.
        loc.DESCRIPCION = "LIQUIDACION DEFINITIVAS";

        window.line();
        // The check box is bound to scan_ itself, so the clerk's choice reaches the run when
        // generate copies scan_.
        window.check({"LOC:CTLBCOEMP", scan_.onlyEmployeesOfBank}, "Controla Banco del Empleado ?");
        transferFields("Cuenta a Debitar :");
        eraseOption();
    }

    void readParameters() {
        glo.OUPUT = parameterOrDefault({"ACH_LQE:ouput", "Archivo Salido de ACH definitivas", "a:\\Ach.txt"});
        loc.EMPRESA = orElse(parameter({"ACH_LQE:Empresa", "Empresa Enlace ACH Definitivas"}), trim(glo.EMPRESA));
        loc.NIT = companyNit(glo, parameter({"ACH_LQE:Nit", "Nit Enlace ACH Definitivas", glo.NIT}));
        loc.TP_CUENTA = parameterOrDefault({"ACH_LQETpcuenta", "Tipo cuenta Enlace ACH Definitivas", "D"});
        loc.CLASE_TRAN = parameterOrDefault({"ACH_LQEClasetran", "Clase de transaccion Enlace ACH Def", "225"});
        // Only the first letter counts: "A" and "Aprobado" both limit the scan to approved
        // settlements, while "P" does not.
        scan_.onlyApproved = sameCode(left(parameter({"ACH_LQEEstGen", "Estado de la Generación", "A"}), 1), "A");
        parameter(sqlDatePicture);
    }

    void generate() override {
        PaymentRun run = newRunIn(BancolombiaFormat::Settlements);
        // The run gets its own copy, so the refusal set on the next line leaves scan_ as the
        // window filled it. The copy must come first, because that line reaches into it.
        run.settlements = scan_;
        run.settlements->settlementsRefusal = {"{error} LQE {reason} {sql}", true};
        // The branch is looked up here and not in describe, where glo.BCO has just been cleared.
        // The ledger is dated by the day of application, not of transmission.
        run.ledger.entry.branch = companyAccount(glo.BCO).SUCURSAL;
        run.ledger.entry.date = loc.F_APLICA;
        pay(session, run);
    }

    SettlementScan scan_;
};

const Exported bancolombiaSettlements{"QVBC0:QVLDACHS@F", entryOf<BancolombiaSettlements>};

}  // namespace
}  // namespace qvbc::ach
