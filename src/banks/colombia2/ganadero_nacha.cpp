// Banco Ganadero, NACHA-like layout: records of 106 characters. A file header, a batch header, one entry for each
// payment, a batch control and a file control; always one batch.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

constexpr std::string_view office = "00001013";
constexpr std::string_view batchNumber = "0000001";

// The sum of the entries' office numbers, which are all the same.
long entryHash(const Totals& totals) {
    return totals.count * toNumber(office);
}

Record entry(const Payment& payment) {
    return Record("DTI", 106)
        .literal("6")
        .literal(creditCode(sameCode(payment.qempt().TIPO_CTA, "A")))  // TPTRAN
        .literal(office)
        .literal("9")  // DIG_CHEQUEO of the office
        .code("CUENTA", 17, payment.qempt().CTA_BCO)
        .amount("VALOR", 16, payment.amount)
        .literal("00")  // DECIM
        .code("CEDULA", 15, payment.qempt().IDTERCERO)
        .text("NOMBRE", 22, payment.givenNamesFirst())
        .blanks(2)
        .literal("0")  // ADDANDA
        .literal(office)
        .count("CNS", 7, payment.number)
        .blanks(4);
}

Record fileControl(const Totals& totals) {
    return Record("CFN", 106)
        .literal("9")
        .literal("000001")                               // C_BATCH
        .count("CONT_BLOQ", 6, (totals.count + 4) / 10)  // only the full blocks of ten records
        .count("NUM_TOT_REG", 8, totals.count)
        .count("SUMAT", 10, entryHash(totals))
        .zeros(18)  // SUMAT_1: no debits
        .amount("SUMAT_2", 16, totals.amount)
        .literal("00")  // DECIM
        .blanks(39);
}

class GanaderoNacha final : public BranchWindow {
public:
    explicit GanaderoNacha(Session& on)
        : BranchWindow(on, "Rxbc0:BcoGanaderoNvo1", "Transferencia Banco Ganadero") {}

private:
    struct {
        Text<10> EMISOR;
        Text<23> ENTIDAD_DES;
        Text<3> TIPO_TRANS;
        Date FECHA;
        Date FECHA_PAG;
        Text<23> EMPRESA;
        Text<10> DESCRIPCION;
    } loc;

    void describe() override {
        loc.EMISOR = parameter({"GanN:Emisor", "Codigo Emisor"});
        loc.ENTIDAD_DES =
            parameter({"GanN:Entidad_Des", "Descripcion de la entidad emisora", "BBV BANCO GANADERO"});
        loc.EMPRESA = parameter({"GanN:Empresa", "Nombre de la Empresa Emisora", clip(glo.EMPRESA)});
        loc.TIPO_TRANS = parameterOrDefault({"GanN:Tip_Trans", "Tipo de transaccion", "200"});
        loc.DESCRIPCION = parameter(productDescription);
        glo.OUPUT = parameterOrDefault(ganaderoFile);
        loc.FECHA = loc.FECHA_PAG = session.today();

        periodFields();
        bankAndBranchField();
        field("Código Emisor :", {"LOC:EMISOR", loc.EMISOR}, 10);
        field("Entidad Destino :", {"LOC:ENTIDAD_DES", loc.ENTIDAD_DES}, 23);
        window.line("Tipo de Transacción :");
        window.dropList({"LOC:TIPO_TRANS", loc.TIPO_TRANS}, choicesOf({"200", "220", "225"}));
        dateField("Fecha Proceso :", {"LOC:FECHA", loc.FECHA}, "?Button7");
        dateField("Fecha Pago :", {"LOC:FECHA_PAG", loc.FECHA_PAG}, "?Button6");
        field("Empresa :", {"LOC:EMPRESA", loc.EMPRESA}, 23);
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10);
        fileField();
        eraseOption();
        employeeCheck();
        require(loc.FECHA, loc.FECHA_PAG);
        button.progressLast = true;
    }

    void generate() override {
        PaymentRun run = newBranchRun();
        run.layout.written = Layout::When::Always;
        run.layout.write = [this](OutputFile& file, const Payments& payments) {
            file.add({fileHeader(), batchHeader()});
            file.add(recordsOf(payments, entry));
            const Totals totals = totalsOf(payments);
            file.add({batchControl(totals), fileControl(totals)});
        };
        run.nobodyPaid = {"Enlace de Banco Ganadero no generado", "revise", Icon::Stop};
        pay(session, run);
    }

    [[nodiscard]] Record fileHeader() const {
        return Record("CTL", 106)
            .literal("1")
            .literal("01")          // PRICODE
            .literal(" 000100133")  // DESTINO
            .code("ORIGEN", 10, loc.EMISOR)
            .literal(loc.FECHA.format("YYYYMMDD"))
            .literal(session.now().time.format("HHMM"))
            .literal("0")    // MOD
            .literal("106")  // NUM_CAR
            .literal("10")   // FACTOR
            .literal("1")    // FORMATO
            .text("ENTIDAD", 23, loc.ENTIDAD_DES)
            .text("EMPRESA", 23, loc.EMPRESA)
            .blanks(18);
    }

    [[nodiscard]] Record batchHeader() const {
        return Record("LOT", 106)
            .literal("5")
            .text("TP_TRANS", 3, loc.TIPO_TRANS)
            .text("EMPRESA", 16, loc.EMPRESA)
            .blanks(20)
            .code("ORIGEN", 10, loc.EMISOR)
            .literal("PPD")  // CLASE_TRANS
            .text("DESCRIPCION", 10, loc.DESCRIPCION)
            .literal(loc.FECHA.format("YYYYMMDD"))
            .literal(loc.FECHA_PAG.format("YYYYMMDD"))
            .literal("210")  // FECHA_JULI
            .literal("1")    // CODE_STATUS
            .literal(office)
            .literal(batchNumber)
            .blanks(8);
    }

    [[nodiscard]] Record batchControl(const Totals& totals) const {
        return Record("CLT", 106)
            .literal("8")
            .text("TP_TRANS", 3, loc.TIPO_TRANS)
            .count("NREGS", 6, totals.count)
            .count("SUMAT", 10, entryHash(totals))
            .zeros(18)  // SUMAT_1: no debits
            .amount("SUMAT_2", 16, totals.amount)
            .literal("00")  // DECIM
            .code("ORIGEN", 10, loc.EMISOR)
            .blanks(25)
            .literal(office)
            .literal(batchNumber);
    }
};

const Exported ganaderoNacha{"RXBC0:BCOGANADERONVO1@F", entryOf<GanaderoNacha>};

}  // namespace
}  // namespace qvbc::colombia2
