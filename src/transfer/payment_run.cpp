#include "transfer/payment_run.h"

#include <set>

#include "common/platform/read_ahead.h"
#include "transfer/progress.h"
#include "transfer/scan.h"
#include "transfer/trace.h"

namespace qvbc {
namespace {

Amount written(Amount exact, Rounding rounding) {
    switch (rounding) {
        case Rounding::Cents: return exact.rounded(2);
        case Rounding::Units: return exact.rounded();
        case Rounding::UnitsDown: return exact.truncated();
    }
    return exact;
}

// The banks and branches of a run's accounts, each read once for all the accounts there: the banks of all of them
// together, and every branch on file of those banks, since a large payroll is paid at many branches and each would
// otherwise be two questions to the server.
class AccountBanks {
public:
    explicit AccountBanks(Database& db) : db_(db) {}

    // Of the accounts that these payments go to, read at the first that is looked up.
    void readAhead(const Payments& payments) {
        std::set<std::string> banks;
        for (const Payment& payment : payments) banks.insert(clip(payment.account.bank(payment.emp)));
        banks_.assign(banks.begin(), banks.end());
        bcos_.emplace(db_, ReadAhead<BCO>::listing("BANCO", banks_), [](const BCO& bco) { return bco.BANCO; });
        // A branch without its code is none that an account names.
        std::vector<Sql> branches = ReadAhead<BCU>::listing("BANCO", banks_);
        for (Sql& statement : branches) statement.add(" AND SUCURSAL IS NOT NULL");
        bcus_.emplace(db_, std::move(branches), [](const BCU& bcu) { return branchKey(bcu.BANCO, bcu.SUCURSAL); });
    }

    const std::shared_ptr<const AccountBank>& at(const std::string& bank, const std::string& branch) {
        const auto [known, isNew] = known_.try_emplace({bank, branch});
        if (!isNew) return known->second;
        const auto readOne = [&] { return db_.find<BCO>(bank); };
        const auto readBranch = [&] { return db_.find<BCU>(bank, branch); };
        // An account that a bank's own rules have moved to a bank that none of the others is at.
        const bool readAhead = std::binary_search(banks_.begin(), banks_.end(), clip(bank));
        BCO bco = (readAhead ? bcos_->find(clip(bank), readOne) : readOne()).value_or(BCO{});
        const std::optional<BCU> bcu = readAhead ? bcus_->find(branchKey(bank, branch), readBranch) : readBranch();
        known->second =
            std::make_shared<const AccountBank>(AccountBank{std::move(bco), bcu.value_or(BCU{}), bcu.has_value()});
        return known->second;
    }

private:
    // As the database compares codes: without their trailing blanks.
    static std::string branchKey(std::string_view bank, std::string_view branch) {
        return cat(clip(bank), "\t", clip(branch));
    }

    Database& db_;
    std::vector<std::string> banks_;  // those read ahead, in order
    std::optional<ReadAhead<BCO>> bcos_;
    std::optional<ReadAhead<BCU>> bcus_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const AccountBank>> known_;
};

class Payer : Context {
public:
    Payer(Session& on, const PaymentRun& run) : Context(on), run_(run), log_(on), ledger_(on), banks_(db) {}

    Totals pay() {
        if (!run_.logHeading.empty()) log_.start(run_.logHeading, run_.logAfterCompany);
        Output output(session);
        std::vector<FileOptions> files = run_.furtherFiles;
        if (run_.file) files.insert(files.begin(), *run_.file);
        output.open(files);

        // First, so that the check for those already paid does not find this bank's own earlier rows.
        if (run_.ledger.kept) clearLedger();
        Payments payments =
            atTheirBanks(run_.settlements ? scanSettlements(session, run_) : scanPayroll(session, run_));
        if (run_.scanned) run_.scanned(payments);
        const bool anyShare = !payments.empty();
        keepThoseOfTheBank(payments);

        const Layout::When when = run_.layout.written;
        if (!payments.empty() || when == Layout::When::Always || (when == Layout::When::AnyShare && anyShare)) {
            write(output, payments);
        }
        if (run_.ledger.kept) enterInLedger(payments);
        if (run_.store) run_.store(payments);
        output.commit(ledger_.enteredRows());

        const Totals totals = totalsOf(payments);
        afterTheCommit([&] {
            tell(totals);
            if (run_.committed) run_.committed(payments);
            log_.show();
        });
        return totals;
    }

private:
    [[nodiscard]] std::string ledgerBank() const { return orElse(run_.ledger.entry.bank, run_.bank); }

    [[nodiscard]] LedgerCleanUp cleanUp() const {
        LedgerCleanUp rows = run_.ledger.cleanUp;
        rows.bank = orElse(rows.bank, ledgerBank());
        if (isBlank(rows.scope.CLASIFICA)) rows.scope = run_.selection.scope;
        return rows;
    }

    void clearLedger() {
        if (run_.settlements) {
            // The rows of one number all go together, also when nobody is paid under it this time.
            if (!isBlank(run_.ledger.cleanUp.number)) ledger_.QVLDO_VERFCHQT({}, {}, cleanUp());
            return;
        }
        if (run_.severalPeriods) log_.add(" --- INICIA BORRADO  DEL CHQT ");
        for (const PayrollKey& period : run_.periods) {
            if (run_.severalPeriods) log_.add(" bORRANDO ", inLog(period));
            ledger_.O_VERFCHQT(period, cleanUp());
        }
    }

    void keepThoseOfTheBank(Payments& shares) {
        Payments kept;
        long number = 0;
        for (; !shares.empty(); shares.pop_front()) {
            if (!paysShare(run_, shares.front())) continue;
            Payment payment = std::move(shares.front());
            payment.number = ++number;
            payment.amount = written(payment.account.net(), run_.layout.rounding);
            if (!run_.prepare) {
                kept.push_back(std::move(payment));
                continue;
            }
            run_.prepare(payment);
            kept.push_back(atItsBank(std::move(payment)));  // it may have another account now
        }
        shares = std::move(kept);
    }

    Payments atTheirBanks(Payments shares) {
        banks_.readAhead(shares);
        Payments placed;
        for (; !shares.empty(); shares.pop_front()) placed.push_back(atItsBank(std::move(shares.front())));
        return placed;
    }

    // The same payment with its account's bank and branch.
    Payment atItsBank(Payment&& payment) {
        const std::shared_ptr<const AccountBank>& at =
            banks_.at(payment.account.bank(payment.emp), payment.account.branch(payment.emp));
        return {.period = std::move(payment.period),
                .payee = std::move(payment.payee),
                .account = std::move(payment.account),
                .lqe = std::move(payment.lqe),
                .at = at,
                .amount = payment.amount,
                .number = payment.number,
                .traced = payment.traced};
    }

    void write(Output& output, const Payments& payments) const {
        const Layout& layout = run_.layout;
        if (layout.writeFiles) return layout.writeFiles(output, payments);
        OutputFile& file = output.file(run_.file.value());
        if (layout.write) return layout.write(file, payments);

        // Details first: when an amount is too wide for the total as well, the message should say whose it is.
        // Each goes into the file as it is made, and the header ahead of them once the totals are known.
        const std::size_t start = file.end();
        for (const Payment& payment : payments) {
            file.add(forEmployee(payment.emp.EMPLEADO, [&] { return layout.detail(payment); }));
            if (&payment == &payments.front()) file.makeRoomFor(payments.size() - 1);
        }
        const Totals totals = totalsOf(payments);
        if (layout.header) file.insert(start, layout.header(totals));
        if (layout.trailer) file.add(layout.trailer(totals));
    }

    // A batch at a time, which on a server is a few round trips rather than one for each payment.
    void enterInLedger(const Payments& payments) {
        const std::vector<bool> clearing = clearSettlements(payments);
        const LedgerCleanUp settlementRows = cleanUp();
        const std::string agreement = run_.selection.scope.agreement();
        Progress progress(session, std::ssize(payments));
        const std::size_t inBatch = db.rowsInBatch(CHQT::table());
        std::vector<CHQT> rows;
        rows.reserve(std::min(inBatch, payments.size()));
        auto clears = clearing.begin();
        for (const Payment& payment : payments) {
            progress.step();
            const QEMPT account = payment.qempt();
            LedgerEntry entry = run_.ledger.entry;
            entry.bank = ledgerBank();
            entry.value = run_.ledger.asWritten ? payment.amount : account.NETO;
            if (*clears++) ledger_.logCleanUp(payment.period, payment.emp.EMPLEADO, settlementRows);
            if (run_.ledger.adjust) run_.ledger.adjust(payment, entry);
            rows.push_back(
                payment.lqe
                    ? ledger_.settlementRow(payment.period, payment.emp, *payment.lqe, account.MND_PAGO, entry)
                    : ledger_.paymentRow(payment.period, payment.emp, account, entry, agreement));
            if (run_.ledger.adjustRow) run_.ledger.adjustRow(payment, rows.back());
            if (rows.size() < inBatch) continue;
            ledger_.enter(rows);
            rows.clear();
        }
        ledger_.enter(rows);
    }

    // Each settlement has its own period, so its earlier rows go before it is entered: all of them before the first
    // row goes in, so that no clean-up looks through the rows of the run. Only once for an employee and period, or
    // his second settlement would take the row of his first. Answers which payments clear his rows.
    std::vector<bool> clearSettlements(const Payments& payments) {
        std::vector<bool> clearing(payments.size());
        const LedgerCleanUp rows = cleanUp();
        if (!run_.settlements || !isBlank(rows.number)) return clearing;
        std::set<std::pair<std::string, PayrollKey>> cleared;
        auto clears = clearing.begin();
        for (const Payment& payment : payments) {
            if (payment.lqe && cleared.emplace(payment.emp.EMPLEADO, payment.period).second) {
                ledger_.clearLater(payment.period, payment.emp.EMPLEADO, rows);
                *clears = true;
            }
            ++clears;
        }
        return clearing;
    }

    void tell(const Totals& totals) {
        if (totals.count > 0) {
            if (run_.paid) session.show(run_.paid(totals));
            return;
        }
        if (run_.beepsForNobody) session.beep();
        if (run_.nobodyPaid) session.show(*run_.nobodyPaid);
    }

    const PaymentRun& run_;
    RunLog log_;
    Ledger ledger_;
    AccountBanks banks_;
};

}  // namespace

const std::shared_ptr<const FPF>& PaymentForms::operator[](const std::string& code) {
    const auto [form, isNew] = forms_.try_emplace(code);
    if (isNew) form->second = std::make_shared<const FPF>(db.get<FPF>(code));
    return form->second;
}

void Payees::acceptAnyBank() {
    atBank = [](const Candidate&) { return true; };
    account = [](const Payment&) { return true; };
}

PayrollScan PayrollScan::byBankAndConcept() {
    PayrollScan scan;
    scan.byBank = true;
    scan.movementsByConcept = true;
    scan.employeesRefusal = {"{error} EMP  {sql} {reason}", true};
    return scan;
}

PaymentRun runFromGlobals(const Glo& glo, std::string bank, std::string file, Selection selection) {
    PaymentRun run;
    run.bank = std::move(bank);
    run.periods = {glo.payrollKey()};
    run.selection = std::move(selection);
    run.file = FileOptions{.name = std::move(file), .append = glo.BORRA != "S"};
    return run;
}

bool isRunsBank(const PaymentRun& run, const std::string& bank, const std::string& branch, bool exact) {
    const std::string code = run.payees.withBranch ? bank + branch : bank;
    return exact ? code == clip(run.bank) : sameCode(code, run.bank);
}

bool paysShare(const PaymentRun& run, const Payment& share) {
    if (run.settlements) return true;
    if (run.payees.account) return run.payees.account(share);
    return isRunsBank(run, share.account.bank(share.emp), share.account.branch(share.emp), /*exact=*/false);
}

std::vector<Record> recordsOf(const Payments& payments, const std::function<Record(const Payment&)>& recordOf) {
    std::vector<Record> records;
    records.reserve(payments.size());
    for (const Payment& payment : payments) {
        records.push_back(forEmployee(payment.emp.EMPLEADO, [&] { return recordOf(payment); }));
    }
    return records;
}

void announce(PaymentRun& run, const Announcement& words) {
    run.beepsForNobody = true;
    run.nobodyPaid = {words.link + " no generado", "revise", words.forNobody};
    run.paid = [words](const Totals& totals) {
        return Message{cat(words.link, " generado con ", totals.count, " ", words.counted), "Proceso Terminado",
                       words.forPaid};
    };
}

Totals pay(Session& session, const PaymentRun& run) {
    Totals totals;
    session.exclusively([&] { totals = Payer(session, run).pay(); });
    return totals;
}

}  // namespace qvbc
