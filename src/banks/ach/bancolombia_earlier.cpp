// Bancolombia's earlier payroll file: the whole net goes to the account on the employee's own row.
#include "banks/ach/bancolombia_window.h"

namespace qvbc::ach {
namespace {

class BancolombiaEarlier final : public BancolombiaWindow {
public:
    explicit BancolombiaEarlier(Session& on)
        : BancolombiaWindow(on, "Rxbc0:ACHsAnt", "Transferencia Bancolombia Anterior") {}

private:
    void describe() override {
        forgetLastRun();
        // The path is used as the parameter gives it, with no year and month added to the name.
        glo.OUPUT = parameterOrDefault({"BctAch:ouput", "Archivo Salido de Banco", "a:\\Ach.txt"});
        readCompanyParameters();

        periodFields(datedByPeriod());
        transferFields("Cuenta a Debitar :");
        eraseOption();
        employeeCheck();
    }

    void generate() override {
        PaymentRun run = newRunIn(BancolombiaFormat::Earlier);
        // Both tests below take the candidate, not a share: REQ_BANCO must be exactly "S", and the
        // bank compared is the one on the employee's row.
        run.payees.byTransfer = [](const Candidate& candidate) { return candidate.fpf.REQ_BANCO == "S"; };
        run.payees.atBank = [this](const Candidate& candidate) { return candidate.emp.BANCO == glo.BCO; };
        // The split always has one element. A net of 1,200,000 becomes a single payment of
        // 1,200,000, so an employee is never spread over several accounts here.
        run.payroll.split = [](const Candidate& candidate) {
            return std::vector{ownAccount(candidate.emp, candidate.net)};
        };
        pay(session, run);
    }
};

const Exported bancolombiaEarlier{"RXBC0:ACHSANT@F", entryOf<BancolombiaEarlier>};

}  // namespace
}  // namespace qvbc::ach
