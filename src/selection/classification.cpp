// The window that lists the classification criteria, and the form in which one is given its priority and range.
#include "selection/classification.h"

#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"
#include "selection/range_fields.h"

namespace qvbc {

// The commas of CAMPO become the joining operator, so several columns are compared as one string.
// With CAMPO "A,B", the operator "||" and the range 01 to 05, the result is "A||B >= '01' AND A||B
// <= '05'".
std::string rangeCondition(const QCL& criterion, std::string_view concatenation) {
    const std::string column = replaceAll(clip(criterion.CAMPO), ",", concatenation);
    return cat(column, " >= ", FNSQLFMT(criterion.DESDE), " AND ", column, " <= ", FNSQLFMT(criterion.HASTA));
}

bool askClassification(Session& session, Icon icon) {
    // Any answer but Completed counts as giving up. The criteria are then thrown away, so the next
    // opening of the window finds the queue empty and has it filled anew.
    if (Response{session.call("QVBC0:WINCLAEMP@F", {})} != Response::Completed) {
        session.glo().QCL.clear();
        session.show({"Proceso de Seleccion Cancelado", " proceso no Continuado ", icon});
        return false;
    }
    // Blank when no criterion was given a priority above zero. That is no failure: the clerk is
    // told, and the answer is still true.
    if (isBlank(session.glo().FILTRADO)) {
        session.show({"No Indico Clasificacion ", " Proceso con su Seleccion ", icon});
    }
    return true;
}

namespace {

// Edits the criterion that its argument names.
class CriterionForm : public Procedure {
public:
    CriterionForm(Session& on, const Call& call)
        : Procedure(on, "Qvbc0:FrmQclEmp", "Asignar Clasificacion por Empleado"),
          range_(on, window, qcl_.CLASIFICA, Lookup::SLCEMP) {
        qcl_.CLASIFICA = call.argument(0);
    }

private:
    void open() override {
        // The form edits a copy, so cancelling leaves the queue's row as it was.
        if (const auto row = inQueue(); row != glo.QCL.end()) qcl_ = *row;
        window.line("Clasificacion :");
        window.display({"QCL:CLASIFICA", qcl_.CLASIFICA}, 20);
        field("Prioridad", {"QCL:CNS", qcl_.CNS}, 3).secured(false);
        window.line();
        window.display({"QCL:CAMPO", qcl_.CAMPO}, 40);
        range_.describe({"Desde", {"QCL:DESDE", qcl_.DESDE}, "?Button3"},
                        {"Hasta", {"QCL:HASTA", qcl_.HASTA}, "?Button4"});
        window.action("?Button2", "Aceptar", [this] { confirm(); }).icon("Aceptar.ICO").role(ButtonRole::Default);
        window.cancelAction("?Cancel", "Cancelar").icon("cancelar.ico");

        range_.fitButtons();
        if (hasCodeTable(qcl_.CLASIFICA)) qcl_.POR_CIA = buffers.dtr.POR_CIA != 0;
    }

    void confirm() {
        // The sort below goes by ORDEN_CNS, so a newly typed priority moves the row only once it
        // is confirmed.
        qcl_.ORDEN_CNS = qcl_.CNS;
        qcl_.CRITERIO = qcl_.CLASIFICA;
        // A blank upper end becomes twenty nines, so a range given as "from 0500" still yields a
        // condition with both ends.
        if (isBlank(qcl_.HASTA)) qcl_.HASTA = std::string(20, '9');
        // Replaces the row of that name. A name that is not in the queue is not added.
        if (const auto row = inQueue(); row != glo.QCL.end()) *row = qcl_;
        // Criteria of equal priority keep the order they had.
        std::ranges::stable_sort(glo.QCL, {}, &QCL::ORDEN_CNS);
        window.close(Response::Completed);
    }

    std::vector<QCL>::iterator inQueue() { return std::ranges::find(glo.QCL, qcl_.CLASIFICA, &QCL::CLASIFICA); }

    // Must stay declared before range_, whose constructor is handed a member of it: members are
    // built in order of declaration.
    QCL qcl_;
    RangeFields range_;
};

class CriteriaWindow : public Procedure {
public:
    explicit CriteriaWindow(Session& on) : Procedure(on, "Qvbc0:WinClaEmp", "Seleccion de Campos  ") {
        columns_.text("Prioridad", 3, [](const QCL& criterion) { return cat(criterion.CNS); })
            .text("Prompt :", 40, &QCL::ETIQUETA)
            .text("Desde", 20, &QCL::DESDE)
            .text("Hasta", 20, &QCL::HASTA)
            .text("", 40, &QCL::CAMPO);
    }

private:
    void open() override {
        // Criteria from an earlier opening are kept, with their priorities and ranges.
        if (glo.QCL.empty()) suite.liquidation().O_CREARQCL("EMP");
        window.tab("Indicar Forma de Clasificacion");
        list_ = &window.list("?LIST1", columns_.headings()).setRows(columns_.rows(glo.QCL));
        list_->onAccept([this] {
            if (window.control("?Button2").usable()) edit();
        });
        window.action("?Button2", "Indicar Clasificacion", [this] { edit(); });
        window.action("?Button3", "Continuar con Informe", [this] { buildFilter(); });
        window.cancelAction("?Cancel", "Cancelar").icon("cancelar.ico");
    }

    void edit() {
        const auto row = list_->currentRow();
        if (!row || *row >= glo.QCL.size()) return;
        // Copied, because the form sorts the queue and this index may hold another criterion
        // afterwards. The name then finds the row again, so that the highlight follows it.
        const std::string name = glo.QCL[*row].CLASIFICA;
        session.call("QVBC0:FRMQCLEMP@F", {{name}});
        const auto moved = std::ranges::find(glo.QCL, name, &QCL::CLASIFICA);
        list_->setRows(columns_.rows(glo.QCL)).select(static_cast<std::size_t>(moved - glo.QCL.begin()));
    }

    // Turns the criteria in use into a condition and a sort order. With AREA at priority 1 from 01
    // to 05, and GRUPO at priority 0, FILTRADO becomes "AREA >= '01' AND AREA <= '05'" and ORDEN
    // becomes "AREA,EMP.APELLIDO".
    void buildFilter() {
        suite.liquidation().ODRIVERPEGAR();
        std::vector<std::string> ranges;
        std::vector<std::string> order;
        for (const QCL& criterion : glo.QCL) {
            if (criterion.CNS <= 0) continue;
            ranges.push_back(rangeCondition(criterion, glo.DRIVERPEGAR));
            // Here the commas of CAMPO stay, since a sort order takes its columns as a list.
            order.push_back(clip(criterion.CAMPO));
        }
        // Added whatever was chosen, so ORDEN is not empty even when FILTRADO is.
        order.emplace_back("EMP.APELLIDO");
        glo.FILTRO_CLASIF = glo.FILTRADO = join(ranges, " AND ");
        glo.ORDEN = join(order, ",");
        window.close(Response::Completed);
    }

    Columns<QCL> columns_;
    Control* list_ = nullptr;
};

const Exported criterionForm{"QVBC0:FRMQCLEMP@F", entryOf<CriterionForm>};
const Exported criteriaWindow{"QVBC0:WINCLAEMP@F", entryOf<CriteriaWindow>};

}  // namespace
}  // namespace qvbc
