#include "suite/liquidation.h"

#include <algorithm>

#include "common/criterion.h"
#include "common/platform/patience.h"
#include "suite/amount_in_words.h"
#include "suite/security.h"
#include "suite/suite_tables.h"

namespace qvbc::host {
namespace {

// " AND …" that keeps the movements of the agreements with that value in the structure: those of one employee,
// or each line's of its own employee's.
Sql withinStructure(std::optional<std::string_view> employee, std::string_view structure, std::string_view value) {
    if (isBlank(value)) return {};
    if (sameCode(structure, "Convenio")) return Sql(" AND CONVENIO = ?", value);
    const std::string_view column = criterionColumn(structure);
    if (column.empty()) return {};
    Sql agreements(" AND CONVENIO IN (SELECT EMPV.CONVENIO FROM EMPV WHERE EMPV.EMPLEADO = ");
    if (employee) {
        agreements.add("?", *employee);
    } else {
        agreements.add("MLQ.EMPLEADO");
    }
    return agreements.add(" AND EMPV.").addVerbatim(column).add(" = ?)", value);
}

// What the account asks for, of a net of which `left` is not yet given out.
Amount shareOf(const EMPT& account, Amount net, Amount left) {
    Amount asked;
    if (sameCode(account.TIPOVLR, "V")) asked = account.VALOR;
    if (sameCode(account.TIPOVLR, "P")) asked = (net * account.VALOR / 100).rounded(2);
    return std::max(Amount{}, std::min(asked, left));
}

class StoredLiquidation final : public Liquidation {
public:
    explicit StoredLiquidation(Session& session) : session_(session) {}

    std::string LEERVSV(const Parameter& parameter) override {
        const std::string id = left(parameter.id, VSV::table().column("IDVARIABLE")->width);
        if (const auto stored = storedParameter(db(), id)) return stored->DATO;
        // Declared by the first window that asks for it in the company, which waits for another program that is
        // writing there; another program that opens the same window for the first time may declare it at the same
        // moment. A line lost on the way, at the commit too, is told as the clerk's other changes tell it.
        const Purpose declaring{"Configuración en espera", "guardar la configuración de la ventana"};
        try {
            ChangeTransaction transaction(session_, declaring);
            const bool declared =
                db().insertIfAbsent(VSV{.IDVARIABLE = id,
                                        .DATO = parameter.defaultValue,
                                        .DATO_DF = parameter.defaultValue,
                                        .DESCRIPCION = parameter.description,
                                        .TP_VARIABLE = parameter.numeric ? "Numerica" : "Alfanumerica"});
            const auto stored = declared ? std::nullopt : storedParameter(db(), id);
            transaction.commit();
            return stored ? stored->DATO : clip(parameter.defaultValue);
        } catch (const SqlError& refusal) {
            // Each setting is saved on its own: those that the window saved before this one stay saved.
            throw refusedChange(declaring, refusal,
                                "No se abrió la ventana. La próxima vez que se abra guardará los valores de su"
                                " configuración que aún no estén guardados.");
        }
    }

    std::vector<QEMPT> O_MULTICTAS(const EMP& emp, Amount net, Amount earnings, Amount deductions) override {
        return split(emp, net, earnings, deductions, activeAccounts(db().get<FPF>(emp.FORMAPAGO), [&] {
                         return db().all<EMPT>(Sql(
                             "SELECT * FROM EMPT WHERE EMPLEADO = ? ORDER BY PRIORIDAD, CNSEMPT", emp.EMPLEADO));
                     }));
    }

    std::vector<QEMPT> O_MULTICTAS(const EMP& emp, Amount net, Amount earnings, Amount deductions,
                                   const AccountBook& book) override {
        const auto form = book.forms.find(clip(emp.FORMAPAGO));
        return split(emp, net, earnings, deductions,
                     activeAccounts(form == book.forms.end() ? FPF{} : form->second, [&] {
                         const auto accounts = book.accounts.find(clip(emp.EMPLEADO));
                         return accounts == book.accounts.end() ? std::vector<EMPT>{} : accounts->second;
                     }));
    }

    Amount O_CARGARNETO(std::string_view employee, const PayrollKey& period, std::string_view structure,
                        std::string_view value) override {
        const auto nets = agreementNets(period, employee, structure, value);
        const auto his = nets.find(clip(employee));
        if (his == nets.end()) return 0;
        if (his->second.refusal) throw Failure(*his->second.refusal);
        return his->second.net;
    }

    std::map<std::string, AgreementNet, std::less<>> O_CARGARNETO(const PayrollKey& period,
                                                                  std::string_view structure,
                                                                  std::string_view value) override {
        return agreementNets(period, std::nullopt, structure, value);
    }

    // Employees are the only rows that are classified.
    void O_CREARQCL(std::string_view /*table*/) override {
        std::vector<QCL> rows;
        for (const Criterion& criterion : allCriteria()) {
            if (criterion.use == Criterion::Use::Alone) continue;
            const DTR defined = definitionOf(criterion.name);
            QCL& row = rows.emplace_back();
            row.CLASIFICA = row.CRITERIO = criterion.name;
            row.CAMPO = criterion.columns;
            row.ETIQUETA = orElse(defined.ETIQUETA, criterion.name);
        }
        session_.glo().QCL = std::move(rows);
    }

    std::string VERDTR(std::string_view criterion) override {
        session_.buffers().dtr = definitionOf(criterion);
        return session_.buffers().dtr.ETIQUETA;
    }

    // The standard operator, unless the installation's settings name their engine's own.
    void ODRIVERPEGAR() override { session_.glo().DRIVERPEGAR = orElse(session_.glo().DRIVERPEGAR, "||"); }

    void O_VERSELFSV() override {
        const auto limit = rowNamed(db(), &SSV::USUARIO, currentUser(session_));
        session_.glo().FILTRO_SELF =
            limit ? cat(session_.pwf().SELFSV, ".EMPLEADO = ", FNSQLFMT(limit->EMPLEADO)) : std::string();
    }

    std::optional<HSL> O_CNSHSL(std::string_view employee) override {
        std::optional<HSL> inForce;
        const Date today = session_.today();
        db().each<HSL>(Sql("SELECT * FROM HSL WHERE EMPLEADO = ?", employee),
                       [&](const HSL& row) { keepInForce(row, today, inForce); });
        return inForce;
    }

    std::map<std::string, HSL, std::less<>> O_CNSHSL(const std::vector<std::string>& employees) override {
        std::map<std::string, std::optional<HSL>, std::less<>> inForce;
        const Date today = session_.today();
        db().eachWith<HSL>("EMPLEADO", employees,
                           [&](const HSL& row) { keepInForce(row, today, inForce[row.EMPLEADO]); });
        std::map<std::string, HSL, std::less<>> found;
        for (auto& [employee, row] : inForce) {
            if (row) found.try_emplace(employee, std::move(*row));
        }
        return found;
    }

    Amount O_FACTOR(std::string_view salaryFactor) override {
        const auto row = db().find<FSA>(salaryFactor);
        return row ? row->FACTOR : 1;
    }

    std::map<std::string, Amount, std::less<>> O_FACTOR(const std::vector<std::string>& salaryFactors) override {
        std::map<std::string, Amount, std::less<>> factors;
        for (const std::string& code : salaryFactors) factors.try_emplace(clip(code), 1);
        db().eachWith<FSA>("FACTOR_SALARIO", salaryFactors,
                           [&](const FSA& row) { factors.insert_or_assign(row.FACTOR_SALARIO, row.FACTOR); });
        return factors;
    }

    std::string VARCPTGEN(std::string_view conceptCode, std::string_view variable) override {
        for (const VCP& row : db().all<VCP>(Sql("SELECT * FROM VCP WHERE CONCEPTO = ?", conceptCode))) {
            if (sameCode(row.VARIABLE, variable)) return row.DATO;
        }
        return {};
    }

    std::string MONTOESC(Amount amount) override { return amountInWords(amount); }

private:
    Database& db() { return session_.db(); }

    // The latest row that has begun, of those seen so far.
    static void keepInForce(const HSL& row, Date today, std::optional<HSL>& inForce) {
        if (row.F_INICIAL <= today && (!inForce || row.F_INICIAL >= inForce->F_INICIAL)) inForce = row;
    }

    // The nets of the period's open lines, of one employee or of all. A value that cannot be summed stops only
    // the run that pays its employee, as it would had his lines been read on their own.
    std::map<std::string, AgreementNet, std::less<>> agreementNets(const PayrollKey& period,
                                                                   std::optional<std::string_view> employee,
                                                                   std::string_view structure,
                                                                   std::string_view value) {
        Sql lines(
            "SELECT EMPLEADO, NATURALEZA, VALOR FROM MLQ WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND ANO = ? AND MES = ?"
            " AND PERIODO = ?",
            period.TIPO_NOM, period.CLASE_NOM, period.ANO, period.MES, period.PERIODO);
        if (employee) lines.add(" AND EMPLEADO = ?", *employee);
        lines.add(" AND ESTADO = ' '").add(withinStructure(employee, structure, value));

        std::map<std::string, AgreementNet, std::less<>> nets;
        AgreementNet* his = nullptr;  // whose lines usually come one after another
        std::string whose;
        db().eachText(lines, [&](const std::vector<std::string>& line) {
            if (his == nullptr || line[0] != whose) {
                whose = line[0];
                his = &nets[whose];
            }
            if (his->refusal) return;
            const std::optional<Amount> amount = Amount::parse(line[2]);
            if (!amount) {
                his->refusal = Database::unreadable(line[2], MLQ::table(), "VALOR", whose).what();
                return;
            }
            try {
                his->net += line[1] == "1" ? *amount : -*amount;
            } catch (const Failure& tooLarge) {
                his->refusal = tooLarge.what();
            }
        });
        return nets;
    }

    DTR definitionOf(std::string_view criterion) {
        return rowNamed(db(), &DTR::CRITERIO, criterion).value_or(DTR{});
    }

    static std::vector<QEMPT> split(const EMP& emp, Amount net, Amount earnings, Amount deductions,
                                    const std::vector<EMPT>& accounts) {
        QEMPT share = ownAccount(emp, net);
        share.DEVENGADO = earnings;
        share.DEDUCCION = deductions;
        if (accounts.empty()) return {std::move(share)};

        std::vector<QEMPT> shares;
        Amount left = net;
        for (const EMPT& account : accounts) {
            static_cast<EMPT&>(share) = account;
            share.NETO = &account == &accounts.back() ? left : shareOf(account, net, left);
            left -= share.NETO;
            if (share.NETO != 0) shares.push_back(share);
        }
        return shares;
    }

    // None when the employee's payment form pays one account only. In the order of their priorities, a priority
    // left empty being 0 as it reads: each engine would put an empty one somewhere of its own.
    template <typename Read>
    static std::vector<EMPT> activeAccounts(const FPF& form, Read read) {
        if (toNumber(form.MULTIPLESCTAS) == 0) return {};
        std::vector<EMPT> accounts = read();
        std::erase_if(accounts, [](const EMPT& account) { return sameCode(account.ESTADO, "I"); });
        const auto order = [](const EMPT& account) { return std::pair(account.PRIORIDAD, account.CNSEMPT); };
        if (!std::ranges::is_sorted(accounts, {}, order)) std::ranges::stable_sort(accounts, {}, order);
        return accounts;
    }

    Session& session_;
};

}  // namespace

std::unique_ptr<Liquidation> makeLiquidation(Session& session) {
    return std::make_unique<StoredLiquidation>(session);
}

std::optional<VSV> storedParameter(Database& db, std::string_view id) {
    if (auto exact = db.find<VSV>(id)) return exact;
    return rowNamed(db, &VSV::IDVARIABLE, id);
}

}  // namespace qvbc::host
