// Colmena's file for the ACH network: one record of 160 characters for each payment, no header.
#include "banks/ach/family.h"

namespace qvbc::ach {
namespace {

constexpr const char* transferTypeTip =
    "- Individual, Genere banco por banco, al generar el\r\n"
    "  primero borre el archivo, en los demás seleccione No\r\n"
    "  en la opción de Borrado. En cada banco matricule\r\n"
    "  el Codigo ACH  en identificación ACH.\r\n"
    "- Codigo ACH, Se genera una sola vez, pero debe \r\n"
    "  crear el Banco Colmena, y en sucursal matricule todos\r\n"
    "  los Banco que hacen parte de Codificación ACH\r\n"
    "  incluyendre Colmena,en cada sucursal matricule el\r\n"
    "  respectivos código en Código Entidad.";

class ColmenaAch final : public TransferWindow {
public:
    explicit ColmenaAch(Session& on)
        : TransferWindow(on, "Rxbc0:ColmenaACH", "Transferencia Colmena ACH Ver 09/092010") {
        button.progressLast = true;
    }

private:
    struct : Debug {
        Text<10> TIPOTRANS{"Individual"};
        Text<10> DESCRIPCION;
        Text<30> REFERENCIA;
    } loc;

    void describe() override {
        glo.OUPUT =
            orElse(parameter({"BctColmACH:ouput", "Archivo Salido de Banco", "a:\\Pagos.Dat"}), "A:\\Pagos.TXT");
        loc.DEBUG = numberParameter("Rxbc:ColmenaACHDebug", "Visualizar transfercia ColmenaAch") != 0;
        loc.DEBUGEMP = parameter({"Rxbc:ColmenaACHDebugEmp", "Visualizar transfercia ColmenaAch para empleado "});

        window.tab("General");
        periodFields();
        bankField();
        fileField();
        window.line("Tipo de Transferencia :");
        window.dropList({"LOC:TIPOTRANS", loc.TIPOTRANS}, choicesOf({"Individual", "Codigo ACH"}))
            .tip(transferTypeTip);
        field("Información Adicional :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10).tip("Información Adicional");
        field("Referencia :", {"LOC:REFERENCIA", loc.REFERENCIA}, 30);
        selectionTypeField();
        eraseOption();
        employeeCheck();

        window.tab("Visualizacion");
        debugFields(loc, "Visualizacion   General ===>  Rxbc0:ColmenaACHDebug",
                    "Por Empleeado ===> Rxbc0:ColmenaACHDebugEmp");
        button.incomplete.caption = "Revise";
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payroll = PayrollScan::byBankAndConcept();
        run.file->refusal = "{error} DET {reason}";

        const std::string achCode = db.get<BCO>(glo.BCO).CDGACH;
        run.layout.rounding = Rounding::Units;
        run.layout.detail = [&](const Payment& payment) {
            return detail(payment, loc.TIPOTRANS == "Individual" ? achCode : payment.bcu.COD_ENT);
        };
        run.nobodyPaid = {"Enlace de Colmena no generado", "Revise", Icon::Stop};
        keepLog(run);
        pay(session, run);
    }

    void keepLog(PaymentRun& run) {
        run.logHeading = logHeading("BANCOLOMBIA - El proceso Rxbc0:ColmenaACH");
        run.debug = loc;
        if (loc.DEBUG) run.payroll.statementBuilt = [this](std::string_view statement) { log.add(statement); };
        run.trace = [this](Step step, const Candidate& candidate) {
            if (step == Step::Read) log.add(employeeLine(candidate, glo.BCO), choiceInLog(selection()));
        };
        run.scanned = [this](const Payments& shares) {
            for (const Payment& share : shares) {
                if (share.traced) log.add(shareLine(share, glo.BCO));
            }
        };
    }

    [[nodiscard]] Record detail(const Payment& payment, std::string_view bankCode) const {
        return Record("DET", 160)
            .literal("6")
            .literal(sameCode(payment.qempt().TIPO_CTA, "A") ? "32" : "22")  // CODTRANS
            .amount("VLRPAG", 10, payment.amount)
            .literal("00")
            .code("CTABNF", 17, payment.qempt().CTA_BCO)
            .text("CODBCO", 9, bankCode)
            .code("IDBNF", 15, payment.qempt().IDTERCERO)
            .text("NMBBNF", 22, payment.name())
            .literal("V ")  // VLDIDT
            .blanks(13)
            .text("DESCRIP", 10, loc.DESCRIPCION)
            .text("REFEREN", 30, loc.REFERENCIA)
            .blanks(27);
    }
};

const Exported colmenaAch{"RXBC0:COLMENAACH@F", entryOf<ColmenaAch>};

}  // namespace
}  // namespace qvbc::ach
