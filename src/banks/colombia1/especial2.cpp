// "Especial 2": a header and a line for each payment, their fields separated by bars, and no account. The widths
// keep a line within 46 characters.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class Especial2 final : public FamilyWindow {
public:
    explicit Especial2(Session& on) : FamilyWindow(on, "Qvbc0:Especial2", "Transferencia Especial 2") {}

private:
    struct {
        Date F_APLIC;
        bool DEBUG = false;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault(especialFile);
        loc.DEBUG = numberParameter("BcoEsp:Debug", "Debug Archivo de Exportacion") != 0;
        glo.BCO.clear();

        periodFields({.periodChosen = [this] { loc.F_APLIC = buffers.cpr.F_FINAL; }});
        bankField();
        dateField("Fecha de Aplicación :", {"LOC:F_APLIC", loc.F_APLIC}, "?Button7");
        chosenFileField("Archivo a Generar :");
        eraseOption();
        employeeCheck();
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payees.exactEmployeeBank = true;
        run.scanned = [this](const Payments& shares) { pause(" RECORDS(QEMPT) ", shares.size()); };
        run.prepare = [](Payment& payment) { payment.amount = payment.qempt().NETO; };  // with all its decimals
        run.layout.written = Layout::When::AnyShare;
        run.layout.header = [this](const Totals& totals) { return header(totals); };
        run.layout.detail = [this](const Payment& payment) {
            const EMP& emp = payment.emp;
            pause(" QEMPT:EMPLEADO ", payment.qempt().EMPLEADO, " EMP:EMPLEADO ", emp.EMPLEADO, " DOCTO_IDENT ",
                  emp.DOCTO_IDENT);
            Record record = detail(payment);
            pause(" GRABA EMP:DOCTO_IDENT ", emp.DOCTO_IDENT, " VlrNet$ ", payment.amount);
            return record;
        };
        run.ledger.entry.date = session.today();
        run.logHeading = logHeading("Especial - El proceso Qvbc0:Especial2");
        announce(run, {"Enlace Especial"});
        pay(session, run);
    }

    // In debug mode the line goes to the log, and the run waits until the user has read it.
    template <typename... Pieces>
    void pause(const Pieces&... pieces) {
        if (!loc.DEBUG) return;
        log.add(pieces...);
        session.halt(cat(pieces...));
    }

    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("ENC", Delimiter{'|'})
            .literal("01")
            .literal("2")
            .count("NRG", 6, totals.count)
            .code("VLR", 25, totals.amount.text())
            .literal(loc.F_APLIC.format("YYYYMMDD"));
    }

    static Record detail(const Payment& payment) {
        return Record("DET", Delimiter{'|'})
            .literal("02")
            .code("CEDULA", 20, payment.emp.DOCTO_IDENT)
            .code("VALOR", 22, payment.amount.text());
    }
};

const Exported especial2{"QVBC0:ESPECIAL2@F", entryOf<Especial2>};

}  // namespace
}  // namespace qvbc::colombia1
