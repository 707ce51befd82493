// The five parameter forms of the bank links.
#include "frame/exports.h"
#include "links/link_form.h"
#include "transfer/link_row.h"

namespace qvbc::links {
namespace {

// The entries are bound straight to columns of `enl`, so typing changes the buffer at once and
// takeFields() has nothing to do here.
struct BicForm final : LinkForm {
    explicit BicForm(Session& on) : LinkForm(on, "Qvbc0:nen0053", "BIC") { helpKeyword = "nen0053"; }

    void describe() override {
        textField("Archivo de Detalle :", {"ENL:ARH_BIC", enl.ARH_BIC}, 60);
        textField("Archivo de Control :", {"ENL:ARHCTL_BIC", enl.ARHCTL_BIC}, 60);
        bankField({"ENL:BANCO_BIC", enl.BANCO_BIC});
        textField("Cuenta a debitar :", {"ENL:CUENTA_DB", enl.CUENTA_DB}, 11);
    }
};

// These are the two columns that ConaviWindow::linkRun() passes to its run as bank and file.
struct ConaviForm final : LinkForm {
    explicit ConaviForm(Session& on) : LinkForm(on, "Qvbc0:nen0058", "CONAVI") { helpKeyword = "nen0058"; }

    void describe() override {
        textField("Archivo :", {"ENL:ARH_CONAVI", enl.ARH_CONAVI}, 60);
        bankField({"ENL:BCO_CONAVI", enl.BCO_CONAVI});
    }
};

// Keeps two links on one form, each with its own file and bank columns: the DVV_PLT ones for the
// platform, the DAVI ones for the modem.
struct DaviviendaForm final : LinkForm {
    explicit DaviviendaForm(Session& on) : LinkForm(on, "Qvbc0:nen0061", "Davivienda") { helpKeyword = "nen0061"; }

    void describe() override {
        const std::string fileTip = "Archivo davivienda Platafroma";
        const std::string bankTip = "Banco Davivienda Plataforma";
        window.group("Plataforma", [&] {
            textField("Archivo :", {"ENL:ARH_DVV_PLT", enl.ARH_DVV_PLT}, 60).tip(fileTip);
            bankField({"ENL:BCO_DVV_PLT", enl.BCO_DVV_PLT}).tip(bankTip);
        });
        window.group("Modem ", [&] {
            textField("Archivo :", {"ENL:ARH_DAVI", enl.ARH_DAVI}, 60).tip(fileTip);
            // The first group's lookup button already has the default name, so the second needs
            // one of its own.
            bankField({"ENL:BCO_DAVI", enl.BCO_DAVI}, "?CallLookup:2").tip(bankTip);
            textField("Cuenta a Débitar :", {"ENL:CTA_DAVI", enl.CTA_DAVI}, 16).tip(bankTip);
        });
    }
};

struct CitibankForm final : LinkForm {
    explicit CitibankForm(Session& on) : LinkForm(on, "Qvbc0:nen0062", "CITIBANK") { helpKeyword = "nen0062"; }

    void describe() override {
        // ORD_PAG is a date column that holds an order number as its day number. Day number 1234
        // is shown as "1234", and an empty date leaves the entry blank.
        if (!enl.ORD_PAG.empty()) ORD_PAG = cat(enl.ORD_PAG.dayNumber());

        textField("Archivo :", {"ENL:ARH_CITI", enl.ARH_CITI}, 60).tip("Archivo CITIBANK");
        bankField({"ENL:BCO_CITI", enl.BCO_CITI}).tip("Banco CITIBANK");
        textField("Nro de la Orden de Pago :", {"ENL:ORD_PAG", ORD_PAG}, 8).tip("Fecha de Pago");
        window.label("Número para Conciliación Bancaria");
        window.line("Tipo de Pago");
        window.option({"ENL:PGO_CITI", enl.PGO_CITI}, {{"02 Nomina", "02"}}).tip("Banco CITIBANK");
        textField("Cuenta a Débitar :", {"ENL:CTA_CITI", enl.CTA_CITI}, 16).tip("Banco CITIBANK");
    }

    // Runs after the required fields are checked and before anything is stored, so a Failure here
    // leaves the row as it was. A blank entry counts as 0; "12a" or "-5" is refused, because only
    // digits pass.
    void takeFields() override {
        const std::string typed = orElse(trim(ORD_PAG), "0");
        if (!isDigits(typed)) throw Failure(cat("La orden de pago \"", typed, "\" no es un número."));
        enl.ORD_PAG = asOrderColumn(toNumber(typed));
    }

    // The order number as typed. It stands apart from `enl` because the column itself is a date.
    Text<8> ORD_PAG;
};

// The file and bank kept here are the ones SantanderWindow::runOf() uses; the account to debit and
// its type are asked for on the link window instead.
struct SantanderForm final : LinkForm {
    explicit SantanderForm(Session& on) : LinkForm(on, "Qvbc0:nen0063", "SANTANDER") { helpKeyword = "nen0063"; }

    void describe() override {
        textField("Archivo :", {"ENL:ARH_BCA", enl.ARH_BCA}, 60).tip("Archivo SANTANDER");
        bankField({"ENL:BCO_BCA", enl.BCO_BCA}).tip("Banco SANTANDER");
    }
};

// All five forms edit the same ENL row. On a change, LinkForm::store() writes only edited columns,
// so the settings of the other banks stay as they are.
const Exported bicForm{"QVBC0:NEN0053@F", entryOfForm<BicForm>};
const Exported conaviForm{"QVBC0:NEN0058@F", entryOfForm<ConaviForm>};
const Exported daviviendaForm{"QVBC0:NEN0061@F", entryOfForm<DaviviendaForm>};
const Exported citibankForm{"QVBC0:NEN0062@F", entryOfForm<CitibankForm>};
const Exported santanderForm{"QVBC0:NEN0063@F", entryOfForm<SantanderForm>};

}  // namespace
}  // namespace qvbc::links
