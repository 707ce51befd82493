// Banco AV Villas: a header and a detail for each payment, of 191 characters, and a totals line of 31.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

class AvVillas final : public FamilyWindow {
public:
    explicit AvVillas(Session& on)
        : FamilyWindow(on, "Qvbc0:BcoAV_Villas", "Transferencia Banco AV VILLAS - Nueva") {}

private:
    struct {
        Date FECHA_PAG;
        Text<60> DESCRIPCION;
        std::string CTAPPAL;
        Text<1> FORMA_COD_BANCO;
    } loc;
    Text<2> product_;
    bool paysExtraPeriod_ = false;
    bool decimalPoint_ = false;
    BCT ledgerAccount_;  // only the bank's button chooses it

    void describe() override {
        loc.DESCRIPCION = parameter({"GanN:Descrip", "Descripcion del Producto", "Pago-Nomin"});
        loc.FORMA_COD_BANCO = parameter({"Qvbc:Forma_Cod_Banco", "Campo para tomar el cod. de Compensacion", "T"});
        product_ = parameter({"Qvbc:CodProd", "Código del Producto", "01"});
        paysExtraPeriod_ = sameCode(parameter({"QVL:RELCHQPRD", "RELACION DE CHEQUES POR PERIODOS", "N"}), "S");

        periodFields({.afterPayroll = [this] { distributionButton("Distribución"); }});
        bankField({.chosen =
                       [this] {
                           if (!glo.BCO.empty()) loc.CTAPPAL = companyAccount(glo.BCO).CUENTA;
                       },
                   .lookedUp = [this] { ledgerAccount_ = buffers.bct; }});
        paymentDateField(loc.FECHA_PAG);
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10).tip("descripcion");
        field("Cuenta Principal :", {"LOC:CTAPPAL", loc.CTAPPAL}, 16)
            .tip("Numero de la cuenta Principal de la empresa para transferencia");
        chosenFileField("Archivo a Transferir :");
        window.visibleWhen([this] { return paysExtraPeriod_; }, [this] { extraPeriodLine(); });
        // Listed after the extra period, it still shows beside the description.
        window.besides("?LOC:DESCRIPCION");
        window.display({"LOC:FORMA_COD_BANCO", loc.FORMA_COD_BANCO}, 1);
        eraseOption();
        employeeCheck();
        require(loc.CTAPPAL, loc.FECHA_PAG);
    }

    // Typing the year sets only the year; the button sets the whole period.
    void extraPeriodLine() {
        const Variable year{"GLO:ANO_H", glo.ANO_H};
        CodeLookup periods = codeIn(buffers.cpr, buffers.cpr.ANO, Lookup::SLCCPR1);
        periods.required = [] { return true; };
        window.line("Periodo Adicional :");
        codeEntry(year, 4, periods);
        window.entry({"GLO:MES_H", glo.MES_H}, 2).tip("Mes");
        window.entry({"GLO:PRD_H", glo.PRD_H}, 2).tip("Periodo");
        periods.then = [this] {
            glo.MES_H = buffers.cpr.MES;
            glo.PRD_H = buffers.cpr.PERIODO;
        };
        codeButton("?CallLookup:4", year, periods);
    }

    void generate() override {
        PaymentRun run = newRun();
        if (paysExtraPeriod_ && !isBlank(cat(glo.ANO_H, glo.MES_H, glo.PRD_H))) {
            run.payroll.extraPeriod = PayrollKey{"", "", glo.ANO_H, glo.MES_H, glo.PRD_H};
        }
        run.payees.exactEmployeeBank = true;
        run.scanned = [this](const Payments& shares) {
            if (shares.empty()) return;
            decimalPoint_ = parameter({"Qvbc:sep_dec_villas", "Separador decimal AV villas"}).starts_with('.');
        };
        run.layout.written = Layout::When::AnyShare;
        run.layout.header = [this](const Totals&) { return header(); };
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.layout.trailer = [this](const Totals& totals) { return trailer(totals); };
        if (sameCode(ledgerAccount_.BANCO, glo.BCO)) {
            run.ledger.entry.branch = left(ledgerAccount_.SUCURSAL, 2);
            run.ledger.entry.account = ledgerAccount_.CUENTA;
        }
        run.ledger.entry.date = loc.FECHA_PAG;
        run.logHeading = logHeading("Banco AVVILLAS - El proceso Qvbc0:BcoAV_Villas");
        announce(run, {"Enlace de Banco AV VILLAS"});
        pay(session, run);
    }

    Record& addMoney(Record& record, std::string_view name, std::size_t width, Amount value) const {
        return decimalPoint_ ? record.decimal(name, width, value) : record.cents(name, width, value);
    }

    [[nodiscard]] Record header() const {
        const Moment now = session.now();
        return Record("ENC", 191)
            .literal("01")
            .literal(now.date.format("YYYYMMDD"))
            .literal(now.time.format("HHMMSS"))
            .literal("088")
            .literal("02")
            .text("NOMARH", 170, split(replaceAll(glo.OUPUT, "\\", "/"), '/').back());
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        Record record("DET", 191);
        record.literal("02").literal("000023").text("PRDORIGEN", 2, product_);
        record.ofCompany("Cuenta Principal :").digits("CTAORIGEN", 16, loc.CTAPPAL);
        record.literal("052")
            .literal(sameCode(account.TIPO_CTA, "A") ? "01" : "06")
            .digits("CTADESTINO", 16, account.CTA_BCO)
            .count("SECUENCIA", 9, payment.number);
        return addMoney(record, "VLR_TRANSFERIR", 18, payment.amount)
            .zeros(48)
            .text("NOMBRE", 30, payment.name())
            .digits("NIT", 11, account.DOCTO_IDENT)
            .zeros(28);
    }

    [[nodiscard]] Record trailer(const Totals& totals) const {
        Record record("TOT", 31);
        record.literal("03").count("NRG", 9, totals.count);
        return addMoney(record, "VLR", 20, totals.amount);
    }
};

const Exported avVillas{"QVBC0:BCOAV_VILLAS@F", entryOf<AvVillas>};

}  // namespace
}  // namespace qvbc::colombia1
