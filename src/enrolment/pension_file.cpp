/*
 * Builds a fund's file from the payroll movements of a period. describe() settles the exempt
 * percentage before the derived window lays out its fields. generate() then sums the movements by
 * employee, splits each total by tax benefit and saves the records, whose layout the derived
 * window decides.
 */
#include "enrolment/pension_file.h"

namespace qvbc::enrolment {
namespace {

constexpr int usualExemptPercentage = 25;

Sql movementsOf(const Glo& glo, const std::string& grouping) {
    const std::string joined = clip(glo.DRIVERPEGAR);
    Sql sql("SELECT * FROM MLQ WHERE MLQ.TIPO_NOM = ? AND MLQ.CLASE_NOM = ?", glo.TIPO_NOM, glo.CLASE_NOM);
    // The operator that joins text comes from glo.DRIVERPEGAR and goes in verbatim, as it is SQL
    // and not a value. Year "2024", month "03" and period "1" are compared as "2024031".
    sql.addVerbatim(cat(" AND MLQ.ANO ", joined, " MLQ.MES ", joined, " MLQ.PERIODO"))
        .add(" = ?", cat(glo.ANO, glo.MES, glo.PRD))
        .add(" AND MLQ.CONCEPTO IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = ?) ", grouping)
        .add("ORDER BY MLQ.TIPO_NOM,MLQ.CLASE_NOM,MLQ.ANO,MLQ.MES,MLQ.PERIODO,MLQ.EMPLEADO")
        .onRefusal({"{error} MLQ {reason}", true});
    return sql;
}

Amount countedPart(const MLQ& movement, const CAD& member) {
    // A movement of 200,000 at 50 percent counts as 100,000, or as -100,000 under "-". Any other
    // sign counts as nothing.
    const Amount part = movement.VALOR * member.PORCENTAJE / 100;
    if (member.SIGNO == "+") return part;
    return member.SIGNO == "-" ? -part : Amount();
}

}  // namespace

void PensionFile::describe() {
    // Declining to go on without parameters closes the window before any field is laid out.
    if (!readWithholdingParameters()) return window.close(Response::Cancelled);
    useAcceptButtons();
    describeFund();
    require(fileName);
}

bool PensionFile::readWithholdingParameters() {
    const auto prf = db.first<PRF>(Sql("SELECT * FROM PRF").onRefusal({"{error} RTF {reason}", true}));
    // The usual percentage serves both when there is no row and when its percentage is not
    // positive.
    exemptPercentage_ = prf && prf->PORCENTAJE > 0 ? prf->PORCENTAJE : usualExemptPercentage;
    const Message missing{"No hay Parámetros de Retención en la Fuente definidos - Continua?", "",
                          Icon::Exclamation};
    return prf || session.question(missing, {"OK", "No"}, "OK") == "OK";
}

void PensionFile::generate() {
    std::vector<Record> records;
    const std::vector<std::pair<std::string, Amount>> totals = collectTotals();
    // Their rows in a statement or a few.
    std::vector<std::string> contributors;
    contributors.reserve(totals.size());
    for (const auto& [employee, total] : totals) contributors.push_back(employee);
    std::map<std::string, EMP, std::less<>> employees;
    db.eachWith<EMP>("EMPLEADO", contributors, [&](const EMP& emp) { employees.try_emplace(emp.EMPLEADO, emp); });
    for (const auto& [employee, total] : totals) {
        const auto emp = employees.find(employee);
        const Contribution contribution = splitTaxBenefit(emp == employees.end() ? EMP{} : emp->second, total);
        records.push_back(forEmployee(employee, [&] { return detail(contribution); }));
    }
    // Inserted last because it carries the number of details. With no details there is no header
    // either.
    if (!records.empty()) records.insert(records.begin(), header(std::ssize(records)));
    save(fileName, records);
    session.show({records.empty() ? "No hay Registros para exportar" : "Termino Satisfactoriamente", "Revise",
                  Icon::Question});
}

std::vector<std::pair<std::string, Amount>> PensionFile::collectTotals() {
    std::map<std::string, CAD> members;
    db.each<CAD>(Sql("SELECT * FROM CAD WHERE AGRUPACION = ?", grouping),
                 [&](const CAD& member) { members[member.CONCEPTO] = member; });

    std::vector<std::pair<std::string, Amount>> totals;
    db.each<MLQ>(movementsOf(glo, grouping), [&](const MLQ& movement) {
        // A new total begins whenever the employee changes. This relies on movementsOf() ordering
        // by employee within the one period; unordered rows would split somebody into several
        // totals.
        if (totals.empty() || totals.back().first != movement.EMPLEADO) totals.emplace_back(movement.EMPLEADO, 0);
        totals.back().second += countedPart(movement, members[movement.CONCEPTO]);
    });
    return totals;
}

// Only somebody who has tax withheld gains by contributing. A percentage too large to work out his benefit with is
// refused by his name and its column, as one that cannot be read.
Contribution PensionFile::splitTaxBenefit(EMP emp, Amount total) const {
    if (emp.PORC_RFTE <= 0) return {.emp = std::move(emp), .withoutBenefit = total.rounded()};
    // Both percentages are divided out at the end, hence 10,000. A total of 1,000,000 with 25
    // exempt and 10 withheld gives 75,000,000, then a benefit of 75,000.
    const Amount taxed = total * (100 - exemptPercentage_);
    Amount benefit;
    try {
        benefit = taxed * emp.PORC_RFTE / 10'000;
    } catch (const Failure&) {
        throw Database::unreadable(emp.PORC_RFTE.text(), EMP::table(), "PORC_RFTE", emp.EMPLEADO);
    }
    return {.emp = std::move(emp), .withBenefit = total.rounded(), .taxBenefit = benefit.rounded()};
}

}  // namespace qvbc::enrolment
