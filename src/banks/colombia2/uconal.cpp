// UCONAL: a control line, then one line of 70 characters for each payment. A file that is kept grows from run to
// run, and its control line counts and sums all of it.
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// The control line.
struct RCT {
    std::string FCHPRC;
    Totals totals = {};
};

Record control(const RCT& rct) {
    return Record("RCT", 24)
        .literal(rct.FCHPRC)
        .count("REGTTL", 4, rct.totals.count)
        .amount("VLRTTL", 10, rct.totals.amount)
        .literal("00");
}

// As an earlier run left it; nothing for an empty file.
std::optional<RCT> earlierControl(const OutputFile& file, std::string_view name) {
    const std::vector<std::string> lines = file.lines();
    if (lines.empty()) return std::nullopt;
    const std::string first = clip(lines.front());
    if (first.size() != 24 || !isDigits(first)) {
        throw Failure(cat("El archivo ", name, " no empieza con un registro de control de UCONAL.",
                          "|No se generó el archivo."));
    }
    return RCT{slice(first, 1, 8), {toNumber(slice(first, 9, 12)), Amount::parse(slice(first, 13, 22)).value()}};
}

Record detail(const Payment& payment, std::string_view date, const BCO& bank) {
    return Record("RDT", 70)
        .code("NROCTA", 15, payment.qempt().CTA_BCO)
        .literal(date)  // FCHPRC
        .literal("D")   // DEBCRD
        .amount("VLRTTL", 10, payment.amount)
        .literal("00")
        .zeros(28)    // FILLER
        .ofCompany()  // the paying bank's, the same in every line
        .digits("CDGACH", 6, bank.CDGACH);
}

class Uconal final : public TransferWindow {
public:
    explicit Uconal(Session& on) : TransferWindow(on, "Rxbc0:WinUconal", "Transferencia UCONAL") {}

private:
    struct {
        std::string ARCHIVO;  // what goes before the file's own name
        Text<4> BCO;
    } loc;

    void describe() override {
        loc.ARCHIVO = parameter({"Uco:archivo", "Archivo"});
        loc.BCO = parameter({"Uco:bco", "Banco"});

        const Handler nameFile = [this] {
            glo.OUPUT = cat(loc.ARCHIVO, "CO", processingDate().format("YYMMDD"), ".", db.get<BCO>(loc.BCO).CDGACH);
        };
        periodFields({.periodChosen = nameFile});
        bankField({.code = {"LOC:BCO", loc.BCO}, .width = 4, .chosen = nameFile});
        fileField();
        eraseOption();
        employeeCheck();
        button.progressLast = true;
        button.requiresBank = button.requiresFile = false;
        refuseWithQuestionIcon();
        rightsQuestionIcon = Icon::Information;
    }

    [[nodiscard]] Date processingDate() const {
        const CPR period = db.get<CPR>(glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD);
        return period.F_PROCESO.empty() ? period.F_FINAL : period.F_PROCESO;
    }

    void generate() override {
        glo.BCO = loc.BCO;
        PaymentRun run = newRun();
        run.payroll.payable = [](Amount net) { return net.rounded(); };
        run.layout.rounding = Rounding::Units;
        run.layout.written = Layout::When::Always;
        run.layout.write = [this](OutputFile& file, const Payments& payments) { write(file, payments); };
        run.ledger.asWritten = true;
        run.nobodyPaid = {"Enlace del Banco UCONAL no generado", "Revise", Icon::Question};
        pay(session, run);
    }

    void write(OutputFile& file, const Payments& payments) const {
        const std::string date = processingDate().format("YYYYMMDD");
        const BCO bank = db.get<BCO>(loc.BCO);
        const RCT before = earlierControl(file, glo.OUPUT).value_or(RCT{date});
        // Added lines carry the date that the file had so far.
        const std::vector<Record> details =
            recordsOf(payments, [&](const Payment& payment) { return detail(payment, before.FCHPRC, bank); });

        const Totals added = totalsOf(payments);
        file.replaceFirstLine(
            control({date, {before.totals.count + added.count, before.totals.amount + added.amount}}));
        file.add(details);
    }
};

const Exported uconal{"RXBC0:WINUCONAL@F", entryOf<Uconal>};

}  // namespace
}  // namespace qvbc::colombia2
