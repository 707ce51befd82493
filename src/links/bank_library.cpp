// "Por Proceso Definido": hands the payroll over to the bank's own generator library (docs/bank-library.md).
#include "links/link_window.h"

namespace qvbc::links {
namespace {

// Beside the statuses that loading and calling answer.
constexpr int refusedName = 3;

// Anybody who edits banks can set the name, so it must not lead out of the folder of the libraries.
bool isPlainName(const std::string& name) {
    constexpr std::string_view allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    return !name.empty() && name.find_first_not_of(allowed) == std::string::npos;
}

class BankLibrary final : public LinkWindow {
public:
    explicit BankLibrary(Session& on) : LinkWindow(on, "Qvbc0:nen090", "Por Proceso Definido") {}

private:
    void describe() override {
        periodFields();
        linkBankField({"ENL:BCO_DAVI", enl.BCO_DAVI}, "Banco Davivienda Plataforma", "Banco  :");
        window.line("Proceso Definido :");
        window.display({"BCO:DLL_GEN", buffers.bco.DLL_GEN}, 5);
        eraseOption().tip("");
        button.icon.clear();
        button.closesWindow = false;
        button.progressLast = true;
    }

    void generate() override {
        // This window chooses nobody, so the library's ledger clean-up must not follow an earlier run's range.
        glo.CLASIFICA.clear();
        const std::string name = buffers.bco.DLL_GEN;
        const std::string path = cat(clip(glo.PATHDLL), name, ".dll");
        int status = refusedName;
        try {
            if (isPlainName(name)) status = session.callLibrary(path, upper(name) + "@F");
        } catch (...) {
            // The bank's reason is shown all the same; the bar is ready for another run.
            glo.TREG = 0;
            throw;
        }
        if (status != 0) session.show({cat("Error de Ejecución del DLL : ", status, path), "", Icon::Question});
        glo.TREG = 0;
    }
};

const Exported bankLibrary{"QVBC0:NEN090@F", entryOf<BankLibrary>};

}  // namespace
}  // namespace qvbc::links
