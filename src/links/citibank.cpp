// The Citibank link, in records of 160 characters: a header, then one numbered payment order for each payment.
#include "links/link_window.h"
#include "transfer/link_row.h"
#include "transfer/places.h"

namespace qvbc::links {
namespace {

class CitibankLink final : public LinkWindow {
public:
    explicit CitibankLink(Session& on) : LinkWindow(on, "Qvbc0:nen086", "transferencia CITIBANK") {}

private:
    long ORD_PAG = 0;  // as typed; 0 goes on from the stored number

    void describe() override {
        periodFields();
        field("Archivo :", {"ENL:ARH_CITI", enl.ARH_CITI}, 60).tip("Archivo CITIBANK");
        dateField("Fecha de Envio :", {"ENL:FCH_PAG", enl.FCH_PAG}).tip("Fecha de Pago");
        dateField("Fecha Aplicacion Pago :", {"ENL:FCH_APL", enl.FCH_APL}).tip("Fecha de Pago");
        field("Nro de la Orden de Pago :", {"ENL:ORD_PAG", ORD_PAG}, 8).shownAs([this] {
            return ORD_PAG == 0 ? "" : cat(ORD_PAG);
        });
        field("Cuenta a Débitar :", {"ENL:CTA_CITI", enl.CTA_CITI}, 16).tip("Banco CITIBANK");
        linkBankField({"ENL:BCO_CITI", enl.BCO_CITI}, "Banco CITIBANK");
        window.line("Codigo del Pago");
        window.option({"ENL:PGO_CITI", enl.PGO_CITI}, {{"02 Nomina", "02"}}).tip("Banco CITIBANK");
        eraseOption();
        employeeCheck();
        button.progressLast = true;
    }

    void generate() override {
        // A typed number wins; otherwise the stored one is read back from a date column as its day
        // number. With 500 stored and three payments, the orders are 500, 501 and 502, and 503 is
        // stored for the next run.
        const long firstOrder = ORD_PAG != 0 ? ORD_PAG : storedLinkRow(db).value_or(ENL{}).ORD_PAG.dayNumber();

        PaymentRun run = runFromGlobals(glo, enl.BCO_CITI, enl.ARH_CITI, selection());
        // Header and details send "00" as their decimals, so the amounts have to be whole units.
        run.layout.rounding = Rounding::Units;
        run.layout.header = [this](const Totals& totals) { return header(totals); };
        // One Places serves the whole run; it is declared before the function that refers to it
        // and lives until pay() returns.
        Places places(db);
        run.layout.detail = [&](const Payment& payment) {
            return detail(payment, firstOrder + payment.number - 1, places);
        };
        run.ledger.entry.account = enl.CTA_CITI;
        run.store = [&](const Payments& payments) {
            // A run that paid nobody used no order number, so the stored one must not move.
            if (!payments.empty()) store(asOrderColumn(firstOrder + std::ssize(payments)));
        };
        run.nobodyPaid = {"Enlace del CitiBank no generado", "revise", Icon::Question};
        pay(session, run);
    }

    // Takes the number already turned into a Date, the form in which the column holds it. The
    // window's other fields are not kept here.
    void store(Date nextOrder) {
        changeLinkRow(db, [&](ENL& row) {
            row.FCH_PAG = enl.FCH_PAG;
            row.FCH_APL = enl.FCH_APL;
            row.ORD_PAG = nextOrder;
        });
    }

    // The widths add up to 160, so a change to one has to be made up in the last blanks. The
    // sending date is FCH_PAG, with its year.
    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("CAB", 160)
            .literal("1")  // TIPREG
            .count("NROREG", 5, totals.count)
            .amount("TTLPAG", 13, totals.amount)
            .literal("00")  // DECPAG
            .text("FCHENV", 6, enl.FCH_PAG.format("YYMMDD"))
            .blanks(4)  // OFCPRC
            .code("NROCTA", 11, enl.CTA_CITI)
            .literal("001")  // NROARH
            .literal("009")  // CDGBCO
            .text("TIPPGO", 2, enl.PGO_CITI)
            .blanks(110);
    }

    // Here too the widths make 160. FCHPAG is filled from the other date, FCH_APL, as month and
    // day: 5 March is 0305. An account type other than "A" goes as "1".
    [[nodiscard]] Record detail(const Payment& payment, long order, Places& places) const {
        return Record("DET", 160)
            .literal("2")  // TIPREG
            .text("TIPCTA", 1, payment.qempt().TIPO_CTA == "A" ? "2" : "1")
            .text("DIRBNF", 30, payment.qempt().DIRECCION)
            .text("CIUDPT", 15, cityAndDepartment(payment.emp, places))
            .text("FCHPAG", 4, enl.FCH_APL.format("MMDD"))
            .code("NROCTA", 16, payment.qempt().CTA_BCO)
            .zeros(4)  // OFCPAG
            .amount("VLRPAG", 11, payment.amount)
            .literal("00")  // DECPAG
            .code("IDFBNF", 15, payment.qempt().IDTERCERO)
            .text("NMBBNF", 30, payment.name())
            .count("ORDPAG", 9, order)
            .literal("009")  // BCOBNF
            .blanks(19);
    }

    // Empty for a blank or unknown city, so the column is left blank and the payment still goes
    // out. The blank test comes first and spares a lookup.
    [[nodiscard]] static std::string cityAndDepartment(const EMP& emp, Places& places) {
        const CIU* city = isBlank(emp.CIUDAD) ? nullptr : places.city(emp.CIUDAD);
        return city != nullptr ? cat(city->DESCRIPCION, " ", places.departmentName(city->DEPARTAMENTO)) : "";
    }
};

const Exported citibankLink{"QVBC0:NEN086@F", entryOf<CitibankLink>};

}  // namespace
}  // namespace qvbc::links
