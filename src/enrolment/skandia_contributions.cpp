// Skandia's contributions: a header and one line for each identity and sub-account. The period's open movements of
// a grouping count as they are stored, without the grouping's signs and percentages.
#include "enrolment/skandia.h"
#include "transfer/progress.h"

namespace qvbc::enrolment {
namespace {

// Shared by the detail's amount, the header's total and the padded amounts of the log.
constexpr std::size_t amountWidth = 10;

std::string amountText(Amount amount) {
    return amount.rounded(2).text();
}

// records() first sums the movements into sub-accounts, then writes one detail for each, and puts
// the header in front once count and total are known. The map in Sums fixes the order of the
// details, and traceLines() walks it again to pair each sub-account with its line.
class SkandiaContributions final : public SkandiaWindow {
public:
    explicit SkandiaContributions(Session& on)
        : SkandiaWindow(on, "Qvbc0:WinPagSkandia", "Transferencia Colpatria ACH", "Pagos") {}

private:
    struct SubAccount {
        std::string employee;  // of its first movement, like the type of identity
        std::string NROIDE;
        std::string TIPIDE;
        std::string CERTIF;
        Amount amount = {};

        // Padded for the log only; detail() formats the amount itself.
        [[nodiscard]] std::string MONTOS() const { return padRight(amountText(amount), amountWidth); }
    };

    // The pair of identity and key sorts the lines by identity first and by sub-account within it.
    struct Sums {
        std::map<std::pair<std::string, std::string>, SubAccount> subAccounts;  // by identity and key
        // Adds the movements as stored, for the running total in the log. The header's total is a
        // different sum, of rounded amounts.
        Amount ofMovements;
        std::string lastEmployee;
    };

    struct {
        Text<4> AGRUPACION;
        Date F_APLICA;
    } loc;

    void describe() override {
        forgetLastRun();
        readCompanyParameters();
        fileName = parameter({"SKAN:ARCHIVOPAG", "Nombre del Archivo Skandia pAGOS ", ".\\PAGSKANDIA.TXT"});
        loc.AGRUPACION = parameter({"SKAN:AGRUP_CPT", "Agrupacion Conceptos para pagos Skandia"});
        debug = toNumber(parameter({"SKAN:DEBUGP", "Debug Pagos Skandia"}));

        // Choosing a period proposes its final date as the date of application.
        periodFields(
            {.periodChosen = [this] { loc.F_APLICA = buffers.cpr.F_FINAL; }, .periodLookup = Lookup::SLCCPR1});
        conceptGroupingField(loc.AGRUPACION, "Agrupación de conceptos :", "Agrupacion de Conceptos");
        fileField({"LOC:ARCHIVO", fileName}, "Archivo a Transferir :", 255);
        fundDateField("Fecha Aplicacion :", "LOC:F_APLICA", loc.F_APLICA, "?Button7").tip("Fecha Aplicacion");
        taxIdField();
        keyField();
        eraseOption();
        button.text = "Generar Archivo";
        button.incomplete = {"Diligencie Campos de la Pantalla", " Atencion ", Icon::Question};
        button.progressLast = true;
    }

    std::vector<Record> records() override {
        const Sums sums = sumMovements();
        if (sums.subAccounts.empty()) return {};

        std::vector<Record> lines;
        Amount total;
        for (const auto& entry : sums.subAccounts) {
            const SubAccount& account = entry.second;
            lines.push_back(forEmployee(account.employee, [&] { return detail(account); }));
            // Rounds each line before adding, so that the header equals the sum of the details as
            // printed. Two accounts of 10.004 are written as 10.00 each and total 20.00; adding
            // first would give 20.008, printed as 20.01.
            total += account.amount.rounded(2);
        }
        // The count is taken while the list holds only details. From here on the header is at
        // index 0, which traceLines() relies on.
        lines.insert(lines.begin(), header(std::ssize(lines), total));
        traceLines(sums, lines);
        return lines;
    }

    // Reads all the period's movements first, then their employees in bulk, and only then adds up,
    // so the loop does not query for each employee.
    Sums sumMovements() {
        subAccountKeys_.clear();
        Sql movements(" SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = ? AND  MLQ.CLASE_NOM = ?", glo.TIPO_NOM,
                      glo.CLASE_NOM);
        movements.add(" AND  MLQ.ANO = ? AND  MLQ.MES = ? AND  MLQ.PERIODO = ?", glo.ANO, glo.MES, glo.PRD)
            .add(" AND  MLQ.ESTADO = ?", " ")
            .add(" AND  MLQ.CONCEPTO IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = ?)",
                 padRight(loc.AGRUPACION, 4))
            .add(" ORDER BY MLQ.EMPLEADO, MLQ.CONCEPTO")
            .onRefusal({"{error} MLQ {reason}", true});
        trace(" FILTRADO MLQ ", movements.text());

        Sums sums;
        Progress progress(session, db.count<EMP>());
        // The movements first, then their employees at once.
        const std::vector<MLQ> all = db.all<MLQ>(movements);
        std::vector<std::string> employees;
        for (const MLQ& movement : all) {
            // Comparing with the last code is enough to drop duplicates, because the query sorts
            // by employee.
            if (employees.empty() || employees.back() != movement.EMPLEADO) employees.push_back(movement.EMPLEADO);
        }
        // Called for the map it leaves for readEmployee() in the loop below; the answer itself is
        // not needed.
        readEmployees(employees);
        for (const MLQ& movement : all) {
            progress.step();
            accumulate(sums, movement, readEmployee(movement.EMPLEADO));
        }
        return sums;
    }

    // Adds one movement to the sub-account of its identity and key, opening it when it is the
    // first. Employee codes that share an identity document and key therefore end up in one line,
    // under the code of the first movement.
    void accumulate(Sums& sums, const MLQ& movement, const EMP& emp) {
        const auto [known, isNewConcept] = subAccountKeys_.try_emplace(movement.CONCEPTO);
        // The suite is asked once for each concept in a run, since many movements share one.
        if (isNewConcept) known->second = suite.liquidation().VARCPTGEN(movement.CONCEPTO, "ClaveSub");
        // Exactly one character in every case: "AB" gives "A", and an empty value gives a space,
        // so all concepts without a key fall into the same sub-account.
        const std::string key = padRight(left(known->second, 1), 1);
        // An existing entry is left as it is, with the employee and type of identity of its first
        // movement. A new one starts at zero, so the addition below serves both cases.
        const auto [place, isNew] = sums.subAccounts.try_emplace(
            {emp.DOCTO_IDENT, key}, SubAccount{movement.EMPLEADO, emp.DOCTO_IDENT, left(emp.CLASE_DOCTO, 1), key});
        SubAccount& account = place->second;
        account.amount += movement.VALOR;
        sums.ofMovements += movement.VALOR;
        sums.lastEmployee = emp.EMPLEADO;

        trace(isNew ? " ADD" : " PUT", " QSK, QSK:NroIde ", account.NROIDE, " QSK:Certif ", clip(key), " Monto ",
              account.MONTOS(), " VALOR ", amountText(movement.VALOR));
        trace(" EMP:EMPLEADO ", emp.EMPLEADO, " Nro Identificacion ", account.NROIDE, " TipIdentificacion ",
              account.TIPIDE, " Monto ", account.MONTOS(), " Clave Subcuenta ", key, " LOC:CLAVESUB ", key,
              " TOTAL ", amountText(sums.ofMovements));
    }

    void traceLines(const Sums& sums, const std::vector<Record>& lines) {
        trace(" ENCABEZADO  ", lines.front().line());
        std::size_t number = 0;
        for (const auto& [key, account] : sums.subAccounts) {
            // Advanced before use: the first sub-account belongs to lines[1], after the header.
            ++number;
            trace(" EMP:EMPLEADO ", sums.lastEmployee, " QSK:NroIde ", account.NROIDE, " QSK:TipIde ",
                  account.TIPIDE, " QSK:Certif ", account.CERTIF, " QSK:MontoS ", account.MONTOS());
            trace(" REGISTRO  ", number, " : ", lines[number].line());
        }
    }

    // REGISTROS counts the details alone, without this header.
    [[nodiscard]] Record header(long details, Amount total) const {
        return headerLine("5754")
            .text("F_APLICA", 10, loc.F_APLICA.format("YYYY/MM/DD"))
            .count("REGISTROS", Record::anyWidth, details)
            .code("TOTAL", amountWidth, amountText(total));
    }

    static Record detail(const SubAccount& account) {
        return line("04")
            .code("NROIDE", 18, account.NROIDE)
            .text("TIPIDE", 1, account.TIPIDE)
            .text("CERTIF", 1, account.CERTIF)
            .code("MONTOS", amountWidth, amountText(account.amount))
            .literal("Y")
            .literal("0");
    }

    std::map<std::string, std::string> subAccountKeys_;  // by concept, as the suite gives them
};

const Exported skandiaContributions{"QVBC0:WINPAGSKANDIA@F", entryOf<SkandiaContributions>};

}  // namespace
}  // namespace qvbc::enrolment
