// Cootrafa: one record of 30 characters for each payment, no header.
#include "frame/lifecycle.h"
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Semanal, decadal, catorcenal, quincenal, mensual.
std::string periodType(Amount days) {
    // The length has to match exactly: 15 days give "Q", while 16 give an empty text. The first
    // entry spells out std::pair so that the type of the others can be deduced from it.
    for (const auto& [length, letter] : {std::pair{7, "S"}, {10, "D"}, {14, "C"}, {15, "Q"}, {30, "M"}}) {
        if (days == length) return letter;
    }
    return "";
}

// Writes one line for each payment, with the company code, period and type of period taken from
// the window. Choosing a payroll sets the type of period from its days, and a failure there is
// kept until generate() raises it again.
class Cootrafa final : public TransferWindow {
public:
    explicit Cootrafa(Session& on) : TransferWindow(on, "Rxbc0:Cootrafa", "Transferencia Cootrafa") {}

private:
    struct {
        Text<3> TP_CIA;
        Text<2> PERIODO;
        Text<1> TP_PRD;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault({"Bctfa:ouput", "Archivo Salido de Banco", "a:\\Cootrafa.txt"});
        loc.TP_CIA = parameterOrDefault({"Bctfa:tp_cia", "Tipo de Compañia", setting(session, "CootrafaCompania")});
        loc.PERIODO = glo.PRD;

        // PERIODO follows each newly chosen period, so a value typed by hand lasts until the next
        // choice.
        periodFields(
            {.payrollChosen = [this] { choosePeriodType(); }, .periodChosen = [this] { loc.PERIODO = glo.PRD; }});
        bankField();
        fileField();
        field("Codigo de Cia :", {"LOC:TP_CIA", loc.TP_CIA}, 3);
        field("Periodo de Retencion :", {"LOC:PERIODO", loc.PERIODO}, 2);
        field("Tipo de Periodo :", {"LOC:TP_PRD", loc.TP_PRD}, 1);
        eraseOption();
        employeeCheck();
        button.icon.clear();
        button.progressLast = true;
    }

    // A payroll whose days cannot be read has no type of period: the run that pays it stops as its choice did.
    void choosePeriodType() {
        // Cleared first, so that a payroll that can be read lifts the refusal of the one chosen
        // before it.
        periodTypeRefusal_.reset();
        try {
            loc.TP_PRD = periodType(db.get<TNM>(buffers.nom.TIPO_NOM).DIAS);
        } catch (const Halt&) {
            // This handler stands before the one for Failure, so a Halt passes on without being
            // remembered as a refusal.
            throw;
        } catch (const Failure& refused) {
            // TP_PRD still holds the letter of the earlier payroll at this point; the stored text
            // keeps generate() from writing it.
            periodTypeRefusal_ = refused.what();
            throw;
        }
    }

    void generate() override {
        // Checked before the run is set up, so nothing has been prepared when it stops.
        if (periodTypeRefusal_) throw Failure(*periodTypeRefusal_);
        PaymentRun run = newRun();
        run.file->refusal = "{error} DET {reason}";
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.nobodyPaid = {"Enlace de Cootrafa no generado", "Revise", Icon::Stop};
        pay(session, run);
    }

    // The widths add up to 30. The year comes from the payment's own period, 2024 giving "24", but
    // the period number and its type come from the window.
    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record("DET", 30)
            .text("CIA", 3, loc.TP_CIA)
            .digits("CEDBNF", 13, payment.qempt().IDTERCERO)
            .amount("VLRPAG", 9, payment.amount)
            .text("ANO", 2, slice(payment.period.ANO, 3, 4))
            .text("PRD", 2, loc.PERIODO)
            .text("TP_PRD", 1, loc.TP_PRD);
    }

    // Empty while the last choice of payroll raised no Failure.
    std::optional<std::string> periodTypeRefusal_;
};

const Exported cootrafa{"RXBC0:COOTRAFA@F", entryOf<Cootrafa>};

}  // namespace
}  // namespace qvbc::colombia2
