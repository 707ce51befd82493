// Final settlements: the window that says which ones to pay and starts a bank's generator, and their browse.
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"

namespace qvbc {
namespace {

// Every criterion is kept in glo rather than in the window, which is how the payment form and
// dates reach SettlementBrowse::filter(). The class itself holds only the bank buttons, so that
// showBanks() can show or hide them together.
class SettlementLauncher : public Procedure {
public:
    explicit SettlementLauncher(Session& on) : Procedure(on, "Qvbc0:QVLDGenTransf", "Transferencias Bancarias") {}

private:
    void open() override {
        // Clearing the payment form makes showBanks() hide the banks until a form is given. "R"
        // selects the withdrawal date in filter(), and both dates begin as today; the employee
        // codes are left as they were.
        glo.FORMAPAGO = "";
        glo.FCH = "R";
        glo.F_D = glo.F_H = session.today();
        glo.TIPOPLT = "Documento";

        window.tab("General");
        describePaymentForm();
        describeDates();
        window.group("Para el Personal ", [this] { describeEmployees(); });
        bankButton("?Button3", "ACH", "QVBC0:QVLDACHS@F");
        bankButton("?Button9", "Banco Bogota", "QVBC0:QVLDFIDUCIARIA@F");
        bankButton("?Button10", "Banco de Occidente", "QVBC0:QVLDBCOOCCIDENTE@F");
        bankButton("?Button11", "Banco Agrario", "QVBC0:QVLDAGRARIOGENTIEXT@F");
        window.cancelAction("?Close", "Salir");

        // Each control that can change a needed value, entry or button, calls showBanks() again.
        // The loop must follow the descriptions above, which create the controls that it looks for
        // by name.
        for (const char* criterion : {"?GLO:FORMAPAGO", "?CallLookup", "?GLO:F_D", "?Button6", "?GLO:F_H",
                                      "?Button7", "?GLO:E_D", "?CallLookup:3", "?GLO:E_H", "?CallLookup:4"}) {
            window.control(criterion).onAccept([this] { showBanks(); });
        }
        showBanks();
    }

    void describePaymentForm() {
        const Variable form{"GLO:FORMAPAGO", glo.FORMAPAGO};
        const CodeLookup forms = codeIn(buffers.fpf, buffers.fpf.FORMAPAGO, Lookup::BRWFPF_D);
        window.line("Forma de pago :");
        codeEntry(form, 20, forms);
        codeButton("?CallLookup", form, forms);
    }

    void describeDates() {
        window.line("Por Fecha :");
        window.dropList({"GLO:FCH", glo.FCH}, {{"Retiro", "R"}, {"Liquidacion", "L"}, {"Contable", "C"}})
            .tip("Por Fecha :");
        dateField(" del :", {"GLO:F_D", glo.F_D}, "?Button6");
        dateField("Al :", {"GLO:F_H", glo.F_H}, "?Button7");
    }

    void describeEmployees() {
        employeeField("Del :", {"GLO:E_D", glo.E_D}, "?CallLookup:3", [this] {
            // A single employee can be given by filling the first code alone: "1001" and a blank
            // become "1001" and "1001". A second code that is already filled is left alone.
            if (isBlank(glo.E_H)) glo.E_H = glo.E_D;
        });
        employeeField("Al :", {"GLO:E_H", glo.E_H}, "?CallLookup:4", [] {}).tip("Hasta");
    }

    Control& employeeField(std::string prompt, const Variable& code, std::string button, const Handler& then) {
        Control& entry = field(std::move(prompt), code, 12).onAccept([this, code] {
            // The test asks only whether the employee has a settlement, without regard to the
            // payment form or the dates, whereas the browse that opens on a failure lists only
            // those that meet them.
            if (code.blank() || db.exists(Sql("SELECT 1 FROM LQE WHERE EMPLEADO = ?", code.get()))) return;
            if (!pickEmployee(code)) window.reject();
        });
        window.lookupButton(std::move(button), [this, code, then] {
            if (pickEmployee(code)) then();
        });
        return entry.onAccept(then);
    }

    bool pickEmployee(const Variable& code) {
        // The typed code goes into the LQE buffer for SettlementBrowse::open() to start at, and
        // select() puts the chosen row in the same buffer. The variable is set only if the browse
        // completes.
        buffers.lqe.EMPLEADO = code.get();
        return lookUp("QVBC0:RXLDSLCLQE@F") && code.set(buffers.lqe.EMPLEADO);
    }

    void bankButton(std::string name, std::string text, const char* generator) {
        banks_.push_back(
            &window.action(std::move(name), std::move(text), [this, generator] { session.call(generator, {}); }));
    }

    void showBanks() {
        // Any one of the five left blank hides all the banks; the order of the two dates or of the
        // two codes is not examined.
        const bool complete = !isBlank(glo.FORMAPAGO) && !glo.F_D.empty() && !glo.F_H.empty() &&
                              !isBlank(glo.E_D) && !isBlank(glo.E_H);
        for (Control* bank : banks_) bank->show(complete);
    }

    std::vector<Control*> banks_;
};

// The settlements of the launcher's payment form and dates. The chosen one is left in the LQE buffer.
class SettlementBrowse : public Procedure {
public:
    explicit SettlementBrowse(Session& on)
        : Procedure(on, "Qvbc0:rxldSlcLQE", "Consulta de Liquidaciones Definitivas por Empleado") {}

private:
    // The settlements are read before the list is built from them. The code sought comes from the
    // LQE buffer, so the browse opens at the employee whom the launcher was asked about.
    void open() override {
        readSettlements();
        sought_ = buffers.lqe.EMPLEADO;
        const Columns<LQE> shown = columns();
        // The handler uses list_, which is still null here. It is set further down, so the direct
        // call of seek() has to stay at the end, after the list exists.
        const auto seek = [this] { locate(*list_, settlements_, sought_, &LQE::EMPLEADO); };

        window.tab("Por Empleado");
        field("Empleado:", {"LQE:EMPLEADO", sought_}, 12).tip("Código del Empleado").onAccept(seek);
        list_ = &window.list("?BROWSE:1", shown.headings()).setRows(shown.rows(settlements_));
        list_->onAccept([this] {
            // Accepting a row does the same as the button, but only while the button can be used.
            // It is shown only for a Select request, so a browse opened just to view does not
            // choose by way of the list.
            if (window.control("?Select:2").usable()) select();
        });
        window.action("?Select:2", "&Seleccionar", [this] { select(); }).show(request() == Request::Select);
        window.cancelAction("?Close", "Salir");
        helpAction();
        seek();
    }

    Columns<LQE> columns() {
        // Each under() puts a heading over the columns just before it, here the three dates, so a
        // date added or moved needs the count changed too. The name is not part of the settlement
        // and is read from EMP by the row's employee code.
        return Columns<LQE>()
            .text("Empleado", 12, &LQE::EMPLEADO)
            .text("Apellidos         Nombre", 35,
                  [this](const LQE& lqe) { return fullName(db.get<EMP>(lqe.EMPLEADO)); })
            .date("Retiro", &LQE::F_RETIRO)
            .date("Liquidación", &LQE::F_LIQ)
            .date("Ingreso", &LQE::F_INGRESO)
            .under("Fechas de", 3)
            .number("Tiempo de Servicio", 7, 0, &LQE::TIEMP_SERV)
            .text("Forma de Pago", 20, &LQE::FORMAPAGO)
            .number("Dias de Ausencia", 7, 0, &LQE::TIEMP_DSCTO)
            .number("Salario Básico Mensual", 10, 0, &LQE::SAL_BAS_MES)
            .number("Valor Cesantías Consolidadas", 11, 0, &LQE::CES_CON)
            .number("Valor Cesantías Parciales", 11, 0, &LQE::VLR_CES_PAR)
            .date("Fecha Ctable", &LQE::FECHACTABLE)
            .text("Compañía", 2, &LQE::COMPANIA)
            .text("Consecutivo", 40, &LQE::CNSFINANCIERO)
            .text("Destino financiero", 20, &LQE::DESTINOFINANCIERO)
            .text("Documento", 20, &LQE::DOCUMENTO)
            .text("Año Contable", 4, &LQE::ANO)
            .text("Mes Contable", 2, &LQE::MES);
    }

    void readSettlements() {
        // SELFSV names the table before O_VERSELFSV() runs, and filter() is called only
        // afterwards, because it reads glo.FILTRO_SELF. The order by CNS keeps an employee's
        // several settlements in a steady sequence.
        pwf.SELFSV = "LQE";
        suite.liquidation().O_VERSELFSV();
        Sql statement("SELECT * FROM LQE WHERE ");
        statement.addVerbatim(filter()).add(" ORDER BY EMPLEADO, CNS");
        try {
            settlements_ = db.all<LQE>(statement);
        } catch (const SqlError&) {
            // An empty list: dropping the filter would show the user what he may not see.
            settlements_.clear();
        }
    }

    [[nodiscard]] std::string filter() const {
        // "L" compares F_LIQ and "C" compares FECHACTABLE; anything else, the initial "R"
        // included, compares F_RETIRO. Both ends of the range are included, so equal dates list
        // that one day. The employee codes of the launcher play no part. The parentheses around
        // glo.FILTRO_SELF keep an OR within it from undoing the conditions before it.
        const char* date = sameCode(glo.FCH, "L") ? "F_LIQ" : sameCode(glo.FCH, "C") ? "FECHACTABLE" : "F_RETIRO";
        return cat(date, " >= ", FNSQLFMT(glo.F_D.picture(glo.FORMATFECHA)), " AND ", date,
                   " <= ", FNSQLFMT(glo.F_H.picture(glo.FORMATFECHA)), " AND FORMAPAGO = ", FNSQLFMT(glo.FORMAPAGO),
                   isBlank(glo.FILTRO_SELF) ? "" : cat(" AND (", glo.FILTRO_SELF, ")"));
    }

    // With no current row nothing happens and the window stays open. The row's number is used as
    // an index into settlements_, so the list must show them in the order in which they were read.
    // The buffer is filled before the window closes, because pickEmployee() reads it next.
    void select() {
        const auto row = list_->currentRow();
        if (!row) return;
        buffers.lqe = settlements_[*row];
        window.close(Response::Completed);
    }

    std::vector<LQE> settlements_;
    Control* list_ = nullptr;
    std::string sought_;
};

const Exported launcher{"QVBC0:QVLDGENTRANSF@F", entryOf<SettlementLauncher>};
// pickEmployee() opens the browse by this very name, so the two must change together.
const Exported browse{"QVBC0:RXLDSLCLQE@F", entryOf<SettlementBrowse>};

}  // namespace
}  // namespace qvbc
