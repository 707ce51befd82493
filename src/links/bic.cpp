// The BIC link: a detail file with its one-line control file or, "En Línea", one file of ten named columns.
#include "links/link_window.h"
#include "transfer/link_row.h"

namespace qvbc::links {
namespace {

// 7 savings, 1 current.
std::string accountType(const QEMPT& paid) {
    return paid.TIPO_CTA == "A" ? "7" : "1";
}

// The delimiter also follows the last field here, unlike in the control record. PROP_CTA becomes
// "1" for "A" and "0" for anything else.
Record detail(const Payment& payment) {
    return Record("BIC", Delimiter{.afterLastField = true})
        .code("CUENTA_CTE", 11, payment.qempt().CTA_BCO, Align::Left)
        .decimal("VALOR", 12, payment.amount, Align::ZeroFilled)
        .text("TIPO_CTA", 1, accountType(payment.qempt()))
        .text("PROP_CTA", 1, payment.qempt().PROP_CTA == "A" ? "1" : "0");
}

// Takes its sum and count from the same payments as the detail file, so the two files agree. A
// payment date of 5 March 2024 is sent as 240305.
Record control(const Glo& glo, const ENL& enl, const Totals& totals) {
    return Record("BIT", Delimiter{})
        .code("CUENTA_CTE", 11, enl.CUENTA_DB, Align::Left)
        .decimal("VALOR", 12, totals.amount, Align::ZeroFilled)
        .count("N_REG", 5, totals.count, Align::ZeroFilled)
        .text("FENVIO", 6, enl.FCH_PAG.format("YYMMDD"))
        .text("PERIODO", 6, glo.PRD_PAG);
}

// An amount of 0 leaves its column empty; any other is written without decimals.
Record onLineDetail(const Glo& glo, const BCO& bank, const Payment& payment, std::string_view name) {
    constexpr std::size_t any = Record::anyWidth;
    // The name's column is as wide as the name itself, so nothing is cut or padded here; the
    // caller must pass a name that fits the line.
    return Record("BIC", Delimiter{})
        .code("Cuenta", any, payment.qempt().CTA_BCO)
        .code("Documento", any, payment.qempt().EMPLEADO)
        .text("Nombre", length(name), name, Align::Left)
        .code("Entidad", any, bank.CDGACH)
        .text("Tipo", 1, accountType(payment.qempt()))
        .literal("S")  // Local
        .code("Valor", any, payment.amount == 0 ? "" : payment.amount.fixed(0))
        .text("Concepto", any, glo.DSCCPT)
        .text("Referencia", any, glo.REFBIC)
        .literal("0");  // Cheque
}

// A line takes 250 characters, and the name gets what the other columns leave. Where it is cut it may end in a
// blank, but a tab that ends a given name or a surname is trimmed with it.
Record fittedOnLineDetail(const Glo& glo, const BCO& bank, const Payment& payment) {
    // The line is first built with an empty name to measure the other columns. If they and their
    // delimiters take 90 characters, the name may have 160.
    const std::size_t room = 250 - length(onLineDetail(glo, bank, payment, "").line());
    return onLineDetail(glo, bank, payment, left(payment.givenNamesFirst(), room));
}

PaymentRun bicRun(Session& session, const Selection& selection) {
    const ENL& enl = session.buffers().enl;
    PaymentRun run = runFromGlobals(session.glo(), enl.BANCO_BIC, enl.ARH_BIC, selection);
    run.layout.rounding = Rounding::Units;
    // An empty run still empties the control file, and still heads the on-line one.
    run.layout.written = Layout::When::Always;
    return run;
}

void generateWithControl(Session& session, const Selection& selection) {
    const ENL& enl = session.buffers().enl;
    PaymentRun run = bicRun(session, selection);
    run.file->refusal = "{error} {reason}";
    // The control file follows the detail file's choice to append or start anew, so that one is
    // not extended while the other is replaced.
    run.furtherFiles = {{.name = enl.ARHCTL_BIC, .append = run.file->append}};
    // The function refers to the local run, not to a copy, so run has to stay in place until pay()
    // returns.
    run.layout.writeFiles = [&](Output& output, const Payments& payments) {
        output.file(*run.file).add(recordsOf(payments, detail));
        // Fetched outside the test below, so that an empty run reaches the control file too,
        // though it adds no record.
        OutputFile& controlFile = output.file(run.furtherFiles.front());
        if (!payments.empty()) controlFile.add(control(session.glo(), enl, totalsOf(payments)));
    };
    run.ledger.entry.account = enl.CUENTA_DB;
    // Keeps the window's values for the next opening, but not after a run that paid nobody. Only
    // these five columns are set; the row also holds values of other links.
    run.store = [&](const Payments& payments) {
        if (payments.empty()) return;
        changeLinkRow(session.db(), [&](ENL& row) {
            row.BANCO_BIC = enl.BANCO_BIC;
            row.ARH_BIC = enl.ARH_BIC;
            row.ARHCTL_BIC = enl.ARHCTL_BIC;
            row.CUENTA_DB = enl.CUENTA_DB;
            row.FCH_PAG = enl.FCH_PAG;
        });
    };
    run.nobodyPaid = Message{"enlace del bic no generado"};
    pay(session, run);
}

void generateOnLine(Session& session, const Selection& selection) {
    PaymentRun run = bicRun(session, selection);
    const BCO bank = session.db().get<BCO>(run.bank);
    run.layout.write = [&](OutputFile& file, const Payments& payments) {
        // A run appended to an existing file adds no second heading. The ten names stand in the
        // order in which onLineDetail adds its columns.
        if (file.isNew()) {
            file.addText("Cuenta,Documento,Nombre,Entidad,Tipo,Local,Valor,Concepto,Referencia,Cheque\r\n");
        }
        file.add(recordsOf(payments,
                           [&](const Payment& each) { return fittedOnLineDetail(session.glo(), bank, each); }));
    };
    run.nobodyPaid = {"Enlace del BIC no generado", "Revise", Icon::Question};
    pay(session, run);
}

class BicLink final : public LinkWindow {
public:
    explicit BicLink(Session& on) : LinkWindow(on, "Qvbc0:nen040", "Transferencia Enlace BIC") {}

private:
    void describe() override {
        // The buffer is replaced by the stored row, or by an empty one, before the fields are laid
        // over it, so values left there by another window do not show.
        enl = storedLinkRow(db).value_or(ENL{});
        proposeReference();
        glo.DSCCPT = "NOMINA";
        glo.BORRA = "S";

        window.tab("Parámetros");
        linkBankField({"ENL:BANCO_BIC", enl.BANCO_BIC});
        // Choosing another period proposes the reference afresh and replaces one that was typed.
        periodFields({.periodChosen = [this] { proposeReference(); }});
        field("Archivo Detalle :", {"ENL:ARH_BIC", enl.ARH_BIC}, 60);
        window.line();
        window.check({"GLO:NUEVO", glo.NUEVO}, "En Línea BIC").tip("Formato \"En Línea BIC\"");
        window.check({"GLO:BORRA", glo.BORRA}, "Borrar Archivo Anterior").storing("S", "N");
        window.visibleWhen([this] { return glo.NUEVO; }, [this] { onLineFields(); });
        employeeCheck();
        window.visibleWhen([this] { return !glo.NUEVO; }, [this] { controlFields(); });

        requireThat([this] { return db.find<BCO>(enl.BANCO_BIC).has_value(); });
        // The on-line file carries neither the period nor the date, so these are demanded only for
        // the control record.
        requireThat([this] { return glo.NUEVO || (!glo.PRD_PAG.empty() && !enl.FCH_PAG.empty()); });
        button.name = "?BtnGenTrf";
        button.text = "&Transferir";
    }

    void onLineFields() {
        field("Referencia :", {"GLO:REFBIC", glo.REFBIC}, 12).tip("Referencia del Pago");
        field("Concepto :", {"GLO:DSCCPT", glo.DSCCPT}, 20).tip("Concepto de Pago");
    }

    void controlFields() {
        window.group("Transferencia de Fondos", [this] {
            field("Archivo Control :", {"ENL:ARHCTL_BIC", enl.ARHCTL_BIC}, 60);
            field("Cuenta A Débitar :", {"ENL:CUENTA_DB", enl.CUENTA_DB}, 16);
            dateField("Fecha de Pago :", {"ENL:FCH_PAG", enl.FCH_PAG}, "?Button5").tip("Fecha de Pago");
            window.control("?Button5").text("");  // a calendar without a letter, known by its tip
            field("Périodo de Pago :", {"GLO:PRD_PAG", glo.PRD_PAG}, 6).tip("Périodo de Pago");
        });
    }

    void proposeReference() {
        // Period 7 of 2024 gives "Sem.07.24": the number is padded to two digits and the year
        // gives its last two.
        glo.REFBIC = cat("Sem.", padLeft(cat(toNumber(glo.PRD)), 2, '0'), ".", slice(glo.ANO, 3, 4));
    }

    // Both generators take what they need from the session, not from this window, so they can also
    // be exported below under names of their own.
    void generate() override { (glo.NUEVO ? generateOnLine : generateWithControl)(session, selection()); }
};

const Exported bicLink{"QVBC0:NEN040@F", entryOf<BicLink>};
const Exported withControl{"QVBC0:OGENBIC@F", entryOfGenerator<generateWithControl>};
const Exported onLine{"QVBC0:OGENLINBIC@F", entryOfGenerator<generateOnLine>};

}  // namespace
}  // namespace qvbc::links
