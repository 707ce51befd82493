// Skandia's affiliations: a header and one line of 31 values for each employee of a grouping.
#include <set>

#include "common/platform/read_ahead.h"
#include "enrolment/names.h"
#include "enrolment/skandia.h"
#include "transfer/progress.h"

namespace qvbc::enrolment {
namespace {

// Both the limit that salaryText() fits the amount to and the width of the SALMES value, so the
// two change together.
constexpr std::size_t salaryWidth = 10;

std::string maritalStatus(const EMP& emp) {
    // The first pair is spelled out so that the list's type can be deduced; the others take it
    // from there. A code outside these five leaves the value empty.
    for (const auto& [code, letter] : {std::pair{"CA", "C"}, {"SO", "S"}, {"SE", "D"}, {"VI", "V"}, {"UN", "U"}}) {
        if (sameCode(emp.ESTADO_CIVIL, code)) return letter;
    }
    return "";
}

// With as many of its cents as there is room for.
std::string salaryText(Amount salary) {
    // 1234567.89 takes ten characters and keeps both places; 12345678.95 takes eleven, so it
    // becomes 12345678.9. Cutting instead of rounding keeps the whole part from growing:
    // 99999999.96 rounded to one place would need eleven characters again. The loop ends at whole
    // units, whatever their length.
    int places = 2;
    while (places > 0 && salary.truncated(places).text().size() > salaryWidth) --places;
    return salary.truncated(places).text();
}

// A city's code has the department in its first two characters and the city in the next three.
std::string cityOf(const std::string& code) {
    // Positions count from one and include both ends: "11001" gives "001".
    return slice(code, 3, 5);
}

// describe() fills the fields from the stored parameters, and records() builds the file in two
// stages. select() reads the members of the grouping and works out what is not directly in the
// employee's row, namely split surnames, monthly salary and job title; detail() then only formats.
// Employees, salaries and codes are read in bulk before the loop over members, to avoid queries
// for each one.
class SkandiaAffiliation final : public SkandiaWindow {
public:
    explicit SkandiaAffiliation(Session& on)
        : SkandiaWindow(on, "Qvbc0:WinAfilSkandia", "Medio Magenetico Pensiones Voluntarias Proteccion",
                        "Afiliaciones") {}

private:
    // Carries its own copy of the employee's row, so it does not depend on the map that
    // readEmployee() draws from.
    struct Affiliate {
        EMP emp;
        TwoNames surnames = {};
        Amount salary = {};  // of a month
        std::string jobTitle = {};
    };

    struct {
        Text<20> AGRUPACION;
        Text<20> DATO;
        Date FECHAAPOR;
    } loc;

    void describe() override {
        readCompanyParameters();
        fileName = parameter({"SKAN:ARCHIVO", "Nombre del Archivo Skandia Afiliaciones ", ".\\AFISKANDIA.TXT"});
        loc.AGRUPACION = parameter({"SKAN:AGRUPACION", "Agrupacion Empleados Skandia"});
        loc.DATO = parameter({"SKAN:DATO", "Dato Skandia"});
        debug = toNumber(parameter({"SKAN:DEBUG", "Debug Skandia"}));

        window.label("Visualizador - SKAN:DEBUG").named("?STRING1");
        window.display({"LOC:DEBUG", debug}, 3);
        groupingFields();
        taxIdField();
        field("Archivo :", {"LOC:ARCHIVO", fileName}, 255).tip("Archivo Encabezado");
        shortEraseOption();
        fundDateField("Fecha del Aporte :", "LOC:FECHAAPOR", loc.FECHAAPOR, "?Button6");
        keyField();
        require(loc.AGRUPACION, loc.DATO, fileName);
        useAcceptButtons();
        // The window stays open after a run, so another can follow with a different grouping. That
        // is why generate() and readCodesOf() discard what the previous run read.
        button.closesWindow = false;
        button.progressLast = true;
    }

    void groupingFields() {
        const Variable grouping{"LOC:AGRUPACION", loc.AGRUPACION};
        // The row found for the grouping supplies DATO as well, because select() needs the pair to
        // identify the employees.
        const CodeLookup values =
            codeIn(buffers.agd, buffers.agd.AGRUPACION, Lookup::SLCAGR, [this] { loc.DATO = buffers.agd.DATO; });
        window.line("Agrupación de Empleados :");
        codeEntry(grouping, 20, values).tip("Agrupación de Conceptos");
        codeButton("?CallLookup:3", grouping, values);
        field("Dato :", {"LOC:DATO", loc.DATO}, 20).tip("Dato de la Agrupación de Empleados");
    }

    std::vector<Record> records() override {
        const std::vector<Affiliate> affiliates = select();
        // Without a header either, since generate() takes an empty list to mean that no file was
        // produced.
        if (affiliates.empty()) return {};
        // The count can go in first because each affiliate gives exactly one detail line; skipping
        // one in the loop would make the header disagree with the file.
        std::vector<Record> lines{headerLine("5751").count("REGISTROS", Record::anyWidth, std::ssize(affiliates))};
        for (const Affiliate& affiliate : affiliates) {
            const EMP& emp = affiliate.emp;
            lines.push_back(forEmployee(emp.EMPLEADO, [&] { return detail(affiliate); }));
            traceOf(emp, " QSK:TipIde ", left(emp.CLASE_DOCTO, 1), " QSK:CtaBan ", emp.CTA_BCO);
        }
        return lines;
    }

    // The order of the steps matters: readEmployees() fills the map that readEmployee() uses, and
    // readCodesOf() prepares the reads that jobTitleOf() and payrollTypeOf() use without checking
    // that they exist. Both must come before the first affiliateOf().
    std::vector<Affiliate> select() {
        // The order by occupation and then employee is also the order of the detail lines, as
        // nothing sorts them later.
        const Sql members(
            " SELECT * FROM OGR  WHERE  OGR.AGRUPACION = ? AND  OGR.DATO = ? ORDER BY OGR.OFICIO, OGR.EMPLEADO",
            loc.AGRUPACION, loc.DATO);
        std::vector<Affiliate> affiliates;
        Progress progress(session, db.count<EMP>(), Progress::AtEnd::Stays);
        // The members first, then their employees and salaries at once.
        std::vector<std::string> employees;
        db.each<OGR>(members, [&](const OGR& member) { employees.push_back(member.EMPLEADO); });
        readCodesOf(readEmployees(employees));
        salaries_ = suite.liquidation().O_CNSHSL(employees);
        for (const std::string& employee : employees) {
            progress.step();
            affiliates.push_back(affiliateOf(readEmployee(employee)));
        }
        return affiliates;
    }

    Affiliate affiliateOf(const EMP& emp) {
        // The members are initialised in this order, so the salary's trace comes before the ones
        // below, and an employee whose salary cannot be worked out ends the run before they are
        // written.
        Affiliate affiliate{.emp = emp,
                            .surnames = splitNames(emp.APELLIDO),
                            .salary = monthlySalary(emp),
                            .jobTitle = jobTitleOf(emp.OFICIO)};
        traceOf(emp, " OFICIO ", emp.OFICIO, " ", affiliate.jobTitle);
        traceOf(emp, " EMP:CLASE_DOCTO ", emp.CLASE_DOCTO, " QSK:TipIde ", left(emp.CLASE_DOCTO, 1));
        traceOf(emp, " PRIMER APELL ", clip(left(affiliate.surnames.first, 30)), " SEG APELL ",
                clip(left(affiliate.surnames.second, 30)), " APELLIDOS ", emp.APELLIDO);
        return affiliate;
    }

    // The salary history holds the pay of one period of the employee's payroll type.
    Amount monthlySalary(const EMP& emp) {
        const auto salary = salaries_.find(emp.EMPLEADO);
        const std::optional<HSL> hsl = salary == salaries_.end() ? std::nullopt : std::optional(salary->second);
        const Amount factor = factorOf(emp.FACTOR_SALARIO);
        const TNM& tnm = payrollTypeOf(emp.TIPO_NOM);
        const Amount periodHours = tnm.HORAS_DIA * tnm.DIAS;
        // Only an employee with a salary needs the division, so a payroll type without hours stops
        // the file for him alone; the others take the zero below.
        if (hsl && periodHours == 0) {
            throw Failure(cat("Empleado ", emp.EMPLEADO, ": El tipo de nómina \"", emp.TIPO_NOM,
                              "\" no tiene horas por período para calcular el campo QSK:SALMES.",
                              "|No se generó el archivo."));
        }
        // Multiplies first and rounds once at the end, so no rounding error is carried through the
        // division.
        const Amount monthly = hsl ? (hsl->SALARIO * tnm.HORAS_MES * factor / periodHours).rounded(2) : Amount();
        traceOf(emp, " SALARIO MENSUAL ", monthly, " HSL:SALARIO ", hsl.value_or(HSL{}).SALARIO, " HRS PERIODO ",
                periodHours, " HORAS MES ", tnm.HORAS_MES, " FACTOR ", factor);
        return monthly;
    }

    // The occupations, payroll types and salary factors of the grouping's employees, each read once for the run
    // and all of a kind together at the first that is asked for: a large grouping has many occupations. An
    // employee who is not on file has the blank codes.
    void readCodesOf(const std::map<std::string, EMP, std::less<>>& read) {
        // Sets, so that a code shared by many employees is asked for once.
        std::set<std::string> occupations{""};
        std::set<std::string> payrollTypes{""};
        std::set<std::string> factors{""};
        for (const auto& [code, emp] : read) {
            occupations.insert(clip(emp.OFICIO));
            payrollTypes.insert(clip(emp.TIPO_NOM));
            factors.insert(clip(emp.FACTOR_SALARIO));
        }
        // The values already looked up go together with the reads they came from; left in place,
        // they would be found first and hide changes made since the last run.
        jobTitles_.clear();
        payrollTypes_.clear();
        factors_.clear();
        titlesAhead_.emplace(
            db, ReadAhead<OFI, std::string>::listing("OFICIO", {occupations.begin(), occupations.end()}),
            [](const OFI& ofi) { return ofi.OFICIO; }, [](const OFI& ofi) { return ofi.DESCRIPCION; });
        typesAhead_.emplace(db, ReadAhead<TNM>::listing("TIPO_NOM", {payrollTypes.begin(), payrollTypes.end()}),
                            [](const TNM& tnm) { return tnm.TIPO_NOM; });
        // The factors are only listed here. factorOf() reads them when the first is needed, and
        // the two resets let it try the bulk read again in each run.
        factorCodes_.assign(factors.begin(), factors.end());
        factorsAhead_.reset();
        factorsOneByOne_ = false;
    }

    // Answers from the run's map, or on the first request from the bulk read, which is given a
    // single query to use as its alternative. A code that is not on file gives an empty title, and
    // that is remembered too.
    const std::string& jobTitleOf(const std::string& code) {
        const auto [known, isNew] = jobTitles_.try_emplace(code);
        if (isNew) {
            known->second = titlesAhead_->find(clip(code), [&] { return db.find<OFI>(code); }).value_or("");
        }
        return known->second;
    }
    // Works like jobTitleOf(), with a blank payroll type for an unknown code; its zero hours are
    // what monthlySalary() tests for. The reference stays valid while other types are added,
    // because a std::map does not move its entries.
    const TNM& payrollTypeOf(const std::string& code) {
        const auto [known, isNew] = payrollTypes_.try_emplace(code);
        if (isNew) {
            known->second = typesAhead_->find(clip(code), [&] { return db.find<TNM>(code); }).value_or(TNM{});
        }
        return known->second;
    }
    // Should a factor hold what cannot be read, each is asked for on its own, so that only an employee who has
    // it stops the file, as he would have.
    Amount factorOf(const std::string& code) {
        const auto [known, isNew] = factors_.try_emplace(code);
        if (!isNew) return known->second;
        if (!factorsAhead_ && !factorsOneByOne_) {
            try {
                factorsAhead_ = suite.liquidation().O_FACTOR(factorCodes_);
            } catch (const SqlError&) {
                // A database error goes on to the caller instead of starting the one-by-one reads.
                throw;
            } catch (const Failure&) {
                // Remembered so that the bulk read that failed is not repeated for each new
                // factor.
                factorsOneByOne_ = true;
            }
        }
        if (factorsAhead_) {
            if (const auto read = factorsAhead_->find(clip(code)); read != factorsAhead_->end()) {
                return known->second = read->second;
            }
        }
        return known->second = suite.liquidation().O_FACTOR(code);
    }

    template <typename... Pieces>
    void traceOf(const EMP& emp, const Pieces&... pieces) {
        trace(" EMP:EMPLEADO ", emp.EMPLEADO, pieces...);
    }

    // The employee's record has no date of issue and no city for his bank: birth date and home city stand in.
    [[nodiscard]] Record detail(const Affiliate& affiliate) const {
        const EMP& emp = affiliate.emp;
        const std::string birth = emp.F_NACIMIENTO.format("YYYY/MM/DD");
        return line("01")
            .text("TIPIDE", 1, emp.CLASE_DOCTO)
            .code("NROIDE", 18, emp.DOCTO_IDENT)
            .text("CIUEXP", 3, cityOf(emp.CIUDAD_EXPIDE))
            .text("DEPEXP", 2, emp.CIUDAD_EXPIDE)
            .text("FCHEXP", 10, birth)
            .text("FECHAAPOR", 10, loc.FECHAAPOR.format("YYYY/MM/DD"))
            .text("PRIAPE", 30, affiliate.surnames.first)
            .text("SEGAPE", 30, affiliate.surnames.second)
            .text("NOMBRE", 20, emp.NOMBRE)
            .text("FCHNAC", 10, birth)
            .text("CIUNAC", 3, cityOf(emp.CIUDAD_NACE))
            .text("DEPNAC", 2, emp.CIUDAD_NACE)
            .text("ESTCIV", 1, maritalStatus(emp), Align::Left)
            .text("SEXO", 1, emp.SEXO, Align::Left)
            .count("NROHIJ", 2, emp.NRO_HIJOS, Align::Left)
            .text("DIRBNF", 40, emp.DIRECCION)
            .text("CIUDIR", 3, cityOf(emp.CIUDAD))
            .text("DEPDIR", 2, emp.CIUDAD)
            .text("TELBNF", 20, emp.TELEFONO)
            .text("CELBNF", 20, emp.CELULAR)
            .text("EMAILB", 30, emp.EMAIL)
            .code("CTABAN", 30, emp.CTA_BCO)
            .text("TIPCTA", 1, emp.TIPO_CTA)
            .text("CODBAN", 2, emp.BANCO)
            .text("CIUBAN", 3, cityOf(emp.CIUDAD))
            .text("DEPBAN", 2, emp.CIUDAD)
            .code("SALMES", salaryWidth, salaryText(affiliate.salary))
            .text("CARGO", 20, affiliate.jobTitle)
            .literal("0")
            .literal("0");
    }

    std::map<std::string, HSL, std::less<>> salaries_;  // in force, by employee
    std::map<std::string, std::string> jobTitles_;
    std::map<std::string, TNM> payrollTypes_;
    std::map<std::string, Amount> factors_;
    std::optional<ReadAhead<OFI, std::string>> titlesAhead_;
    std::optional<ReadAhead<TNM>> typesAhead_;
    // Kept after readCodesOf() because factorOf() asks for them later, all in one request.
    std::vector<std::string> factorCodes_;
    // Empty until the first factor is needed, and for the whole run if the bulk read fails.
    std::optional<std::map<std::string, Amount, std::less<>>> factorsAhead_;
    bool factorsOneByOne_ = false;
};

const Exported skandiaAffiliation{"QVBC0:WINAFILSKANDIA@F", entryOf<SkandiaAffiliation>};

}  // namespace
}  // namespace qvbc::enrolment
