// The window in which the clerk decides whom a run pays.
#include "frame/exports.h"
#include "frame/procedure.h"
#include "selection/classification.h"
#include "selection/range_fields.h"

namespace qvbc {
namespace {

// Takes the clerk from a classification and range to a set of employees in glo.QBCE. An empty
// glo.QBCE is what says that nothing is defined: open empties it, showControls shows or hides the
// buttons by it, and accept refuses on it.
class TransferSelection : public Procedure {
public:
    explicit TransferSelection(Session& on)
        : Procedure(on, "Rxbc0:WinTpSLC", "Seleccion de Tipo de Trasnferencia"),
          range_(on, window, glo.CLASIFICA) {}

private:
    // What the employees were chosen from.
    struct Definition {
        std::string CLASIFICA;
        std::string DESDE;
        std::string HASTA;
        std::string FILTRADO;
        std::string ORDEN;
    };

    // describe comes before classificationChanged, which shows and hides controls that describe
    // makes. The payroll is read last, and without it or its period the window closes as
    // cancelled.
    void open() override {
        log.start(cat("Para la Politica ", clip(buffers.nom.POLITICA), "  ", session.today().shown()));
        glo.QBCE.clear();
        glo.CLASIFICA = "Ubicacion";
        glo.DESDE = "";
        glo.HASTA = "";
        glo.TREG = 0;
        glo.REGCPT = 0;
        describe();
        classificationChanged();
        if (!readPayroll()) window.close(Response::Cancelled);
    }

    // Ending in another way than Completed empties glo.QBCE but leaves the other glo fields as
    // they were last set.
    Response closed(Response response) override {
        if (response != Response::Completed) {
            glo.QBCE.clear();
            return response;
        }
        // The ledger is cleared over this range, so it has to be the one that the employees came from, whatever
        // the window was changed to afterwards.
        glo.CLASIFICA = defined_.CLASIFICA;
        glo.DESDE = defined_.DESDE;
        glo.HASTA = defined_.HASTA;
        glo.FILTRADO = defined_.FILTRADO;
        glo.ORDEN = defined_.ORDEN;
        log.show();
        return response;
    }

    void describe() {
        window.tab("General");
        window.line();
        window.display({"NOM:DESCRIPCION", payrollName_});
        window.line();
        window.display({"CPR:DESCRIPCION", periodName_});
        window.line("Clasificado por :");
        window
            .dropList(
                {"GLO:CLASIFICA", glo.CLASIFICA},
                choicesOf({"Empleado", "Area", "Depto", "Oficio", "Ccosto", "Relacion Sindical", "Relacion Laboral",
                           "Grupo", "Subgrupo", "Ubicacion", glo.byAgreement() ? "Convenio" : "Clasificado"}))
            .tip("Clasificación")
            .onAccept([this] { classificationChanged(); });
        range_.describe({"Desde :", {"GLO:DESDE", glo.DESDE}, "?Button6", "Desde"},
                        {"Hasta :", {"GLO:HASTA", glo.HASTA}, "?Button7", "Hasta"});
        window.line();
        window.button("?Button8", "Definir Transferencia", [this] { defineTransfer(); });
        window.button("?Button9", "Consultar a Quienes", [this] { session.call("RXBC0:VEREMPTRNS@F", {}); })
            .icon("buscar.ico");
        window.cancelAction("?Cancel", "Salir").icon("cancelar.ico");
        helpAction();
        window.action("?Ok", "Aceptar", [this] { accept(); }).icon("Aceptar.ICO").role(ButtonRole::Default);
    }

    // Both rows must be found before anything is stored, so a failure leaves the buffers and names
    // untouched.
    bool readPayroll() {
        const auto period = db.find<CPR>(glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD);
        const auto payroll = db.find<NOM>(glo.TIPO_NOM, glo.CLASE_NOM);
        if (!period || !payroll) return false;
        buffers.cpr = *period;
        buffers.nom = *payroll;
        periodName_ = period->DESCRIPCION;
        payrollName_ = payroll->DESCRIPCION;
        return true;
    }

    // Under this choice the clerk is asked for a classification and the bounds are not checked. It
    // is on the list only while glo.byAgreement() is false; otherwise "Convenio" takes its place.
    [[nodiscard]] bool classified() const { return sameCode(glo.CLASIFICA, "Clasificado"); }

    void showControls() {
        const bool defined = !glo.QBCE.empty();
        // Hidden only under "Clasificado" with nothing defined; once employees are defined the
        // range shows there too.
        range_.show(defined || !classified());
        window.control("?Button9").show(defined);
        window.control("?Ok").show(defined);
    }

    // Leaves glo.QBCE alone, so employees already defined outlive a change of classification, and
    // the window may then show another one than theirs.
    void classificationChanged() {
        showControls();
        if (classified()) glo.QCL.clear();
        if (hasCodeTable(glo.CLASIFICA)) {
            glo.QCL.clear();
            suite.liquidation().O_CREARQCL("EMP");
        }
        range_.fitButtons();
    }

    void defineTransfer() {
        // Cleared ahead of the checks: a refusal for a blank bound keeps the earlier employees in
        // glo.QBCE with these fields already empty, and closed then restores order and filter from
        // defined_.
        glo.QCL.clear();
        glo.ORDEN.clear();
        glo.FILTRADO.clear();
        if (classified()) {
            glo.QBCE.clear();
            if (!askClassification(session, Icon::Exclamation)) return;
        } else if (isBlank(glo.DESDE) || isBlank(glo.HASTA)) {
            return refuse("Diligencie Requeridos campos de la Pantalla");
        }
        const char* browse = glo.byAgreement() ? "RXBC0:TAGEMPBCOCNV@F" : "RXBC0:TAGEMPBCO@F";
        if (Response{session.call(browse, {})} != Response::Completed) return glo.QBCE.clear();
        // Copied only once the browse completes. One that is given up empties glo.QBCE, so accept
        // refuses and the earlier copy is not used.
        defined_ = {glo.CLASIFICA, glo.DESDE, glo.HASTA, glo.FILTRADO, glo.ORDEN};
        showControls();
    }

    void accept() {
        // Tested here as well as in showControls, which defineTransfer does not reach when it is
        // given up.
        if (glo.QBCE.empty()) return refuse("Tranferencia No Definida");
        window.close(Response::Completed);
    }

    void refuse(std::string reason) {
        session.show({std::move(reason), "!!! Antencion !!! ", Icon::Stop});
        window.focus("?GLO:CLASIFICA");
    }

    RangeFields range_;
    std::string payrollName_;
    std::string periodName_;
    Definition defined_;
};

const Exported transferSelection{"RXBC0:WINTPSLC@F", entryOf<TransferSelection>};

}  // namespace
}  // namespace qvbc
