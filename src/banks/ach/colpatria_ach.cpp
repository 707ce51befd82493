// Colpatria's ACH file: a header, one detail for each payment and a trailer, numbered, of 280 characters each.
#include "banks/ach/family.h"

namespace qvbc::ach {
namespace {

class ColpatriaAch final : public TransferWindow {
public:
    explicit ColpatriaAch(Session& on) : TransferWindow(on, "Rxbc0:ColpatriaACH", "Transferencia Colpatria ACH") {
        button.progressLast = true;
    }

private:
    struct : Debug {
        Text<9> CDGACH;
        Date FECHA;
        Date F_APLICA;       // only the ledger takes it
        Text<4> SECUENCIA;   // the paying office
        std::string CUENTA;  // held whole, so that a longer one is refused and not cut
        Text<10> EMPRESA;    // the company's identification code
        Text<11> NIT;
        Text<80> DESCRIPCION;
    } loc;

    void describe() override {
        forgetLastRun();
        readParameters();

        periodFields({.periodChosen = [this] { loc.FECHA = loc.F_APLICA = buffers.cpr.F_FINAL; }});
        bankField({.chosen = [this] {
            loc.CDGACH = buffers.bco.CDGACH;
            loc.CUENTA = companyAccount(glo.BCO).CUENTA;
        }});
        field("Codigo ACH :", {"LOC:CDGACH", loc.CDGACH}, 9);
        fileField();
        dateField("Fecha Transmicion :", {"LOC:FECHA", loc.FECHA}, "?Button6");
        dateField("Fecha Aplicacion :", {"LOC:F_APLICA", loc.F_APLICA}, "?Button7");
        field("Oficina de Pago:", {"LOC:SECUENCIA", loc.SECUENCIA}, 4).tip("Secuencia");
        field("Cuenta a Debitar :", {"LOC:CUENTA", loc.CUENTA}, 12);
        field("Codigo de Identificación :", {"LOC:EMPRESA", loc.EMPRESA}, 10);
        field("Nit :", {"LOC:NIT", loc.NIT}, 11);
        field("Descripcion :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 80);
        eraseOption();
        employeeCheck();

        require(loc.CDGACH, loc.FECHA, loc.F_APLICA, loc.SECUENCIA, loc.CUENTA, loc.EMPRESA, loc.NIT,
                loc.DESCRIPCION);
        button.incomplete.caption = " Atencion ";
        button.noMovements.reset();
    }

    void readParameters() {
        glo.OUPUT = parameterOrDefault({"BctAch:ouput", "Archivo Salido de Banco", "a:\\Ach.txt"});
        loc.EMPRESA = orElse(parameter({"BctAch:Empresa", "Empresa"}), trim(glo.EMPRESA));
        loc.NIT = companyNit(glo, parameter({"BctAch:Nit", "Nit", glo.NIT}));
        loc.DESCRIPCION = orElse(parameter({"BctAch:descrip", "Descripcion"}), "Pago de Nomina");
        loc.SECUENCIA = parameter({"BctAch:ofipag", "Codigo de la oficina del pago"});
        loc.DEBUG = numberParameter("BctAch:DEBUG", "Visualizar transferencia Colpatria ACH (Debug)", 1) != 0;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.layout.rounding = Rounding::Units;
        run.layout.header = [this](const Totals& totals) { return header(totals); };
        run.layout.detail = [&](const Payment& payment) { return detail(payment); };
        run.layout.trailer = trailer;
        run.ledger.entry.account = loc.CUENTA;
        run.ledger.entry.date = loc.F_APLICA;
        run.nobodyPaid = {"Enlace de ACH no generado", "Revise", Icon::Stop};

        run.debug = loc;
        run.trace = [this](Step step, const Candidate& candidate) {
            if (step == Step::Read) log.add(employeeLine(candidate, glo.BCO));
            if (step == Step::Net) {
                log.add(" EMPLEADO ", candidate.emp.EMPLEADO, " EMP:FORMAPAGO ", candidate.emp.FORMAPAGO,
                        " VlrNet$ ", candidate.net);
            }
        };
        pay(session, run);
    }

    // The counts take in the header and the trailer.
    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("CTL", 280)
            .literal("00001")
            .literal("01")
            .literal(loc.FECHA.format("DDMMYYYY"))
            .code("NIT", 11, loc.NIT)
            .text("CLAVE", 10, loc.EMPRESA)
            .count("NREGSENV", 6, totals.count + 2)
            .text("OFIPAG", 4, loc.SECUENCIA)
            .code("CUENTA", 12, loc.CUENTA)
            .blanks(222);
    }

    // An account at the paying bank has one column, an account at any other entity another.
    [[nodiscard]] Record detail(const Payment& payment) const {
        const std::string& entityCode = payment.bcu.COD_ENT;
        const QEMPT& account = payment.qempt();
        const bool sameBank = entityCode == loc.CDGACH;
        return Record("DTI", 280)
            .count("NREGSENV", 5, payment.number + 1)
            .literal("02")
            .digits("CTABEN", 12, sameBank ? account.CTA_BCO : "")
            .digits("CEDULA", 11, account.IDTERCERO)
            .text("NOMBRE", 40, payment.name())
            .literal(sameBank ? "902" : "911")  // TPTRAN
            .literal(sameBank ? "01" : "02")    // IDPAGO
            .amount("VALOR", 13, payment.amount)
            .literal("00")
            .zeros(10 + 6 + 15 + 15)  // NROFAC, NROCTRL, VLRRTEFTE, VLRIVA
            .literal(loc.FECHA.format("DDMMYYYY"))
            .zeros(10 + 15)  // NRONOTA, VLRNOTA
            .text("CODACH", 8, entityCode)
            .digits("CUENTA", 17, sameBank ? "" : account.CTA_BCO)
            .literal(account.TIPO_CTA == "A" ? "2" : "1")  // CLASE_CTA
            .text("TPDOC", 1, account.CLASE_DOCTO)
            .blanks(4)
            .text("DESCRICION", 80, loc.DESCRIPCION);
    }

    static Record trailer(const Totals& totals) {
        return Record("TOT", 280)
            .count("NREGS", 5, totals.count + 2)
            .literal("03")
            .count("NREGSENV", 6, totals.count + 2)
            .blanks(267);
    }
};

const Exported colpatriaAch{"RXBC0:COLPATRIAACH@F", entryOf<ColpatriaAch>};

}  // namespace
}  // namespace qvbc::ach
