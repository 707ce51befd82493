#include <algorithm>

#include "transfer/progress.h"
#include "transfer/scan.h"
#include "transfer/trace.h"

namespace qvbc {
namespace {

class PayrollScanner : Context {
public:
    PayrollScanner(Session& on, const PaymentRun& run)
        : Context(on), run_(run), options_(run.payroll), progress_(on, db.count<EMP>()) {}

    Payments scan() && {
        RunLog log(session);
        if (run_.severalPeriods) log.add(" --- AUDITORIA DE NOMINAS Y PERIODOS PROCESADOS");
        for (const PayrollKey& period : run_.periods) {
            glo.setPayrollKey(period);
            extraPeriod_ = extraPeriodWith(period);
            const Sql employees = employeesOf(period);
            if (options_.statementBuilt) options_.statementBuilt(employees.text());
            db.each<EMP>(employees, [&](const EMP& emp) {
                progress_.step();
                consider({period, emp, paymentForm(emp.FORMAPAGO), nullptr, run_.debug.covers(emp.EMPLEADO)});
            });
            if (run_.severalPeriods) log.add(inLog(period));
        }
        return std::move(shares_);
    }

private:
    void consider(Candidate candidate) {
        trace(Step::Read, candidate);
        if (!isPaidByTransfer(candidate) || !isAtBank(candidate)) return;
        trace(Step::AtBank, candidate);
        if (!run_.selection.admits(candidate.emp.EMPLEADO) || (run_.payees.also && !run_.payees.also(candidate))) {
            return;
        }

        candidate.net = netOf(candidate);
        if (options_.payable) candidate.net = options_.payable(candidate.net);
        trace(Step::Net, candidate);
        if (candidate.net <= 0) return;
        if (options_.alreadyPaid) {
            candidate.alreadyPaid = options_.alreadyPaid(candidate);
            trace(Step::LedgerChecked, candidate);
            if (candidate.alreadyPaid) return;
        }

        trace(Step::Split, candidate);
        for (QEMPT& share : split(candidate)) {
            shares_.push_back({.period = candidate.period,
                               .emp = candidate.emp,
                               .fpf = candidate.fpf,
                               .qempt = std::move(share),
                               .traced = candidate.traced});
        }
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

    const FPF& paymentForm(const std::string& code) {
        const auto [form, isNew] = forms_.try_emplace(code);
        if (isNew) form->second = db.get<FPF>(code);
        return form->second;
    }

    Amount netOf(Candidate& candidate) {
        if (options_.knowsAgreements && glo.byAgreement()) return agreementNet(candidate);

        if (candidate.traced) {
            candidate.statement = movementsOf(candidate.emp, candidate.period, extraPeriod_).text();
        }
        trace(Step::Statement, candidate);
        // Period by period, which the index serves; year, month and period joined would have it read them all.
        addMovements(candidate, candidate.period);
        if (extraPeriod_ && *extraPeriod_ != candidate.period) addMovements(candidate, *extraPeriod_);
        return candidate.earnings - candidate.deductions;
    }

    void addMovements(Candidate& candidate, const PayrollKey& period) {
        db.each<MLQ>(movementsOf(candidate.emp, period, std::nullopt), [&](const MLQ& line) {
            (line.NATURALEZA == "1" ? candidate.earnings : candidate.deductions) += line.VALOR;
        });
    }

    Amount agreementNet(const Candidate& candidate) {
        const Scope& scope = run_.selection.scope;
        const std::string structure = scope.is("Ccostos") ? "Ccosto" : scope.CLASIFICA;
        const Amount net =
            suite.liquidation().O_CARGARNETO(candidate.emp.EMPLEADO, candidate.period, structure, scope.DESDE);
        if (options_.agreementNetTaken) options_.agreementNetTaken(candidate, structure);
        return net;
    }

    std::vector<QEMPT> split(const Candidate& candidate) {
        if (options_.split) return options_.split(candidate);
        return suite.liquidation().O_MULTICTAS(candidate.emp, candidate.net, 0, 0);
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

    [[nodiscard]] Sql movementsOf(const EMP& emp, const PayrollKey& period,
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
        if (options_.movementsByConcept) {
            sql.add(" AND  MLQ.EMPLEADO = ? AND  MLQ.ESTADO = ?", emp.EMPLEADO, " ");
        } else {
            sql.add(" AND  MLQ.ESTADO = ? AND  MLQ.EMPLEADO = ?", " ", emp.EMPLEADO);
        }
        if (!isBlank(options_.excludedGrouping)) {
            sql.add(" AND  MLQ.CONCEPTO NOT IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = ?)",
                    options_.excludedGrouping);
        }
        if (const Scope& scope = run_.selection.scope; options_.knowsAgreements && scope.is("Convenio")) {
            sql.add(" AND  MLQ.CONVENIO >= ? AND  MLQ.CONVENIO <= ?", scope.DESDE, scope.HASTA);
        }
        if (options_.movementsByConcept) sql.add(" ORDER BY MLQ.CONCEPTO,MLQ.TIPO_C");
        sql.readingOnly("NATURALEZA, VALOR");
        return sql;
    }

    const PaymentRun& run_;
    const PayrollScan& options_;
    Progress progress_;
    std::map<std::string, FPF> forms_;
    std::optional<PayrollKey> extraPeriod_;  // paid with the period being scanned
    Payments shares_;
};

}  // namespace

Payments scanPayroll(Session& session, const PaymentRun& run) {
    return PayrollScanner(session, run).scan();
}

}  // namespace qvbc
