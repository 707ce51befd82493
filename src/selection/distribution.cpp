// The nets of the period in hand, and how one employee's net splits over his bank accounts.
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/columns.h"

namespace qvbc {
namespace {

// The nets are read once, when the window opens. A split is not kept: it is worked out afresh
// whenever a net is highlighted, found by a search or has had its accounts edited.
class Distribution : public Procedure {
public:
    explicit Distribution(Session& on) : Procedure(on, "Qvbc0:SlcEMPT", "Distribucion de Cuentas por Empleado") {
        netColumns_.text("Empleado", 20, &EMP_NETO::EMPLEADO)
            .text("Apellidos Nombre", nameWidth, &EMP_NETO::NOMBRE_EMP)
            .number("Neto", 15, 2, &EMP_NETO::NETO)
            .number("Distribuido", 3, 0, [](const EMP_NETO&) { return 0; });
        // The name column looks its bank up in the database for each share shown, so filling this
        // list costs a query per row.
        shareColumns_.text("Banco", 21, &QEMPT::BANCO)
            .text("Nombre", 20, [this](const QEMPT& share) { return bankName(share.BANCO); })
            .text("Sucursal", 2, &QEMPT::SUCURSAL)
            .text("Cuenta", 15, &QEMPT::CTA_BCO)
            .number("Valor", 19, 2, &QEMPT::NETO);
    }

private:
    // Shared by the column, the search field and the search itself, which have to agree on how
    // much of a name counts.
    static constexpr std::size_t nameWidth = 35;

    void open() override {
        // All five parts of the payroll key are needed by the query. If one is blank the window
        // closes before either list is made.
        if (isBlank(glo.TIPO_NOM) || isBlank(glo.CLASE_NOM) || isBlank(glo.ANO) || isBlank(glo.MES) ||
            isBlank(glo.PRD)) {
            session.show({"Debe Indicar campos de La ventana", "Atencion", Icon::Stop});
            return window.close(Response::Cancelled);
        }
        readNets();
        describe();
    }

    void readNets() {
        // The order by name is also the order in which a search meets the rows.
        Sql nets(
            "SELECT EMPLEADO,NOMBRE_EMP,NETO FROM EMP_NETO  WHERE  TIPO = ? AND  CLASE = ? AND  ANO = ?"
            " AND  MES = ? AND  PERIODO = ? ORDER BY NOMBRE_EMP",
            glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD);
        try {
            nets_ = db.all<EMP_NETO>(nets.onRefusal({"{reason} {sql}", true}));
        } catch (const SqlError& refusal) {
            // nets_ is assigned only when the whole read succeeds, so after a refusal it is still
            // empty.
            session.setClipboard(refusal.forClipboard());
            session.halt(refusal);
        }
    }

    void describe() {
        window.tab("Empleados");
        field("Apellidos  :", {"LOC:FIND", sought_}, nameWidth).onAccept([this] { search(); });
        window.button("?Button3", "Buscar", [this] { search(); }).tip("Buscar Empleado").icon("buscar.ico");
        netList_ = &window.list("?LIST1", netColumns_.headings()).setRows(netColumns_.rows(nets_));
        netList_->onHighlight([this] { showSplit(); });

        // Below the nets rather than behind them, so that the split follows the highlight in plain view.
        window.foot();
        window.action("?Button2", "Distribucion Cuentas", [this] { editAccounts(); });
        window.group("Distribucion", [this] {
            shareList_ = &window.list("?LIST2", shareColumns_.headings());
            window.line("Total a Transferir :");
            window.display({"LOC:SUMA_EMPT", total_}, 19).shownAs([this] { return total_.grouped(2); });
        });
        window.cancelAction("?Cancel", "Salir");
        window.focus("?LOC:FIND");
    }

    // The highlighted net, with its employee's row in the buffer; null when either is missing.
    const EMP_NETO* readHighlighted() {
        const auto row = netList_->currentRow();
        if (!row) return nullptr;
        // The code goes into the buffer as the key by which fetch reads the rest of the employee.
        // The pointer handed back points into nets_, and stays good because nets_ is not changed
        // after opening.
        buffers.emp.EMPLEADO = nets_[*row].EMPLEADO;
        return db.fetch(buffers.emp) ? &nets_[*row] : nullptr;
    }

    void showSplit() {
        // Cleared before anything can return early. Otherwise an employee who cannot be read would
        // appear with the split and total of the one before him.
        total_ = 0;
        shareList_->setRows({});
        const EMP_NETO* net = readHighlighted();
        if (net == nullptr) return;

        buffers.fpf = db.get<FPF>(buffers.emp.FORMAPAGO);
        log.start("Para la Distribucion DE Cuentas - Qvbc0:SlcEMPT  " + session.today().shown());
        std::vector<QEMPT> shares = suite.liquidation().O_MULTICTAS(buffers.emp, net->NETO, 0, 0);
        // A single share without a bank means that no account was assigned. It is replaced by the
        // employee's own account for the same amount: one bankless share of 900,000 becomes
        // 900,000 on that account.
        if (shares.size() == 1 && isBlank(shares.front().BANCO)) {
            shares.front() = ownAccount(buffers.emp, shares.front().NETO);
        }
        // Adds up the shares instead of copying the net, so a split that does not come to the net
        // shows as a difference between the two lists.
        for (const QEMPT& share : shares) total_ += share.NETO;
        shareList_->setRows(shareColumns_.rows(shares));
        log.show();
    }

    std::string bankName(const std::string& code) {
        const auto bank = db.find<BCO>(code);
        return bank ? bank->DESCRIPCION : "No Definido";
    }

    void editAccounts() {
        const EMP_NETO* net = readHighlighted();
        if (net == nullptr) return;
        glo.E_D = net->EMPLEADO;
        suite.lookUp(Lookup::BRWEMPT, Request::None);
        // The accounts may have changed in the look-up, so the split is worked out again.
        showSplit();
    }

    void search() {
        // Starts below the highlighted row, so that repeating a search moves on to the next match:
        // from row 4 it begins at row 5. A blank text is turned away first, as it has nothing to
        // look for.
        if (isBlank(sought_) || highlightMatchFrom(netList_->currentRow().value_or(0) + 1)) return;
        const Message again{cat("'", sought_, "' no encontrado.||Continua desde el principio?"), "Buscar",
                            Icon::Question};
        // The second pass covers the whole list, the highlighted row included. If it finds nothing
        // either, the highlight stays where it is.
        if (session.question(again, {"Yes", "No"}) == "Yes") highlightMatchFrom(0);
    }

    bool highlightMatchFrom(std::size_t first) {
        const std::string wanted = upper(sought_);
        for (std::size_t row = first; row < nets_.size(); ++row) {
            // Matches anywhere in the name, whatever the case. The name is cut as its column is,
            // so text beyond the 35 characters on view is not found.
            if (upper(left(nets_[row].NOMBRE_EMP, nameWidth)).find(wanted) == std::string::npos) continue;
            netList_->select(row);
            // Called here directly, so the split does not depend on select() setting off the
            // highlight handler.
            showSplit();
            return true;
        }
        return false;
    }

    Columns<EMP_NETO> netColumns_;
    Columns<QEMPT> shareColumns_;
    std::vector<EMP_NETO> nets_;
    // Both lists are set in describe() and null until then; the methods that read the highlight or
    // show a split rely on them.
    Control* netList_ = nullptr;
    Control* shareList_ = nullptr;
    Text<nameWidth> sought_;
    Amount total_;
};

const Exported distribution{"QVBC0:SLCEMPT@F", entryOf<Distribution>};

}  // namespace
}  // namespace qvbc
