#include <algorithm>
#include <unordered_map>

#include "transfer/progress.h"
#include "transfer/scan.h"
#include "transfer/trace.h"

namespace qvbc {
namespace {

class PayrollScanner : Context {
public:
    PayrollScanner(Session& on, const PaymentRun& run)
        : Context(on),
          run_(run),
          options_(run.payroll),
          employees_(db.count<EMP>()),
          progress_(on, employees_),
          splitter_(on),
          forms_(on) {}

    Payments scan() && {
        RunLog log(session);
        if (run_.severalPeriods) log.add(" --- AUDITORIA DE NOMINAS Y PERIODOS PROCESADOS");
        for (const PayrollKey& period : run_.periods) {
            glo.setPayrollKey(period);
            extraPeriod_ = extraPeriodWith(period);
            const Sql employees = employeesOf(period);
            if (options_.statementBuilt) options_.statementBuilt(employees.text());
            db.eachEvenUnreadable<EMP>(employees, [&](const EMP& emp, const std::optional<Unreadable>& refusal) {
                progress_.step();
                consider({.period = period,
                          .emp = emp,
                          .form = forms_[emp.FORMAPAGO],
                          .traced = run_.debug.covers(emp.EMPLEADO),
                          .splitter = &splitter_},
                         refusal);
            });
            if (run_.severalPeriods) log.add(inLog(period));
        }
        return std::move(shares_);
    }

private:
    // A row that holds a value that cannot be read stops the run only when it pays him: none of the values that
    // decide that can be unreadable, but any other may go into his payment. One with several accounts is taken at
    // every bank, and paid only by a run that pays one of them.
    void consider(Candidate candidate, const std::optional<Unreadable>& unreadable) {
        trace(Step::Read, candidate);
        if (!isPaidByTransfer(candidate) || !isAtBank(candidate)) return;
        trace(Step::AtBank, candidate);
        if (!run_.selection.admits(candidate.emp.EMPLEADO) || (run_.payees.also && !run_.payees.also(candidate))) {
            return;
        }

        try {
            candidate.net = netOf(candidate);
        } catch (const Halt&) {
            throw;
        } catch (const Failure&) {
            // His lines cannot be summed: he stops only a run that would pay one of his accounts.
            if (!mayPay(candidate)) return;
            throw;
        }
        if (options_.payable) candidate.net = options_.payable(candidate.net);
        trace(Step::Net, candidate);
        if (candidate.net <= 0) return;
        if (options_.alreadyPaid) {
            candidate.alreadyPaid = options_.alreadyPaid(candidate);
            trace(Step::LedgerChecked, candidate);
            if (candidate.alreadyPaid) return;
        }
        trace(Step::Split, candidate);
        const std::size_t first = shares_.size();
        try {
            addShares(candidate, split(candidate), shares_);
        } catch (const Halt&) {
            throw;
        } catch (const Failure&) {
            // One of his accounts cannot be read: as they were read, they tell whether this run is one that pays
            // him.
            Payments asRead;
            addShares(candidate, splitter_.unreadableAccounts(candidate.emp, candidate.net), asRead);
            if (asRead.empty() || paysAny(asRead)) throw;
            return;
        }
        if (unreadable && paysAny(shares_, first)) {
            throw db.refusal(*unreadable);
        }
    }

    // Whether this run pays any of the accounts that his net might go to, whatever that net is: each of his active
    // accounts as it was read, and his own where the run or his payment form may pay it.
    [[nodiscard]] bool mayPay(const Candidate& candidate) {
        const Amount anyNet = 1;
        std::vector<QEMPT> accounts;
        if (hasSeveralAccounts(candidate.fpf)) accounts = splitter_.activeAccounts(candidate.emp, anyNet);
        if (accounts.empty() || options_.split) accounts.push_back(ownAccount(candidate.emp, anyNet));
        Payments asRead;
        addShares(candidate, std::move(accounts), asRead);
        return paysAny(asRead);
    }

    static void addShares(const Candidate& candidate, std::vector<QEMPT> accounts, Payments& shares) {
        std::shared_ptr<const Payee> payee;
        for (QEMPT& share : accounts) {
            if (!payee) payee = std::make_shared<const Payee>(Payee{candidate.emp, candidate.form});
            shares.push_back({.period = candidate.period,
                              .payee = payee,
                              .account = PaidAccount(std::move(share), payee->emp),
                              .traced = candidate.traced});
        }
    }

    // Whether this run pays any of the shares from the `first`.
    [[nodiscard]] bool paysAny(const Payments& shares, std::size_t first = 0) const {
        return std::any_of(shares.begin() + static_cast<long>(first), shares.end(),
                           [this](const Payment& share) { return paysShare(run_, share); });
    }

    void trace(Step step, const Candidate& candidate) const {
        if (candidate.traced && run_.trace) run_.trace(step, candidate);
    }

    [[nodiscard]] bool isPaidByTransfer(const Candidate& candidate) const {
        return run_.payees.byTransfer ? run_.payees.byTransfer(candidate) : sameCode(candidate.fpf.REQ_BANCO, "S");
    }

    [[nodiscard]] bool isAtBank(const Candidate& candidate) const {
        if (run_.payees.atBank) return run_.payees.atBank(candidate);
        return hasSeveralAccounts(candidate.fpf) ||
               isRunsBank(run_, candidate.emp.BANCO, candidate.emp.SUCURSAL, run_.payees.exactEmployeeBank);
    }

    Amount netOf(Candidate& candidate) {
        if (options_.knowsAgreements && glo.byAgreement()) return agreementNet(candidate);

        if (candidate.traced) {
            candidate.statement = movementsOf(candidate.emp, candidate.period, extraPeriod_).text();
        }
        trace(Step::Statement, candidate);
        addMovements(candidate, candidate.period);
        if (extraPeriod_ && *extraPeriod_ != candidate.period) addMovements(candidate, *extraPeriod_);
        return candidate.earnings - candidate.deductions;
    }

    // The employee whom the log follows has his lines read with the statement that it shows. Everybody else's,
    // also when the log follows everybody, come from the period's lines of the whole payroll, read once.
    void addMovements(Candidate& candidate, const PayrollKey& period) {
        if (candidate.traced && !run_.debug.coversEverybody()) {
            // Period by period, which the index serves; year, month and period joined would have it read them all.
            db.each<MLQ>(movementsOf(candidate.emp, period, std::nullopt), [&](const MLQ& line) {
                (line.NATURALEZA == "1" ? candidate.earnings : candidate.deductions) += line.VALOR;
            });
            return;
        }
        const Movements& all = movementsOfPayroll(period);
        const auto his = all.find(candidate.emp.EMPLEADO);
        if (his == all.end()) return;
        if (his->second.refusal) throw Failure(*his->second.refusal);
        candidate.earnings += his->second.earnings;
        candidate.deductions += his->second.deductions;
    }

    // An employee's lines of a period, summed as they are read. A value that cannot be summed stops the run only
    // when he is to be paid, as it would had his lines been read on their own.
    struct Sums {
        Amount earnings;
        Amount deductions;
        std::optional<std::string> refusal;
    };
    using Movements = std::unordered_map<std::string, Sums>;

    const Movements& movementsOfPayroll(const PayrollKey& period) {
        const auto [known, isNew] = movements_.try_emplace(period);
        if (!isNew) return known->second;
        Movements& byEmployee = known->second;
        byEmployee.reserve(static_cast<std::size_t>(employees_));
        const Sql sql = movementsOf(std::nullopt, period, std::nullopt).readingOnly("EMPLEADO, NATURALEZA, VALOR");
        Sums* his = nullptr;  // whose lines usually come one after another
        std::string whose;
        db.eachText(sql, [&](const std::vector<std::string>& line) {
            if (his == nullptr || line[0] != whose) {
                whose = line[0];
                his = &byEmployee[whose];
            }
            Sums& sums = *his;
            if (sums.refusal) return;
            const std::optional<Amount> value = Amount::parse(line[2]);
            if (!value) {
                sums.refusal = Database::unreadable(line[2], MLQ::table(), "VALOR", whose).what();
                return;
            }
            try {
                (line[1] == "1" ? sums.earnings : sums.deductions) += *value;
            } catch (const Failure& tooLarge) {
                sums.refusal = tooLarge.what();
            }
        });
        return byEmployee;
    }

    // Everybody's of the period, asked for once.
    Amount agreementNet(const Candidate& candidate) {
        const Scope& scope = run_.selection.scope;
        const std::string structure = scope.is("Ccostos") ? "Ccosto" : scope.CLASIFICA;
        auto [nets, isNew] = agreementNets_.try_emplace(candidate.period);
        if (isNew) nets->second = suite.liquidation().O_CARGARNETO(candidate.period, structure, scope.DESDE);
        Amount net;
        if (const auto his = nets->second.find(candidate.emp.EMPLEADO); his != nets->second.end()) {
            if (his->second.refusal) throw Failure(*his->second.refusal);
            net = his->second.net;
        }
        if (options_.agreementNetTaken) options_.agreementNetTaken(candidate, structure);
        return net;
    }

    std::vector<QEMPT> split(const Candidate& candidate) {
        if (options_.split) return options_.split(candidate);
        return candidate.split();
    }

    // The extra period is paid with its payroll's first period, unless the run pays it as a period of its own.
    [[nodiscard]] std::optional<PayrollKey> extraPeriodWith(const PayrollKey& period) const {
        if (!options_.extraPeriod) return std::nullopt;
        PayrollKey extra = *options_.extraPeriod;
        extra.TIPO_NOM = period.TIPO_NOM;
        extra.CLASE_NOM = period.CLASE_NOM;
        const auto first = std::ranges::find_if(run_.periods, [&](const PayrollKey& listed) {
            return listed.TIPO_NOM == period.TIPO_NOM && listed.CLASE_NOM == period.CLASE_NOM;
        });
        const bool paidOnItsOwn = extra != period && std::ranges::count(run_.periods, extra) > 0;
        if (*first != period || paidOnItsOwn) return std::nullopt;
        return extra;
    }

    [[nodiscard]] Sql employeesOf(const PayrollKey& period) const {
        Sql sql("SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = ? AND  EMP.CLASE_NOM = ?", period.TIPO_NOM,
                period.CLASE_NOM);
        if (run_.selection.classified) sql.add(run_.selection.scope.condition());
        sql.add(options_.byBank ? " ORDER BY EMP.BANCO,EMP.APELLIDO,EMP.EMPLEADO"
                                : " ORDER BY EMP.APELLIDO,EMP.EMPLEADO");
        sql.onRefusal(options_.employeesRefusal);
        return sql;
    }

    // Of one employee, or of the whole payroll.
    [[nodiscard]] Sql movementsOf(const std::optional<EMP>& emp, const PayrollKey& period,
                                  const std::optional<PayrollKey>& extra) const {
        Sql sql(extra ? " " : "");
        sql.add("SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = ? AND  MLQ.CLASE_NOM = ?", period.TIPO_NOM,
                period.CLASE_NOM);
        if (extra) {
            const std::string joined = clip(glo.DRIVERPEGAR);
            sql.addVerbatim(cat(" AND  MLQ.ANO ", joined, " MLQ.MES ", joined, " MLQ.PERIODO"))
                .add(" IN (?, ?)", cat(period.ANO, period.MES, period.PERIODO),
                     cat(extra->ANO, extra->MES, extra->PERIODO));
        } else {
            sql.add(" AND  MLQ.ANO = ? AND  MLQ.MES = ? AND  MLQ.PERIODO = ?", period.ANO, period.MES,
                    period.PERIODO);
        }
        if (!emp) {
            sql.add(" AND  MLQ.ESTADO = ?", " ");
        } else if (options_.movementsByConcept) {
            sql.add(" AND  MLQ.EMPLEADO = ? AND  MLQ.ESTADO = ?", emp->EMPLEADO, " ");
        } else {
            sql.add(" AND  MLQ.ESTADO = ? AND  MLQ.EMPLEADO = ?", " ", emp->EMPLEADO);
        }
        if (!isBlank(options_.excludedGrouping)) {
            sql.add(" AND  MLQ.CONCEPTO NOT IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = ?)",
                    options_.excludedGrouping);
        }
        if (const Scope& scope = run_.selection.scope; options_.knowsAgreements && scope.is("Convenio")) {
            sql.add(" AND  MLQ.CONVENIO >= ? AND  MLQ.CONVENIO <= ?", scope.DESDE, scope.HASTA);
        }
        if (options_.movementsByConcept && emp) sql.add(" ORDER BY MLQ.CONCEPTO,MLQ.TIPO_C");
        sql.readingOnly("EMPLEADO, NATURALEZA, VALOR");
        return sql;
    }

    const PaymentRun& run_;
    const PayrollScan& options_;
    long employees_;  // on file, of every payroll
    Progress progress_;
    Splitter splitter_;
    PaymentForms forms_;
    std::map<PayrollKey, Movements> movements_;
    std::map<PayrollKey, std::map<std::string, AgreementNet, std::less<>>> agreementNets_;
    std::optional<PayrollKey> extraPeriod_;  // paid with the period being scanned
    Payments shares_;
};

}  // namespace

AccountBook& Splitter::book() {
    if (book_) return *book_;
    AccountBook& book = book_.emplace();
    db.each<FPF>(Sql("SELECT * FROM FPF"), [&](const FPF& form) { book.forms.try_emplace(form.FORMAPAGO, form); });
    // Also those that cannot be read, which only tell at which banks he would be paid.
    db.eachEvenUnreadable<EMPT>(Sql("SELECT * FROM EMPT ORDER BY EMPLEADO, PRIORIDAD, CNSEMPT"),
                                [&](const EMPT& account, const std::optional<Unreadable>& refusal) {
                                    if (refusal) unreadable_.insert(account.EMPLEADO);
                                    book.accounts[account.EMPLEADO].push_back(account);
                                });
    return book;
}

std::vector<QEMPT> Splitter::split(const EMP& emp, Amount net, Amount earnings, Amount deductions) {
    AccountBook& accounts = book();
    if (unreadable_.contains(emp.EMPLEADO)) return suite.liquidation().O_MULTICTAS(emp, net, earnings, deductions);
    return suite.liquidation().O_MULTICTAS(emp, net, earnings, deductions, accounts);
}

std::vector<QEMPT> Splitter::unreadableAccounts(const EMP& emp, Amount net) {
    book();
    if (!unreadable_.contains(emp.EMPLEADO)) return {};
    return activeAccounts(emp, net);
}

std::vector<QEMPT> Splitter::activeAccounts(const EMP& emp, Amount net) {
    const AccountBook& accounts = book();
    const auto found = accounts.accounts.find(emp.EMPLEADO);
    if (found == accounts.accounts.end()) return {};
    std::vector<QEMPT> his;
    for (const EMPT& account : found->second) {
        if (sameCode(account.ESTADO, "I")) continue;
        QEMPT& share = his.emplace_back(ownAccount(emp, net));
        static_cast<EMPT&>(share) = account;
    }
    return his;
}

Payments scanPayroll(Session& session, const PaymentRun& run) {
    return PayrollScanner(session, run).scan();
}

}  // namespace qvbc
