// Bancolombia's payroll file of 2011, with the letter that authorises the debit.
#include <algorithm>

#include "banks/ach/bancolombia_window.h"
#include "reports/support_letter.h"

namespace qvbc::ach {
namespace {

// "a:\Ach.txt" in March 2026 is "a:\Ach202603.txt". A dot of a folder, or one that starts the name, is no
// extension.
std::string withYearAndMonth(const std::string& path, Date today) {
    // The last backslash, slash or colon ends the folder, so in "a:Ach.txt" the name starts right
    // after the colon. A path with none of them is all name and starts at 0.
    const std::size_t folderEnd = path.find_last_of("\\/:");
    const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
    std::size_t dot = path.rfind('.');
    // Moving dot to the end of the path means "no extension". In "c:\v1.2\Ach" the last dot is at
    // 5 and the name starts at 8, so the whole path is kept and the result is
    // "c:\v1.2\Ach202603.TXT".
    if (dot == std::string::npos || dot <= nameStart) dot = path.size();
    // Without std::min, a path with no extension would ask substr to start one past the end, which
    // throws std::out_of_range. Here it gives an empty extension.
    const std::string extension = path.substr(std::min(dot + 1, path.size()));
    return cat(path.substr(0, dot), today.format("YYYYMM"), ".", orElse(extension, "TXT"));
}

// describe fills glo.OUPUT and loc before it lays out the fields. generate then hands pay a run
// whose callbacks do what is particular to this window: the ledger check, the choice of accounts,
// the log lines and the letter.
class Bancolombia2011 final : public BancolombiaPayrollWindow {
public:
    explicit Bancolombia2011(Session& on)
        : BancolombiaPayrollWindow(on, "Rxbc0:ACHs", "Transferencia Bancolombia Ver 2011") {}

private:
    void describe() override {
        readFileParameter();
        // withYearAndMonth adds to whatever name it is given, so it must see the plain path once.
        // A second pass would turn "a:\Ach202603.txt" into "a:\Ach202603202603.txt".
        glo.OUPUT = withYearAndMonth(glo.OUPUT, session.today());
        readOtherParameters("Rxbc:");
        loc.FECHA = loc.F_APLICA = session.today();

        window.tab("Generales");
        // The callback reads glo.BCO when it is called, not when the window is described, so the
        // account type follows the bank held at that moment.
        payrollTransferFields([this] { loc.TP_CUENTA = companyAccount(glo.BCO).TIPO_CTA; });
        extraPeriodFields("?CallLookup:5");
        eraseOption();
        employeeCheck();
        credipagoFields();
        variablesTab("Rxbc:");
    }

    void generate() override {
        PaymentRun run = newPayrollRunIn(BancolombiaFormat::Of2011);
        // The closure owns one Ledger, and copies of the closure share it, so the candidates it
        // checks go through the same object.
        run.payroll.alreadyPaid = [ledger = std::make_shared<Ledger>(session)](const Candidate& candidate) {
            return ledger->O_VALIDACHQT(candidate.period, candidate.emp.EMPLEADO, candidate.traced);
        };
        run.payees.account = [this](const Payment& share) { return isPayable(share); };

        // This closure and `committed` hold `run` by reference. They are valid only while generate
        // is running, which covers the call to pay below.
        run.trace = [&](Step step, const Candidate& candidate) { trace(step, candidate, run.debug); };
        run.payroll.agreementNetTaken = [this](const Candidate& candidate, std::string_view structure) {
            if (candidate.traced) log.add(agreementNetLine(candidate, structure, selection().scope));
        };
        run.scanned = [this](const Payments& shares) { logShares(shares); };
        // A run that paid nobody prints no letter. The payment date and the debit account are put
        // in glo first, since neither is among the letter's arguments; its bank is the ledger
        // entry's, or the run's if that is empty.
        run.committed = [&](const Payments& payments) {
            if (payments.empty()) return;
            glo.FECHA_PAGO = loc.F_APLICA;
            glo.CTA_EMPRESA = loc.CUENTA;
            reports::printSupportLetter(session, orElse(run.ledger.entry.bank, run.bank), run.periods);
        };
        pay(session, run);
    }

    // This file also pays the accounts that an employee with several has at other banks.
    [[nodiscard]] bool isPayable(const Payment& share) const {
        // The bank is compared only for an employee without several accounts. With "07" in
        // glo.BCO, a share at "23" passes only if hasSeveralAccounts holds.
        return hasSeveralAccounts(share.fpf) || sameCode(share.qempt().BANCO, glo.BCO);
    }

    // Unlike logShares, this does not test `traced` before it logs; it writes for whatever
    // candidate it is given. Steps without a case write nothing.
    void trace(Step step, const Candidate& candidate, const Debug& debug) {
        const std::string& code = candidate.emp.EMPLEADO;
        switch (step) {
            case Step::Read:
                return log.add(employeeLine(candidate, glo.BCO, " --EMPLEADO "), choiceInLog(selection()));
            case Step::Statement: return log.add("FILTRADO MLQ ", candidate.statement);
            case Step::Net: return log.add(" -----EMPLEADO ", code, " VlrNet$ ", candidate.net);
            case Step::LedgerChecked:
                log.add(" Validachqt EMPLEADO ", code, " ERRORCHQT ", candidate.alreadyPaid);
                return log.add(" -----EMPLEADO ", code, " ERRORCHQT ", candidate.alreadyPaid, " VlrNet$ ",
                               candidate.net);
            case Step::Split:
                return log.add(" O_multiCtas EMPLEADO ", code, " VlrNet$ ", candidate.net, " loc:debugEMP ",
                               debug.DEBUGEMP);
            default: return;
        }
    }

    // As they are counted, and again as they are written.
    void logShares(const Payments& shares) {
        log.add(" RECORDS(QEMPT) ", shares.size());
        for (const Payment& share : shares) {
            if (share.traced) log.add(shareLine(share, glo.BCO, " FPF:MULTIPLESCTAS " + share.fpf.MULTIPLESCTAS));
        }
        // This also returns for an empty list, which leaves just the count in the log. One payable
        // share is enough for the second listing, which then shows the traced shares whether
        // payable or not.
        if (std::ranges::none_of(shares, [this](const Payment& share) { return isPayable(share); })) return;
        for (const Payment& share : shares) {
            if (share.traced) log.add(shareLine(share, glo.BCO));
        }
    }
};

const Exported bancolombia2011{"RXBC0:ACHS@F", entryOf<Bancolombia2011>};

}  // namespace
}  // namespace qvbc::ach
