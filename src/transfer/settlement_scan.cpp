#include <algorithm>
#include <limits>

#include "transfer/progress.h"
#include "transfer/scan.h"

namespace qvbc {
namespace {

class SettlementScanner : Context {
public:
    SettlementScanner(Session& on, const PaymentRun& run)
        : Context(on), run_(run), options_(*run.settlements), splitter_(on), forms_(on) {}

    Payments scan() && {
        const Sql sql = settlements();
        if (options_.statementBuilt) options_.statementBuilt(sql.text());
        Progress progress(session, db.count<LQE>());
        // Each is shared by the payment that pays it, and the rest go with the scan.
        std::vector<std::shared_ptr<const LQE>> all;
        db.eachEvenUnreadable<LQE>(sql, [&](const LQE& lqe, const std::optional<Unreadable>& refusal) {
            all.push_back(std::make_shared<const LQE>(lqe));
            if (refusal) unreadableSettlements_.try_emplace(all.back().get(), *refusal);
        });
        if (!all.empty()) readTheirRows(all);
        for (const std::shared_ptr<const LQE>& lqe : all) {
            progress.step();
            const auto payee = payees_.find(lqe->EMPLEADO);
            if (payee == payees_.end()) continue;
            Payee& his = *payee->second;
            if (!his.form) his.form = forms_[his.emp.FORMAPAGO];
            consider({.period = periodOf(*lqe),
                      .emp = his.emp,
                      .form = his.form,
                      .lqe = lqe.get(),
                      .traced = run_.debug.covers(his.emp.EMPLEADO),
                      .splitter = &splitter_},
                     payee->second, lqe);
        }
        return std::move(shares_);
    }

private:
    // A settlement line, its value as the database gave it.
    struct Line {
        std::string_view employee;
        Date retired;
        std::string_view state;
        std::string_view conceptCode;
        std::string_view value;
    };
    // What the lines of the settlements of one number, employee and retirement date add up to.
    struct Sums {
        Date retired;
        Amount earnings = {};
        Amount deductions = {};
        std::optional<std::string> refusal = {};
    };

    // Their employees, the concepts and their lines, each in one statement. The lines are summed as they come.
    void readTheirRows(const std::vector<std::shared_ptr<const LQE>>& all) {
        db.eachEvenUnreadable<EMP>(
            Sql("SELECT * FROM EMP WHERE EMP.EMPLEADO IN (SELECT LQE.EMPLEADO FROM LQE WHERE ")
                .add(conditions())
                .add(")"),
            [&](const EMP& emp, const std::optional<Unreadable>& refusal) {
                payees_.try_emplace(emp.EMPLEADO, std::make_shared<Payee>(Payee{emp, nullptr}));
                if (refusal) unreadableEmployees_.try_emplace(emp.EMPLEADO, *refusal);
            });
        db.each<CPT>(Sql("SELECT * FROM CPT"), [&](const CPT& cpt) { concepts_.try_emplace(cpt.CONCEPTO, cpt); });
        for (const std::shared_ptr<const LQE>& lqe : all) {
            std::vector<Sums>& his = sums_[{lqe->CNS, lqe->EMPLEADO}];
            if (std::ranges::none_of(his, [&](const Sums& sums) { return sums.retired == lqe->F_RETIRO; })) {
                his.push_back({.retired = lqe->F_RETIRO});
            }
        }
        // A line whose settlement number is no whole number, or one too large to be held, is of none of them, and
        // might be of any of his. The retirement date comes whole, as the database holds it: on the server, in the
        // frame that gives every date as the server writes it, and a text column as it is.
        constexpr long largest = std::numeric_limits<long>::max();
        const Sql lines = Sql("SELECT * FROM LQD WHERE EXISTS (SELECT 1 FROM LQE WHERE (LQE.CNS = LQD.CNS_LQE"
                              " OR LQD.CNS_LQE <> ROUND(LQD.CNS_LQE) OR LQD.CNS_LQE NOT BETWEEN ? AND ?)"
                              " AND LQE.EMPLEADO = LQD.EMPLEADO AND ",
                              -largest, largest)
                              .add(conditions())
                              .add(") ORDER BY LQD.EMPLEADO, LQD.CNS_LQE, LQD.F_RETIRO")
                              .readingOnly("CNS_LQE, EMPLEADO, F_RETIRO, ESTADO, CONCEPTO, VALOR")
                              .onRefusal({"{error} LQD {reason}"});
        db.eachText(lines, [&](const std::vector<std::string>& line) {
            const std::optional<long> number = wholeNumber(line[0]);
            if (!number) return refuseAll(line[1], std::nullopt, LQD::table(), "CNS_LQE", line[0]);
            const auto his = sums_.find({*number, line[1]});
            if (his == sums_.end()) return;
            const std::optional<Date> retired = Date::parseStored(line[2]);
            if (!retired) return refuseAll(line[1], number, LQD::table(), "F_RETIRO", line[2]);
            for (Sums& sums : his->second) add({line[1], *retired, line[3], line[4], line[5]}, sums);
        });
    }

    // Every settlement of his that the run has, or those of that number, stops at a line that cannot be told apart.
    void refuseAll(const std::string& employee, std::optional<long> number, const Table& table,
                   std::string_view column, const std::string& text) {
        for (auto& [key, his] : sums_) {
            if (key.second != employee || (number && key.first != *number)) continue;
            for (Sums& sums : his) {
                if (!sums.refusal) sums.refusal = Database::unreadable(text, table, column, employee).what();
            }
        }
    }

    // One line, to the sums of a settlement of its number and employee. As when his lines were read on their own,
    // a value that is no number stops the run whatever its date, and one that is too large once it is added.
    void add(const Line& line, Sums& sums) const {
        if (sums.refusal) return;
        const std::optional<Amount> value = Amount::parse(line.value);
        if (!value) {
            sums.refusal = Database::unreadable(line.value, LQD::table(), "VALOR", line.employee).what();
            return;
        }
        if (line.retired != sums.retired || line.state == "2") return;
        const auto cpt = concepts_.find(line.conceptCode);
        if (cpt == concepts_.end()) return;
        try {
            (cpt->second.NATURALEZA == "1" ? sums.earnings : sums.deductions) += *value;
        } catch (const Failure& tooLarge) {
            sums.refusal = tooLarge.what();
        }
    }

    static PayrollKey periodOf(const LQE& lqe) {
        return {lqe.TIPO_NOM, lqe.CLASE_NOM, slice(lqe.PERIODO, 1, 4), slice(lqe.PERIODO, 5, 6),
                slice(lqe.PERIODO, 7, 8)};
    }

    void consider(Candidate candidate, std::shared_ptr<const Payee> payee, std::shared_ptr<const LQE> lqe) {
        const EMP& emp = candidate.emp;
        trace(Step::Read, candidate);
        if (options_.onlyEmployeesOfBank && !sameCode(emp.BANCO, run_.bank)) return;
        trace(Step::AtBank, candidate);
        // Without its number or its date of retirement there is no telling which lines are its.
        const auto unreadable = unreadableSettlements_.find(lqe.get());
        const bool rowUnread = unreadable != unreadableSettlements_.end();
        if (rowUnread && (unreadable->second.column == "CNS" || unreadable->second.column == "F_RETIRO")) {
            throw db.refusal(unreadable->second);
        }
        if (run_.payees.also && !run_.payees.also(candidate)) return;

        candidate.net = netOf(candidate);
        if (options_.payable) candidate.net = options_.payable(candidate.net);
        trace(Step::Net, candidate);
        if (candidate.net <= 0) return;
        // The rest of his settlement's row, and his own, stop only the run that pays him.
        if (rowUnread) throw db.refusal(unreadable->second);
        if (const auto his = unreadableEmployees_.find(emp.EMPLEADO); his != unreadableEmployees_.end()) {
            throw db.refusal(his->second);
        }

        trace(Step::Split, candidate);
        glo.setPayrollKey(candidate.period);
        // A settlement is never split. The split only tells in which currency he is paid.
        const std::vector<QEMPT> split = candidate.split();
        QEMPT whole = ownAccount(emp, candidate.net);
        if (!split.empty()) whole.MND_PAGO = split.back().MND_PAGO;
        PaidAccount account(std::move(whole), emp);
        shares_.push_back({.period = candidate.period,
                           .payee = std::move(payee),
                           .account = std::move(account),
                           .lqe = std::move(lqe),
                           .traced = candidate.traced});
    }

    void trace(Step step, const Candidate& candidate) const {
        if (candidate.traced && run_.trace) run_.trace(step, candidate);
    }

    // The lines of the retirement date, but for those in state "2". Those of the employee whom the log follows are
    // read with the statement that it shows.
    Amount netOf(Candidate& candidate) {
        const LQE& lqe = *candidate.lqe;
        if (candidate.traced && !run_.debug.coversEverybody()) {
            const Sql lines = statementOf(lqe);
            candidate.statement = lines.text();
            trace(Step::Statement, candidate);
            db.each<LQD>(lines, [&](const LQD& line) {
                if (line.F_RETIRO != lqe.F_RETIRO || line.ESTADO == "2") return;
                if (const std::optional<CPT> cpt = db.find<CPT>(line.CONCEPTO)) {
                    (cpt->NATURALEZA == "1" ? candidate.earnings : candidate.deductions) += line.VALOR;
                }
            });
            return candidate.earnings - candidate.deductions;
        }
        if (candidate.traced) candidate.statement = statementOf(lqe).text();
        trace(Step::Statement, candidate);
        const auto his = sums_.find({lqe.CNS, lqe.EMPLEADO});
        if (his == sums_.end()) return 0;
        const Sums& sums = *std::ranges::find(his->second, lqe.F_RETIRO, &Sums::retired);
        if (sums.refusal) throw Failure(*sums.refusal);
        candidate.earnings = sums.earnings;
        candidate.deductions = sums.deductions;
        return candidate.earnings - candidate.deductions;
    }

    static Sql statementOf(const LQE& lqe) {
        Sql lines("SELECT * FROM LQD WHERE  LQD.CNS_LQE = ? AND  LQD.EMPLEADO = ?", lqe.CNS, lqe.EMPLEADO);
        return lines.add(" ORDER BY LQD.F_RETIRO").onRefusal({"{error} LQD {reason}"});
    }

    // The settlements of the launcher's criteria. The dates go as values, so that either engine takes them as the
    // days they are, whatever picture the suite writes its dates in, and compares the days that another program
    // stored in a form of its own. As in the browse, a first date left blank sets no beginning, and a last one left
    // blank pays nobody.
    [[nodiscard]] Sql conditions() const {
        Sql sql(" LQE.EMPLEADO  >= ? AND  LQE.EMPLEADO <= ?", glo.E_D, glo.E_H);
        const Date from = glo.F_D.empty() ? *Date::ofDayNumber(1) : glo.F_D;
        const std::string column = cat("LQE.", glo.settlementDateColumn());
        sql.addVerbatim(" AND  ").addDays(cat(column, "  BETWEEN ? AND ?"), column, from, glo.F_H);
        sql.add(" AND  LQE.FORMAPAGO = ?", glo.FORMAPAGO);
        if (options_.onlyApproved) sql.add(" AND  LQE.ESTADO     = ?", "2");
        return sql.add(options_.condition);
    }

    [[nodiscard]] Sql settlements() const {
        Sql sql(" SELECT * FROM LQE  WHERE ");
        sql.add(conditions()).add(" ORDER BY ");
        if (!options_.firstOrder.empty()) sql.addVerbatim(options_.firstOrder + ",");
        sql.add("LQE.EMPLEADO,LQE.F_LIQ").onRefusal(options_.settlementsRefusal);
        sql.breakingTiesBy("LQE.CNS");  // two of one day come in the same order from every engine
        return sql;
    }

    const PaymentRun& run_;
    const SettlementScan& options_;
    Splitter splitter_;
    std::map<std::string, std::shared_ptr<Payee>, std::less<>> payees_;  // by employee; shared by his payments
    std::map<std::pair<long, std::string>, std::vector<Sums>> sums_;     // by settlement number and employee
    std::map<std::string, CPT, std::less<>> concepts_;
    // What cannot be read in the few settlements and employees' rows that hold such a value.
    std::map<const LQE*, Unreadable> unreadableSettlements_;
    std::map<std::string, Unreadable, std::less<>> unreadableEmployees_;
    PaymentForms forms_;
    Payments shares_;
};

}  // namespace

Payments scanSettlements(Session& session, const PaymentRun& run) {
    return SettlementScanner(session, run).scan();
}

}  // namespace qvbc
