#include "transfer/progress.h"
#include "transfer/scan.h"

namespace qvbc {
namespace {

class SettlementScanner : Context {
public:
    SettlementScanner(Session& on, const PaymentRun& run) : Context(on), run_(run), options_(*run.settlements) {}

    Payments scan() && {
        const Sql sql = settlements();
        if (options_.statementBuilt) options_.statementBuilt(sql.text());
        Progress progress(session, db.count<LQE>());
        db.each<LQE>(sql, [&](const LQE& lqe) {
            progress.step();
            const std::optional<EMP> emp = db.find<EMP>(lqe.EMPLEADO);
            if (!emp) return;
            const FPF fpf = db.get<FPF>(emp->FORMAPAGO);
            consider({periodOf(lqe), *emp, fpf, &lqe, run_.debug.covers(emp->EMPLEADO)});
        });
        return std::move(shares_);
    }

private:
    static PayrollKey periodOf(const LQE& lqe) {
        return {lqe.TIPO_NOM, lqe.CLASE_NOM, slice(lqe.PERIODO, 1, 4), slice(lqe.PERIODO, 5, 6),
                slice(lqe.PERIODO, 7, 8)};
    }

    void consider(Candidate candidate) {
        const EMP& emp = candidate.emp;
        trace(Step::Read, candidate);
        if (options_.onlyEmployeesOfBank && !sameCode(emp.BANCO, run_.bank)) return;
        trace(Step::AtBank, candidate);
        if (run_.payees.also && !run_.payees.also(candidate)) return;

        candidate.net = netOf(candidate);
        if (options_.payable) candidate.net = options_.payable(candidate.net);
        trace(Step::Net, candidate);
        if (candidate.net <= 0) return;

        trace(Step::Split, candidate);
        glo.setPayrollKey(candidate.period);
        // A settlement is never split. The split only tells in which currency he is paid.
        const std::vector<QEMPT> split = suite.liquidation().O_MULTICTAS(emp, candidate.net, 0, 0);
        QEMPT whole = ownAccount(emp, candidate.net);
        if (!split.empty()) whole.MND_PAGO = split.back().MND_PAGO;
        shares_.push_back({.period = candidate.period,
                           .emp = emp,
                           .fpf = candidate.fpf,
                           .qempt = std::move(whole),
                           .lqe = std::make_shared<const LQE>(*candidate.lqe),
                           .traced = candidate.traced});
    }

    void trace(Step step, const Candidate& candidate) const {
        if (candidate.traced && run_.trace) run_.trace(step, candidate);
    }

    // The lines of the retirement date, but for those in state "2".
    Amount netOf(Candidate& candidate) {
        const LQE& lqe = *candidate.lqe;
        Sql lines("SELECT * FROM LQD WHERE  LQD.CNS_LQE = ? AND  LQD.EMPLEADO = ?", lqe.CNS, lqe.EMPLEADO);
        lines.add(" ORDER BY LQD.F_RETIRO").onRefusal({"{error} LQD {reason}"});
        if (candidate.traced) candidate.statement = lines.text();
        trace(Step::Statement, candidate);
        db.each<LQD>(lines, [&](const LQD& line) {
            if (line.F_RETIRO != lqe.F_RETIRO || line.ESTADO == "2") return;
            if (const std::optional<CPT> cpt = db.find<CPT>(line.CONCEPTO)) {
                (cpt->NATURALEZA == "1" ? candidate.earnings : candidate.deductions) += line.VALOR;
            }
        });
        return candidate.earnings - candidate.deductions;
    }

    [[nodiscard]] Sql settlements() const {
        Sql sql(" SELECT * FROM LQE  WHERE  LQE.EMPLEADO  >= ? AND  LQE.EMPLEADO <= ?", glo.E_D, glo.E_H);
        sql.add(cat(" AND  LQE.", glo.settlementDateColumn(), "  BETWEEN ? AND ?"),
                glo.F_D.picture(options_.datePicture), glo.F_H.picture(options_.datePicture));
        sql.add(" AND  LQE.FORMAPAGO = ?", glo.FORMAPAGO);
        if (options_.onlyApproved) sql.add(" AND  LQE.ESTADO     = ?", "2");
        sql.add(options_.condition).add(" ORDER BY ");
        if (!options_.firstOrder.empty()) sql.addVerbatim(options_.firstOrder + ",");
        sql.add("LQE.EMPLEADO,LQE.F_LIQ").onRefusal(options_.settlementsRefusal);
        sql.breakingTiesBy("LQE.CNS");  // two of one day come in the same order from every engine
        return sql;
    }

    const PaymentRun& run_;
    const SettlementScan& options_;
    Payments shares_;
};

}  // namespace

Payments scanSettlements(Session& session, const PaymentRun& run) {
    return SettlementScanner(session, run).scan();
}

}  // namespace qvbc
