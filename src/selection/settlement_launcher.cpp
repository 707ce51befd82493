// Final settlements: the window that says which ones to pay and starts a bank's generator.
#include "frame/exports.h"
#include "frame/procedure.h"

namespace qvbc {
namespace {

// The criteria live in glo, where the settlement browse reads the payment form and the dates. The
// bank buttons are shown only while all the criteria are filled.
class SettlementLauncher : public Procedure {
public:
    explicit SettlementLauncher(Session& on) : Procedure(on, "Qvbc0:QVLDGenTransf", "Transferencias Bancarias") {}

private:
    void open() override {
        // The blank payment form keeps the bank buttons hidden at first. The dates start as a
        // range of one day, today; glo.E_D and glo.E_H are not reset and keep what they held.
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

        // This runs after the controls are described, since they are found by name, and after
        // their own handlers are registered, since those may still change a code. The list of date
        // kinds is absent because it has no part in the test of showBanks().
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
            // Only a blank upper code is filled: "1001" with nothing after it becomes "1001" to
            // "1001", while an upper code already there stays.
            if (isBlank(glo.E_H)) glo.E_H = glo.E_D;
        });
        employeeField("Al :", {"GLO:E_H", glo.E_H}, "?CallLookup:4", [] {}).tip("Hasta");
    }

    Control& employeeField(std::string prompt, const Variable& code, std::string button, const Handler& then) {
        Control& entry = field(std::move(prompt), code, 12).onAccept([this, code] {
            // A typed code passes if the employee has any settlement at all, whatever its date or
            // payment form. Otherwise the browse opens, and the entry is rejected if nothing is
            // chosen.
            if (code.blank() || db.exists(Sql("SELECT 1 FROM LQE WHERE EMPLEADO = ?", code.get()))) return;
            if (!pickEmployee(code)) window.reject();
        });
        window.lookupButton(std::move(button), [this, code, then] {
            // The button runs `then` itself, and only after a choice, so a cancelled browse
            // changes nothing.
            if (pickEmployee(code)) then();
        });
        return entry.onAccept(then);
    }

    bool pickEmployee(const Variable& code) {
        // The LQE buffer carries the code both ways: the browse starts at the employee found there
        // and leaves the chosen settlement in its place.
        buffers.lqe.EMPLEADO = code.get();
        return lookUp("QVBC0:RXLDSLCLQE@F") && code.set(buffers.lqe.EMPLEADO);
    }

    void bankButton(std::string name, std::string text, const char* generator) {
        banks_.push_back(
            &window.action(std::move(name), std::move(text), [this, generator] { session.call(generator, {}); }));
    }

    void showBanks() {
        // Five values are needed. Only their presence is tested, not that the first of a pair
        // comes before the last.
        const bool complete = !isBlank(glo.FORMAPAGO) && !glo.F_D.empty() && !glo.F_H.empty() &&
                              !isBlank(glo.E_D) && !isBlank(glo.E_H);
        for (Control* bank : banks_) bank->show(complete);
    }

    std::vector<Control*> banks_;
};

const Exported launcher{"QVBC0:QVLDGENTRANSF@F", entryOf<SettlementLauncher>};

}  // namespace
}  // namespace qvbc
