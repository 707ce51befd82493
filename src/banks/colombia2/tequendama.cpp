// Banco Tequendama: one line of 158 characters for each payment, no header.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

// Right-justified within its own length: the blank before missing surnames goes to the front.
std::string payeeName(const Payment& payment) {
    return payment.qempt().APELLIDO.empty() ? " " + payment.qempt().NOMBRE : payment.givenNamesFirst();
}

class Tequendama final : public TransferWindow {
public:
    explicit Tequendama(Session& on) : TransferWindow(on, "Rxbc0:WinBcoTequendama", "Transferencia Davivienda") {}

private:
    struct {
        std::string ARCHIVO;
        Text<2> TPOIDENT{"VC"};
        Date FECHA;  // only shown
    } loc;
    Text<4> bank_;
    Text<80> description_;
    bool codeOfBranch_ = false;

    void describe() override {
        loc.ARCHIVO = orElse(parameter({"Tque:archivo", "Archivo"}), "C:\\Tque.txt");
        description_ = parameter({"Tque:Desc", "Descripcion"});
        codeOfBranch_ = sameCode(parameter({"Tque:MjaACH", "Maneja Codigo ACH", "N"}), "S");
        loc.FECHA = session.today();

        periodFields();
        fileField({"LOC:ARCHIVO", loc.ARCHIVO}, "Archivo:");
        window.line("Tipo de identificacion:");
        window.dropList({"LOC:TPOIDENT", loc.TPOIDENT}, {{"VC Cedula de Ciudadania", "VC"},
                                                         {"VN Nit ", "VN"},
                                                         {"VI Tarjeta de Identidad", "VI"},
                                                         {"VP  Pasaporte", "VP"},
                                                         {"VE Cedula de Extranjeria", "VE"}});
        const Variable bank{"ENL:BCO_DVV_PLT", bank_};
        bankField(
            {.code = bank, .width = 2, .prompt = "Banco:", .tip = "Banco Davivienda Plataforma", .button = ""});
        dateField("Fecha de Proceso:", {"LOC:FECHA", loc.FECHA}, "?Button6");
        // The bank's lookup stands beside the bank, but the window lists it after the date.
        window.besides("?ENL:BCO_DVV_PLT");
        codeButton("?CallLookup:3", bank, codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO));
        eraseOption();
        employeeCheck();
        button.requiresBank = false;
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payees.exactEmployeeBank = true;
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.nobodyPaid = {"Enlace de Tequendama no generado"};
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record("TEMP", 158)
            .code("NITEPL", 16, payment.qempt().IDTERCERO)
            .amount("VLRTRA", 10, payment.amount)
            .text("NOMEMP", 22, payeeName(payment))
            .digits("CODBCO", 9, codeOfBranch_ ? payment.bcu.COD_ENT : payment.bco.CDGACH)
            .literal(creditCode(payment.qempt().TIPO_CTA == "A"))  // TIPCTA
            .code("CTADNO", 17, payment.qempt().CTA_BCO)
            .text("TIPIDF", 2, loc.TPOIDENT)
            .text("DESC", 80, description_);
    }
};

const Exported tequendama{"RXBC0:WINBCOTEQUENDAMA@F", entryOf<Tequendama>};

}  // namespace
}  // namespace qvbc::colombia2
