// A list of employees with a mark on each row.
#pragma once

#include <set>

#include "common/platform/session.h"
#include "selection/columns.h"

namespace qvbc {

// Holds every row of the selection, so marks outlast scrolling. A double click or Enter flips a row's mark.
class MarkedList {
public:
    struct Row {
        std::string employee;
        ListRow cells;  // without the mark
    };

    // Adds the list "?BROWSE:1" to the window: the column "Procesar", and then `columns`.
    Control& describe(Window& window, std::vector<ListColumn> columns);
    // Adds the line below it: a progress bar, and the highlighted employee's code, which is returned.
    Control& describeFoot(Window& window, std::string variable, std::size_t width, Glo& glo);
    // Shows these rows, those of the employees in `marked` marked and the others not.
    void load(std::vector<Row> rows, const std::set<std::string>& marked = {});
    // The employees whose rows are marked.
    [[nodiscard]] std::set<std::string> marked() const;

    void unmarkAll();
    void invertMarks();
    // Puts `text` in that column of every row; the mark's column is 0.
    void fillColumn(std::size_t column, const std::string& text);
    // Takes every mark away, and puts in that column of each row what `text` gives for its employee.
    void unmarkAndFill(std::size_t column, const std::function<std::string(const std::string& employee)>& text);
    // Offers each marked row's employee to `take`, from the top. A row loses its mark if he was taken.
    void takeMarked(const std::function<bool(const std::string& employee)>& take);

private:
    [[nodiscard]] Cells cellsOf(std::size_t row) const;
    void showMarks();

    Control* list_ = nullptr;
    std::vector<std::string> employees_;
    std::vector<bool> marks_;
    std::string highlighted_;
};

// The columns near the end of every such list. `Row` is an EMP with more.
template <typename Row>
Columns<Row>& addWithholdingAndClassification(Columns<Row>& columns) {
    return columns.text("Procediemto Retención Fuente", 1, &EMP::PROCEDIMTO)
        .number("Porcentaje Retención Fuente", 6, 2, &EMP::PORC_RFTE)
        .text("Empleado Original", 20, &EMP::IDEMPLEADOOR)
        .text("Oficio", 12, &EMP::OFICIO)
        .text("Grupo", 16, &EMP::GRUPO)
        .text("Subgrupo", 16, &EMP::SUBGRUPO)
        .text("Ubicacion Geografica", 16, &EMP::UBICACION)
        .text("Nivel", 16, &EMP::NIVEL)
        .text("Seccion", 16, &EMP::SECCION)
        .text("Sucursal", 16, &EMP::SUC_CIA);
}

// "Retirado" for an employee with any status at all.
std::string statusText(const EMP& emp);

}  // namespace qvbc
