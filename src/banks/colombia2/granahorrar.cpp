// GranAhorrar: lines of 89 characters, numbered through. A header, one detail for each payment and a summary.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

Record summary(const Totals& totals) {
    return Record("RES", 89)
        .literal("N")
        .literal("9999999999")
        .count("TOTREG", 6, totals.count)
        .amount("TOTVAL", 10, totals.amount)
        .literal("00")  // DEC
        .blanks(54)
        .count("CNS", 6, totals.count + 2);
}

class GranAhorrar final : public TransferWindow {
public:
    explicit GranAhorrar(Session& on) : TransferWindow(on, "Rxbc0:GranAhorrar", "transferencia GranAhorrar") {}

private:
    struct {
        Date FECHA;
        Text<2> PRD;
        Text<15> CUENTA;
        Text<30> EMPRESA;
        Text<11> NIT;
        Text<9> CDGENTIDAD;
    } loc;

    void describe() override {
        glo.OUPUT = parameterOrDefault({"BctGranh:ouput", "Archivo salido de Banco", "a:\\GranAho.txt"});
        loc.EMPRESA = orElse(parameter({"BctGranH:Empresa", "Empresa"}), glo.EMPRESA);
        loc.NIT = orElse(parameter({"BctGranH:Nit", "Nit"}), glo.NIT);
        loc.PRD = orElse(parameter({"BctGranH:Cobro", "Periodo"}), "01");

        periodFields({.periodChosen = [this] { takePeriodEnd(); }});
        for (const char* typed : {"?GLO:MES", "?GLO:PRD"}) {
            window.control(typed).onAccept([this] { takePeriodEnd(); });
        }
        bankField({.chosen = [this] { takeCompanyAccount(); }});
        fileField();
        dateField("Fecha Abono :", {"LOC:FECHA", loc.FECHA}, "?Button6");
        field("Cobro :", {"LOC:PRD", loc.PRD}, 2).tip("Periodo de Pago");
        field("Cuenta :", {"LOC:CUENTA", loc.CUENTA}, 15);
        field("Empresa :", {"LOC:EMPRESA", loc.EMPRESA}, 30);
        field("Nit de Empresa :", {"LOC:NIT", loc.NIT}, 11);
        field("Codigo Entidad :", {"LOC:CDGENTIDAD", loc.CDGENTIDAD}, 9);
        eraseOption();
        employeeCheck();
        require(loc.FECHA, loc.PRD, loc.CUENTA, loc.EMPRESA);
        button.progressLast = true;
    }

    void takePeriodEnd() {
        if (const auto period = db.find<CPR>(glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD)) {
            loc.FECHA = period->F_FINAL;
        }
    }

    void takeCompanyAccount() {
        loc.CUENTA = companyAccount(glo.BCO).CUENTA;
        loc.CDGENTIDAD = companyBranch(glo.BCO).COD_ENT;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.file->lineEnd = "\r\r\n";  // each line's 90th character is a carriage return of its own
        run.layout.rounding = Rounding::Units;
        run.layout.written = Layout::When::Always;
        run.layout.write = [this](OutputFile& file, const Payments& payments) {
            file.add(header());
            file.add(recordsOf(payments, [this](const Payment& payment) { return detail(payment); }));
            if (!payments.empty()) file.add(summary(totalsOf(payments)));
        };
        run.nobodyPaid = {"Enlace de GranAhorrar no generado", "Revise", Icon::Stop};
        pay(session, run);
    }

    [[nodiscard]] Record header() const {
        return Record("CTL", 89)
            .literal("N")
            .zeros(10)
            .literal(loc.FECHA.format("YYYYMMDD"))
            .text("CODABONO", 2, loc.PRD)
            .code("CTA", 10, loc.CUENTA)
            .text("EMPRESA", 30, loc.EMPRESA)
            .code("NIT", 11, loc.NIT)
            .blanks(11)
            .count("CNS", 6, 1);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record("DTI", 89)
            .literal("N")
            .literal(creditCode(payment.qempt().TIPO_CTA == "A"))  // TPCTA
            .code("CUENTA", 17, payment.qempt().CTA_BCO)
            .code("CODENT", 9, loc.CDGENTIDAD)
            .text("NOMBRE", 30, payment.givenNamesFirst())
            .digits("CEDULA", 11, payment.qempt().IDTERCERO)
            .amount("VALOR", 10, payment.amount)
            .literal("00")  // DEC
            .blanks(1)
            .count("CNS", 6, payment.number + 1);
    }
};

const Exported granAhorrar{"RXBC0:GRANAHORRAR@F", entryOf<GranAhorrar>};

}  // namespace
}  // namespace qvbc::colombia2
