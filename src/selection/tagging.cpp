// The browse in which the clerk tags the employees to pay. It lists the payroll's employees or, where payrolls are
// organised by agreement, each employee once for every agreement that he has.
#include "common/platform/read_ahead.h"
#include "frame/exports.h"
#include "frame/procedure.h"
#include "frame/scope.h"
#include "selection/chosen.h"
#include "selection/marked_list.h"
#include "selection/vacations.h"

namespace qvbc {
namespace {

// Being an EMP, a row can be shown through plain members of EMP as well as through functions over
// the whole row. The listing of employees leaves `empv` and `agreementName` empty.
struct Listed : EMP {
    EMPV empv = {};
    std::string agreementName = {};
    VacationStatus vacation = {};
};

// Columns take a member of the row or a function of it. A field of EMPV is a member of neither
// Listed nor EMP, so this wraps it in a function that goes through row.empv.
template <typename Value>
auto ofAgreement(Value EMPV::*field) {
    return [field](const Listed& row) { return row.empv.*field; };
}

// The count given to under() covers exactly the four columns added here; a column more or less
// needs a new count, or the heading spans the wrong ones.
void addPaymentForm(Columns<Listed>& columns) {
    columns.text("Forma pago", 1, &EMP::FORMAPAGO)
        .text("Banco", 2, &EMP::BANCO)
        .text("Sucursal", 2, &EMP::SUCURSAL)
        .text("Cuenta Banco", 20, &EMP::CTA_BCO)
        .under("Forma de pago", 4);
}

void addVacationAndClassification(Columns<Listed>& columns) {
    // These three columns read row.vacation, which load() fills just before it asks for the cells.
    columns.text("Estado", 15, [](const Listed& row) { return row.vacation.text; })
        .date("Salida", [](const Listed& row) { return row.vacation.leave; })
        .date("Regreso", [](const Listed& row) { return row.vacation.back; })
        .under("Vacaciones", 3);
    addWithholdingAndClassification(columns);
}

class TaggingBrowse : public Procedure {
protected:
    struct Source {
        std::string identifier;
        std::string table;
        std::string foreignCriterion;  // the one that only the other source knows
        std::string refusal;           // of "Todos"
        std::string tab;
        std::string locator;  // the variable; the rows are in its order
        std::size_t locatorWidth;
        std::size_t codeWidth;
    };
    using Visit = std::function<void(Listed& row, const std::string& employee, const std::string& locatorKey)>;

    // The base is initialised first and copies what it needs from `source`; only then is `source`
    // moved into the member.
    TaggingBrowse(Session& on, Source source)
        : Procedure(on, source.identifier, "Empleados a Transferir "), source_(std::move(source)) {
        helpKeyword = "Liq240R";
    }

    [[nodiscard]] virtual Columns<Listed> columns() const = 0;
    // The rows that meet `condition`, in the list's order.
    virtual void eachRow(const Sql& condition, const Visit& visit) = 0;
    // The entries that "Todos" adds; `rows` selects them from the source's table.
    virtual std::vector<QBCE> entriesOf(Sql rows) = 0;

private:
    void open() override {
        // Emptied at the start so that whatever closed() finds there was chosen during this visit.
        glo.QBCE.clear();
        const Columns<Listed> shown = columns();
        describeHeader();
        describeList(shown);
        describeActions();
        // If the database refuses the selection's condition, the list is loaded again for the
        // payroll alone. A refusal of that second statement is not caught here.
        try {
            load(shown, inSelection());
        } catch (const SqlError&) {
            session.halt(inPayroll().text());
            load(shown, inPayroll());
        }
    }

    // Entries in glo.QBCE count as a completed choice however the window is left: an employee
    // processed from the marks stays chosen even if the user then presses "Salir".
    Response closed(Response response) override { return glo.QBCE.empty() ? response : Response::Completed; }

    void describeHeader() {
        window.setStatus("Consulta de Empleados por Nómina");
        window.line("Nómina :");
        window.display({"GLO:TIPO_NOM", glo.TIPO_NOM}, 2);
        window.display({"GLO:CLASE_NOM", glo.CLASE_NOM}, 2);
        window.line("Período :");
        window.display({"GLO:ANO", glo.ANO}, 4);
        window.display({"GLO:MES", glo.MES}, 2);
        window.display({"GLO:PRD", glo.PRD}, 2);
        window.display({"GLO:F_INICIAL", glo.F_INICIAL});
        window.display({"GLO:F_FINAL", glo.F_FINAL});
        window.display({"GLO:F_I", glo.F_I});
        window.display({"GLO:F_F", glo.F_F});
    }

    void describeList(const Columns<Listed>& shown) {
        window.tab(source_.tab);
        // The text is sought in locatorKeys_, not in the cells shown, so the keys must stand in
        // the same order as the rows of the list.
        field("Buscar :", {source_.locator, sought_}, source_.locatorWidth).onAccept([this] {
            locate(window.control("?BROWSE:1"), locatorKeys_, sought_);
        });
        list_.describe(window, shown.headings());
        list_.describeFoot(window, source_.table + ":EMPLEADO", source_.codeWidth, glo);
    }

    void describeActions() {
        window.action("?Button6", "Todos", [this] { chooseAll(); });
        window.action("?Button7", "DesMarcar", [this] { list_.unmarkAll(); }).icon("MARK4.ICO");
        window.action("?Button8", "Invertir Marcas", [this] { list_.invertMarks(); }).icon("MARK.ico");
        window.action("?Procesar", "Procesar Marcados", [this] { chooseMarked(); });
        window.cancelAction("?Close", "Salir").icon("Exits.ico");
        helpAction();
    }

    // The leading space is needed: callers append this directly after "WHERE".
    [[nodiscard]] Sql inPayroll() const {
        return Sql(" TIPO_NOM = ? AND  CLASE_NOM = ?", glo.TIPO_NOM, glo.CLASE_NOM);
    }

    [[nodiscard]] Sql inSelection() const {
        const Scope scope{glo.CLASIFICA, glo.DESDE, glo.HASTA, glo.FILTRADO};
        // The ledger knows more criteria than the selection window offers. They leave the whole payroll.
        const std::vector<std::string> unknown{source_.foreignCriterion, "Nivel", "Sucursal", "Seccion",
                                               "Division"};
        // The foreign criterion differs by window: "Convenio" when listing EMP, "Clasificado" when
        // listing EMPV. With "Nivel", for example, DESDE and HASTA are ignored and only the type
        // and class of the payroll remain.
        if (std::ranges::any_of(unknown, [&](const std::string& name) { return scope.is(name); })) {
            return inPayroll();
        }
        // Nothing is put between the two parts, so scope.condition() has to bring its own AND.
        return inPayroll().add(scope.condition());
    }

    void load(const Columns<Listed>& shown, const Sql& condition) {
        // The vacations are read for the whole payroll, not for `condition`. As either condition
        // that open() passes starts from the payroll, every listed row falls within them.
        const Vacations vacations(
            session, Sql("SELECT EMPLEADO FROM ").addVerbatim(source_.table).add(" WHERE").add(inPayroll()));
        // The rows are gathered here and handed to the list only once all are read, so a refusal
        // halfway leaves the list untouched. The keys are cleared at each load, which lets open()
        // try again without leftovers from the first attempt.
        std::vector<MarkedList::Row> rows;
        locatorKeys_.clear();
        eachRow(condition, [&](Listed& row, const std::string& employee, const std::string& locatorKey) {
            // The vacation has to be set before cells() is called, because the columns read it. It
            // is set for each row, since a caller may pass the same Listed again and again.
            row.vacation = vacations.of(row);
            rows.push_back({employee, shown.cells(row)});
            // One key is added for each row, which keeps the two lists at the same index.
            locatorKeys_.push_back(locatorKey);
        });
        list_.load(std::move(rows));
    }

    // The marks are ignored: the employees are read again from the database with the selection's
    // condition. The message for a refusal travels with the statement, so it is attached before
    // entriesOf() runs it.
    void chooseAll() {
        Sql rows(" SELECT * FROM ");
        rows.addVerbatim(source_.table).add("  WHERE ").add(inSelection()).onRefusal({source_.refusal});
        addChosen(glo, entriesOf(std::move(rows)));
        window.close(Response::Completed);
    }

    // Unlike chooseAll(), this does not call window.close() itself.
    void chooseMarked() { addChosen(glo, takeMarkedEmployees(session, list_)); }

    Source source_;
    MarkedList list_;
    std::vector<std::string> locatorKeys_;
    std::string sought_;
};

// Lists each employee of the payroll once, by surname. The locator, the order of the rows and the
// key passed to the visitor are all APELLIDO and must stay so together.
class TagEmployees : public TaggingBrowse {
public:
    explicit TagEmployees(Session& on)
        : TaggingBrowse(on, {.identifier = "Rxbc0:TagEMPbco",
                             .table = "EMP",
                             .foreignCriterion = "Convenio",
                             .refusal = "{error} - EMP - {reason}",
                             .tab = "Por &Apellido",
                             .locator = "EMP:APELLIDO",
                             .locatorWidth = 25,
                             .codeWidth = 12}) {}

private:
    [[nodiscard]] Columns<Listed> columns() const override {
        Columns<Listed> shown;
        shown.text("Empleado", 20, &EMP::EMPLEADO)
            .text("Apellidos y Nombre", 40, fullName)
            .text("Banco", 2, &EMP::BANCO)
            .text("Centro de Costo", 20, &EMP::CCOSTO)
            .text("Proyecto", 20, &EMP::PROYECTO)
            .text("Departamento", 20, &EMP::DPTO)
            .text("Area", 20, &EMP::AREA)
            .date("Antigüedad", &EMP::F_ANTIGUEDAD);
        addPaymentForm(shown);
        // The heading covers only the last two columns, the state in words and its code; the
        // first-settlement mark stands outside it.
        shown.text("Primera Liquidación", 1, &EMP::IND_P_LIQ)
            .text("Estado", 8, statusText)
            .text("Estado", 1, &EMP::ESTADO)
            .under("Estado Emp", 2);
        addVacationAndClassification(shown);
        return shown.text("Clase de Empleado", 20, &EMP::CLASE_EMP);
    }

    void eachRow(const Sql& condition, const Visit& visit) override {
        // One row serves for the whole reading. Only its EMP part is assigned, through the base
        // reference, and the agreement fields stay empty because no column of this window reads
        // them.
        Listed row;
        db.each<EMP>(Sql("SELECT * FROM EMP WHERE").add(condition).add(" ORDER BY APELLIDO, EMPLEADO"),
                     [&](const EMP& emp) {
                         static_cast<EMP&>(row) = emp;
                         visit(row, emp.EMPLEADO, emp.APELLIDO);
                     });
    }

    // The statement already yields rows of EMP, so no further reading of employees is needed, as
    // it is for agreements.
    std::vector<QBCE> entriesOf(Sql rows) override { return chosenEntries(db, std::move(rows)); }
};

// Lists rows of EMPV, so an employee "5001" with two agreements appears twice, both times under
// the code "5001". Rows, locator and keys all go by EMPLEADO.
class TagAgreements : public TaggingBrowse {
public:
    explicit TagAgreements(Session& on)
        : TaggingBrowse(on, {.identifier = "Rxbc0:TagEMPbcoCNV",
                             .table = "EMPV",
                             .foreignCriterion = "Clasificado",
                             .refusal = "{error} - EMPV - {reason}",
                             .tab = "Por &Empleado",
                             .locator = "EMPV:EMPLEADO",
                             .locatorWidth = 20,
                             .codeWidth = 20}) {}

private:
    [[nodiscard]] Columns<Listed> columns() const override {
        Columns<Listed> shown;
        // Cost centre, department, area, class and dates come from the agreement, as they may
        // differ between two agreements of one employee. Name, bank and payment form come from the
        // employee himself and repeat on each of his rows.
        shown.text("Empleado", 20, ofAgreement(&EMPV::EMPLEADO))
            .text("Apellidos y Nombre", 40, fullName)
            .text("Banco", 2, &EMP::BANCO)
            .text("Centro de Costo", 20, ofAgreement(&EMPV::CCOSTO))
            .text("Departamento", 20, ofAgreement(&EMPV::DPTO))
            .text("Area", 20, ofAgreement(&EMPV::AREA))
            .date("Fecha Antigüedad", ofAgreement(&EMPV::F_ANTIGUEDAD))
            .date("Fecha de Retiro", ofAgreement(&EMPV::F_RETIRO));
        addPaymentForm(shown);
        shown.text("Convenio", 12, ofAgreement(&EMPV::CONVENIO))
            .under("Convenio", 1)
            .text("Descripción", 30, &Listed::agreementName)
            .text("Convenio", 1, ofAgreement(&EMPV::ESTADO))
            .text("Empleado", 1, &EMP::ESTADO)
            .under("Estado", 2);
        addVacationAndClassification(shown);
        return shown.text("Clase de Empleado", 20, ofAgreement(&EMPV::CLASE_EMP));
    }

    void eachRow(const Sql& condition, const Visit& visit) override {
        // The agreements' names are read once into a map rather than once for each row. A code
        // that CNV does not have gets an empty name through the map's operator[].
        std::map<std::string, std::string> names;
        db.each<CNV>(Sql("SELECT * FROM CNV"), [&](const CNV& cnv) { names[cnv.CONVENIO] = cnv.DESCRIPCION; });
        // The condition is passed here without the ORDER BY of the main reading, because
        // employeesOf() places it in a subquery, where some engines refuse one.
        ReadAhead<EMP> employees(db, employeesOf(Sql(" SELECT * FROM EMPV WHERE").add(condition)),
                                 [](const EMP& emp) { return emp.EMPLEADO; });
        db.each<EMPV>(
            Sql("SELECT * FROM EMPV WHERE").add(condition).add(" ORDER BY EMPLEADO, CONVENIO"),
            [&](const EMPV& empv) {
                // An agreement whose employee is not in EMP is still listed, with the employee's
                // own fields blank.
                Listed row{
                    employees.find(empv.EMPLEADO, [&] { return db.find<EMP>(empv.EMPLEADO); }).value_or(EMP{}),
                    empv, names[empv.CONVENIO]};
                visit(row, empv.EMPLEADO, empv.EMPLEADO);
            });
    }

    // Yields one entry for each agreement row, so an employee with two agreements is returned
    // twice. Where eachRow() lists a row whose employee is missing from EMP, this leaves it out,
    // since there is no employee to make the entry from.
    std::vector<QBCE> entriesOf(Sql rows) override {
        ReadAhead<EMP, QBCE> employees(
            db, employeesOf(rows), [](const EMP& emp) { return emp.EMPLEADO; }, chosenEntry);
        std::vector<QBCE> entries;
        db.each<EMPV>(rows.readingOnly("EMPLEADO"), [&](const EMPV& empv) {
            const auto entry = employees.find(empv.EMPLEADO, [&] { return db.find<EMP>(empv.EMPLEADO); });
            if (entry) entries.push_back(*entry);
        });
        return entries;
    }

    // Everybody who has one of the agreements that `agreements` answers, read at once.
    static Sql employeesOf(const Sql& agreements) {
        // IN brings each employee once however many agreements he has. The inner statement must
        // answer a column named EMPLEADO, and the alias AGREED is there because some engines
        // demand a name for a subquery in FROM.
        return Sql("SELECT * FROM EMP WHERE EMP.EMPLEADO IN (SELECT AGREED.EMPLEADO FROM (")
            .add(agreements)
            .add(") AGREED)");
    }
};

const Exported tagEmployees{"RXBC0:TAGEMPBCO@F", entryOf<TagEmployees>};
const Exported tagAgreements{"RXBC0:TAGEMPBCOCNV@F", entryOf<TagAgreements>};

}  // namespace
}  // namespace qvbc
