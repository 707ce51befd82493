// The list of the periods that a several-period run pays (glo.QCN), and the form that adds one.
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"

namespace qvbc {
namespace {

// Works directly on glo.QCN: adding and removing take effect at once, and closing the window
// undoes nothing.
class PeriodList : public Procedure {
public:
    explicit PeriodList(Session& on) : Procedure(on, "Qvbc0:WinSlcNom", "Seleccion de Nominas para Transferencia") {
        // under() covers the last columns added so far, so its place in the chain matters. The
        // first call heads Tipo and Clase, the second Año, Mes and Periodo.
        columns_.text("Tipo", 2, &QCN::TIPO_NOM)
            .text("Clase", 2, &QCN::CLASE_NOM)
            .under("Nómina", 2)
            .text("Año", 4, &QCN::ANO)
            .text("Mes", 2, &QCN::MES)
            .text("Periodo", 2, &QCN::PERIODO)
            .under("Periodo", 3)
            .text("Estado", 3, &QCN::ESTADO)
            .text("Descripción", 50, &QCN::DESCRIPCION)
            .date("Fecha Ini", &QCN::F_INI)
            .date("Fecha FIN", &QCN::F_FIN);
    }

private:
    void open() override {
        window.tab("Procesos");
        list_ = &window.list("?LIST1", columns_.headings());
        window.action("?Button2", "Seleccionar Nóminas", [this] { add(); });
        window.action("?Button4", "Borrar Nómina", [this] { remove(); });
        window.cancelAction("?Close", "Salir");
        showPeriods();
    }

    void add() {
        // The answer is not looked at, because the form closes as Cancelled even after adding a
        // period. The list is simply shown again.
        session.call("QVBC0:SELNOM@F", {});
        showPeriods();
    }

    void remove() {
        const auto row = list_->currentRow();
        // The list's row number serves as the index into glo.QCN, which holds because the list is
        // refilled after each change. The bounds check covers an empty queue.
        if (row && *row < glo.QCN.size()) glo.QCN.erase(glo.QCN.begin() + static_cast<std::ptrdiff_t>(*row));
        showPeriods();
    }

    void showPeriods() { list_->setRows(columns_.rows(glo.QCN)); }

    Columns<QCN> columns_;
    Control* list_ = nullptr;
};

// Its entries are the caller's own payroll and period.
class PeriodForm : public Procedure {
public:
    explicit PeriodForm(Session& on) : Procedure(on, "Qvbc0:SelNom", "Selección de Periodos de Nomina") {}

private:
    void open() override {
        describePayroll();
        describePeriod();
        window.action("?Button5", "Seleccionar", [this] { addPeriod(); }).role(ButtonRole::Default);
        window.cancelAction("?Close", "Cancelar");
        window.focus("?CallLookup");
    }

    void describePayroll() {
        const Variable type{"GLO:TIPO_NOM", glo.TIPO_NOM};
        // One look-up serves both the button and the entry, so a payroll chosen either way has the
        // same effect. A blank type clears the class; otherwise the class comes from the payroll's
        // row and is locked, so that the two cannot be made to disagree.
        const CodeLookup payrolls = codeIn(buffers.nom, buffers.nom.TIPO_NOM, Lookup::SLCNOM, [this] {
            if (isBlank(glo.TIPO_NOM)) return glo.CLASE_NOM.clear();
            glo.CLASE_NOM = buffers.nom.CLASE_NOM;
            window.control("?GLO:CLASE_NOM").enable(false);
        });
        // The form starts on the payroll's "...", which stands after the type and class that it fills.
        window.line("Nómina :");
        codeButton("?CallLookup", type, payrolls).standsLast();
        codeEntry(type, 2, payrolls);
        window.entry({"GLO:CLASE_NOM", glo.CLASE_NOM}, 2).tip("Clase de Nómina");
    }

    void describePeriod() {
        const Variable year{"GLO:ANO", glo.ANO};
        // Works as the payroll's look-up does, for three parts: a year that was looked up brings
        // its month and period and locks both, and a blank year empties them.
        const CodeLookup periods = codeIn(buffers.cpr, buffers.cpr.ANO, Lookup::SLCCPRN, [this] {
            if (isBlank(glo.ANO)) {
                glo.MES = glo.PRD = "";
                return;
            }
            glo.MES = buffers.cpr.MES;
            glo.PRD = buffers.cpr.PERIODO;
            window.control("?GLO:MES").enable(false);
            window.control("?GLO:PRD").enable(false);
        });
        window.line("Periodo :");
        codeEntry(year, 4, periods).tip("Año");
        window.entry({"GLO:MES", glo.MES}, 2).tip("Mes");
        window.entry({"GLO:PRD", glo.PRD}, 2).tip("Periodo");
        codeButton("?CallLookup:2", year, periods);
    }

    void addPeriod() {
        const PayrollKey key = glo.payrollKey();
        // The parts are joined for the test, so this refuses only when type and class are both
        // blank. The next line treats year, month and period in the same way.
        if (isBlank(key.TIPO_NOM + key.CLASE_NOM)) return refuse("No Indico la Nómina", "", "?GLO:TIPO_NOM");
        if (isBlank(key.ANO + key.MES + key.PERIODO)) return refuse("No Indico el Periodo ", "Revise", "?GLO:ANO");
        // Relies on glo.QCN being in order of key, and inserting at `place` keeps it so. With
        // periods 01 and 03 of one month in the list, 02 lands on 03, differs from it and goes in
        // before it; a second 03 lands on its equal and is refused.
        const auto place = std::lower_bound(glo.QCN.begin(), glo.QCN.end(), key, std::less<PayrollKey>());
        if (place != glo.QCN.end() && *place == key) {
            return refuse("Este Periodo ya existe ", "Revise", "?GLO:TIPO_NOM");
        }
        const CPR period = db.get<CPR>(key.TIPO_NOM, key.CLASE_NOM, key.ANO, key.MES, key.PERIODO);
        // `place` is still good here because nothing has changed glo.QCN since the search. The
        // dates come from the period's own row, not from the clerk.
        glo.QCN.insert(place, {key, "0", "", period.F_INICIAL, period.F_FINAL});
        window.close(Response::Cancelled);  // callers go by the list, not by the answer
    }

    // Leaves the form open with the focus on the entry to correct, so what was typed is not lost.
    void refuse(std::string reason, std::string caption, std::string_view control) {
        session.show({std::move(reason), std::move(caption), Icon::Exclamation});
        window.focus(control);
    }
};

const Exported periodList{"QVBC0:WINSLCNOM@F", entryOf<PeriodList>};
// The name by which PeriodList::add() opens the form; the two must stay the same.
const Exported periodForm{"QVBC0:SELNOM@F", entryOf<PeriodForm>};

}  // namespace
}  // namespace qvbc
