// Bancolombia's PAB file. Where one classification tells several companies apart, it pays one of them.
#include <algorithm>

#include "banks/ach/bancolombia_window.h"

namespace qvbc::ach {
namespace {

// The employee's column for a criterion, unless the criterion is one of `unknown`.
std::string_view columnUnless(std::string_view criterion, std::initializer_list<std::string_view> unknown) {
    const auto isIt = [&](std::string_view name) { return sameCode(name, criterion); };
    return std::ranges::any_of(unknown, isIt) ? std::string_view() : criterionColumn(criterion);
}

class BancolombiaPab final : public BancolombiaPayrollWindow {
public:
    explicit BancolombiaPab(Session& on)
        : BancolombiaPayrollWindow(on, "Rxbc0:ACHsPAB", "Transferencia Bancolombia PAB") {}

private:
    void describe() override {
        readFileParameter();
        byCompany_ = !isBlank(glo.TRCINDICECIA) &&
                     sameCode(parameter({"Rxbc:ACHsPAB_Indice", "Manejar Indice del TRC por Compañia ", "N"}), "S");
        readOtherParameters("Rxbc:");

        window.tab("Generales");
        field("Companñia :", {"LOC:DATO_INDICE", company_}, 20).show(byCompany_);
        window.lookupButton("?Button10", [this] { lookUpCompany(); }).show(byCompany_);
        if (byCompany_) require(company_);
        payrollTransferFields();
        applicationField();
        eraseOption();
        employeeCheck();
        credipagoFields();
        variablesTab("Rxbc0:");
    }

    void lookUpCompany() {
        glo.INDICE = glo.TRCINDICECIA;
        buffers.dts = {};
        buffers.dts.CRITERIO = glo.TRCINDICECIA;
        buffers.dts.CODIGO = company_;
        if (suite.lookUp(Lookup::BRWDTS, Request::Select) == Response::Completed) company_ = buffers.dts.CODIGO;
        if (company_.empty() || isBlank(buffers.dts.EMPRESA) || isBlank(buffers.dts.NIT)) {
            return window.focus("?LOC:DATO_INDICE");
        }
        loc.EMPRESA = buffers.dts.EMPRESA;
        loc.NIT = buffers.dts.NIT;
    }

    void generate() override {
        PaymentRun run = newPabRunIn(BancolombiaFormat::Pab);
        if (byCompany_) limitToCompany(run);
        if (glo.byAgreement()) stampClassification(run);
        pay(session, run);
    }

    void limitToCompany(PaymentRun& run) {
        const std::string_view column = columnUnless(glo.TRCINDICECIA, {"Empleado", "Ccostos", "Convenio"});
        if (column.empty()) return;
        run.payees.also = [this, column](const Candidate& candidate) {
            return sameCode(fieldText(candidate.emp, column), company_);
        };

        // The engines' UPPER leaves ñ and accents alone, so each of the ledger's spellings is named.
        Sql& ofCompany = run.ledger.cleanUp.condition;
        ofCompany.add(cat(" AND  CHQT.", column, " IN (?"), company_);
        for (const auto& row : db.texts(Sql(cat("SELECT DISTINCT ", column, " FROM CHQT")))) {
            if (sameCode(row.front(), company_)) ofCompany.add(", ?", row.front());
        }
        ofCompany.add(")");
    }

    // The ledger files a payment by agreement under the range that chose it, not where the employee belongs.
    static void stampClassification(PaymentRun& run) {
        const Scope& scope = run.selection.scope;
        const std::string_view column = columnUnless(scope.CLASIFICA, {"Empleado", "Depto", "Ccosto", "Convenio"});
        if (column.empty()) return;
        run.ledger.adjustRow = [column, code = scope.HASTA](const Payment&, CHQT& row) {
            setFieldText(row, column, code);
        };
    }

    bool byCompany_ = false;
    Text<20> company_;  // its code in the classification glo.TRCINDICECIA
};

const Exported bancolombiaPab{"RXBC0:ACHSPAB@F", entryOf<BancolombiaPab>};

}  // namespace
}  // namespace qvbc::ach
