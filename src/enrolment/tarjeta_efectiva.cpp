// Enrolment for Banco de Bogotá's Tarjeta Efectiva: one line of 199 characters for each employee, no header.
#include "enrolment/enrolment_browse.h"
#include "enrolment/names.h"
#include "frame/scope.h"
#include "selection/classification.h"
#include "selection/range_fields.h"

namespace qvbc::enrolment {
namespace {

// Offered in the list and checked again by criterionRange(). Each name but "Clasificado" needs a
// row in criterionColumn(); without one, choosing it would not narrow the list.
std::vector<std::string> criteria() {
    return {"Empleado",         "Area",  "Depto",    "Oficio",    "Ccosto",     "Relacion Sindical",
            "Relacion Laboral", "Grupo", "Subgrupo", "Ubicacion", "Clasificado"};
}

// Without its punctuation, and without the country's prefix when that makes it too long.
std::string phoneNumber(const std::string& phone) {
    // "+57 310 555 0123" has twelve digits, and the last ten give "3105550123".
    return right(digitsOf(phone), 10);
}

// The window's choices reach the list by two routes. Status and branch go through narrowing(),
// while the criterion with its range, or the condition built in the criteria window, goes through
// criterionRange(). line() then turns an employee into his record. The fields write to `loc` and
// to the shared `glo`, and the Filtrar button applies the criterion.
class TarjetaEfectivaEnrolment final : public EnrolmentBrowse {
public:
    explicit TarjetaEfectivaEnrolment(Session& on)
        : EnrolmentBrowse(on, {.identifier = "Qvbc0:TagEMPmatTarEfe",
                               .title = "Empleados A Matricular a Tarjeta Efectiva",
                               .bankParameter = "Efect:Bco",
                               .inLog = "Tarjeta Efectiva Banco Bogota"}),
          range_(on, window, glo.CLASIFICA) {}

private:
    struct {
        bool FILSUC = false;
        Text<20> TPGENERA{"Solo Activos"};
        Text<20> SUCURSAL;
        Text<40> DIRECCION;
    } loc;
    RangeFields range_;
    // A copy, so that later changes to the shared glo.FILTRADO do not alter this list until the
    // button is pressed again.
    std::string classification_;  // what the criteria window gave to this one

    void describeFields() override {
        readParameters();
        // Drops a condition left in the shared variables by another window.
        glo.FILTRADO.clear();

        window.line();
        window.check({"LOC:FILSUC", loc.FILSUC}, "Filtra por Sucursal ?").onAccept([this] { refilter(); });
        window.line("Tipo de Generación :");
        window.dropList({"LOC:TPGENERA", loc.TPGENERA}, choicesOf({"Solo Activos", "Solo Retirado", "Todos"}))
            .tip("Tipo de Generacion");
        // Choosing a bank proposes its branch, which filters the list only while the check box is
        // on.
        bankField([this] { loc.SUCURSAL = buffers.bcu.SUCURSAL; });
        window.entry({"LOC:SUCURSAL", loc.SUCURSAL}, 20).tip("Sucursal :");
        fileField();
    }

    // Beside the surname, the button that narrows the list by the criterion below it.
    void describeFieldsAfterSurname() override {
        window.button("?Button14", "Filtrar", [this] { applyClassification(); });
        field("Direccion :", {"LOC:DIRECCION", loc.DIRECCION}, 40);
        criterionFields();
        window.line();
    }

    // Only three of them matter here; the others are declared with the rest of the card's.
    void readParameters() {
        bank = parameter({"Efect:Bco", "Codigo del Banco para Tarjeta Efectiva "});
        parameter({"Efect:CdgBco", "Codigo del Banco para Tarjeta Efectiva"});
        glo.OUPUT =
            parameter({"Efect:ArchivoMat", "Archivo de Exportacion para Matricula Efectiva", ".\\MarEfect.txt"});
        parameter({"Efect:NITEMP", "Nit"});
        parameter({"Efect:Convenio", "Convenio Efectiva"});
        loc.DIRECCION = parameter({"Efect:Direccion", "Direccion Empresa Efectiva"});
    }

    void criterionFields() {
        window.line("Clasificado por :");
        window.dropList({"GLO:CLASIFICA", glo.CLASIFICA}, choicesOf(criteria()))
            .tip("Clasificación")
            .onAccept([this] {
                // "Clasificado" takes its condition from the criteria window, so the two ends of
                // the range are hidden for it.
                range_.show(!classified());
                range_.fitButtons();
            });
        range_.describe({"Desde :", {"GLO:DESDE", glo.DESDE}, "?Button12", "Desde"},
                        {"Hasta :", {"GLO:HASTA", glo.HASTA}, "?Button13", "Hasta"});
    }

    [[nodiscard]] bool classified() const { return sameCode(glo.CLASIFICA, "Clasificado"); }

    // Clears the shared results first, so that what is read afterwards can only come from this
    // request. The criteria window opens just for "Clasificado"; if it is not accepted, the
    // condition is blank and Scope::condition() adds nothing, which leaves the list without a
    // criterion.
    void applyClassification() {
        glo.QCL.clear();
        glo.ORDEN.clear();
        glo.FILTRADO.clear();
        classification_ = classified() && askClassification(session, Icon::Information) ? glo.FILTRADO : "";
        refilter();
    }

    [[nodiscard]] Sql narrowing() const override {
        Sql sql;
        if (sameCode(loc.TPGENERA, "Solo Activos")) sql.add(" AND  ESTADO = ?", " ");
        if (sameCode(loc.TPGENERA, "Solo Retirado")) sql.add(" AND  ESTADO <> ?", " ");
        if (loc.FILSUC) sql.add(" AND SUCURSAL = ?", loc.SUCURSAL);
        return sql;
    }

    // Another window may have left a criterion that this one does not offer.
    [[nodiscard]] Sql criterionRange() const override {
        const Scope scope{glo.CLASIFICA, glo.DESDE, glo.HASTA, classification_};
        // "Nivel", for example, has a column in criterionColumn() but is not in this window's
        // list, so it must not filter here without the user seeing it.
        const bool offered = std::ranges::any_of(criteria(), [&](const auto& name) { return scope.is(name); });
        return offered ? scope.condition() : Sql();
    }

    // The address typed in the window takes the place of both the home and the work address; when
    // it is blank, each employee's own are used.
    [[nodiscard]] Record line(const EMP& emp, const std::string& documentType) const override {
        const TwoNames names = splitNames(emp.NOMBRE);
        const TwoNames surnames = splitNames(emp.APELLIDO);
        // The widths must add up to the record's length: 1 + 1 + 15 + 4 * 15 + 40 + 10 + 40 + 10 +
        // 8 + 8 + 3 + 1 + 1 + 1 = 199. There are no separators, so a changed width moves every
        // later value.
        return Record("DET1", 199)
            .literal("2")
            .text("TIPID", 1, documentType)
            .digits("IDENT", 15, emp.DOCTO_IDENT)
            .text("PRIMNMB", 15, names.first)
            .text("SEGMNMB", 15, names.second)
            .text("PRIMAPE", 15, surnames.first)
            .text("SEGMAPE", 15, surnames.second)
            .text("DIRECC", 40, orElse(loc.DIRECCION, emp.DIRECCION))
            .digits("TELEFR", 10, phoneNumber(emp.TELEFONO))
            .text("DIRECO", 40, orElse(loc.DIRECCION, emp.DIRECCION_TRABAJO))
            .digits("TELEFO", 10, phoneNumber(emp.TELEFONO_TRABAJO))
            .text("F_NACIMIENTO", 8, emp.F_NACIMIENTO.format("YYYYMMDD"))
            .text("F_ANTIGUEDAD", 8, emp.F_ANTIGUEDAD.format("YYYYMMDD"))
            .text("NACION", 3, "COL")
            .text("ESTCIV", 1, emp.ESTADO_CIVIL)
            .text("SEXO", 1, emp.SEXO)
            .text("NIVELEST", 1, "0");
    }
};

const Exported tarjetaEfectivaEnrolment{"QVBC0:TAGEMPMATTAREFE@F", entryOf<TarjetaEfectivaEnrolment>};

}  // namespace
}  // namespace qvbc::enrolment
