// The Conavi link: its window, which chooses among three formats, and the first of them, an account and a value.
#include "links/link_window.h"
#include "transfer/link_row.h"

namespace qvbc::links {
namespace {

// Account 13, value 11 and blanks 2 make the 26 characters.
Record detail(const Payment& payment) {
    return Record("AVI", 26)
        .code("CUENTA_CTE", 13, payment.qempt().CTA_BCO)
        .cents("VAL_ENT", 11, payment.amount, Align::Left)
        .blanks(2);  // VAL_DEC
}

// Also exported on its own, so it reads the bank and the file from the session's buffer and not
// from the window.
void generateFirstFormat(Session& session, const Selection& selection) {
    const ENL& enl = session.buffers().enl;
    PaymentRun run = runFromGlobals(session.glo(), enl.BCO_CONAVI, enl.ARH_CONAVI, selection);
    run.layout.detail = detail;
    pay(session, run);
}

class ConaviLink final : public LinkWindow {
public:
    explicit ConaviLink(Session& on) : LinkWindow(on, "Qvbc0:nen080", "Transferencia Enlace CONAVI") {}

private:
    struct {
        Text<1> ULTFORCONAVI;
    } loc;

    void describe() override {
        // Only shown in the window, yet it decides in generate() which of the two newer formats is
        // called.
        loc.ULTFORCONAVI = parameter({"AVI:UltimoFormato", "Ultimo formato"});
        enl = storedLinkRow(db).value_or(ENL{});
        // Every opening starts from NOE, whatever an earlier window left in the globals.
        glo.TRFTFE = "NOE";

        linkBankField({"ENL:BCO_CONAVI", enl.BCO_CONAVI});
        require(enl.BCO_CONAVI);
        periodFields();
        field("Archivo :", {"ENL:ARH_CONAVI", enl.ARH_CONAVI}, 60);
        eraseOption();
        employeeCheck();
        button.progressLast = true;
        window.line();
        window.check({"GLO:NUEVO", glo.NUEVO}, "Nuevo Formato ").tip("Nuevo Formato");
        window.display({"LOC:ULTFORCONAVI", loc.ULTFORCONAVI}, 1);
        window.line("Tipo de Traslado :");
        // An interbank payroll, NOA, is sent as NOE too.
        window.dropList({"GLO:TRFTFE", glo.TRFTFE}, {{"NOE", "NOE"}, {"TFE", "TFE"}, {"NOA", "NOE"}})
            .tip(
                "Traslado de Fondos\nNOE -  Nomina Conavi Bancolombia\nTFE  -  Transferencia Conavi Bancolombia\n"
                "NOA - Nomina InterBancaria")
            .enabledWhen([this] { return glo.NUEVO; });
    }

    void generate() override {
        // The first format makes no use of the kind of transfer, so that list is enabled only for
        // the new ones.
        if (!glo.NUEVO) return generateFirstFormat(session, selection());
        // "S" opens the 189-byte format; any other value, a blank included, opens the one of 40 or
        // 57 characters.
        session.call(sameCode(loc.ULTFORCONAVI, "S") ? "RXBC0:OGENCONAVIN@F" : "QVBC0:OGENCAVIN@F", {});
    }
};

const Exported conaviLink{"QVBC0:NEN080@F", entryOf<ConaviLink>};
const Exported firstFormat{"QVBC0:OGENCAVI@F", entryOfGenerator<generateFirstFormat>};

}  // namespace
}  // namespace qvbc::links
