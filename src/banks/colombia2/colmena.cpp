// Colmena: one record of 24 characters for each payment, no header.
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Writes each payment as an account, a whole amount and two zero decimals, 13+9+2 characters.
// describe() sets the output file and the window, and generate() gives pay() a run that uses
// detail() for each line.
Record detail(const Payment& payment) {
    return Record("DET", 24)
        .code("CTABNF", 13, payment.qempt().CTA_BCO)
        .amount("VLRPAG", 9, payment.amount)
        .literal("00");  // DEC
}

class Colmena final : public TransferWindow {
public:
    explicit Colmena(Session& on) : TransferWindow(on, "Rxbc0:Colmena", "Transferencia Colmena") {}

private:
    void describe() override {
        glo.OUPUT = parameterOrDefault({"BctColm:ouput", "Archivo Salido de Banco", "a:\\Pagos.Dat"});

        periodFields();
        bankField();
        fileField();
        eraseOption();
        selectionTypeField();
        employeeCheck();
        button.progressLast = true;
        button.incomplete.caption = "Atencion";
        button.noMovements = {"NO EXISTE MOVIMIENTO LIQUIDADO", "Atencion", Icon::Stop};
    }

    void generate() override {
        PaymentRun run = newRun();
        // The payroll is scanned by bank and concept here, in place of the scan that newRun() sets
        // up.
        run.payroll = PayrollScan::byBankAndConcept();
        run.payroll.employeesRefusal = {"{error} EMP {reason} {sql}", true};
        run.file->refusal = "{error} DET {reason}";
        // Amounts must be whole before detail() sees them, because it writes the decimals as a
        // fixed "00".
        run.layout.rounding = Rounding::Units;
        run.layout.detail = detail;
        run.nobodyPaid = {"Enlace de Colmena no generado", "Revise", Icon::Stop};
        pay(session, run);
    }
};

const Exported colmena{"RXBC0:COLMENA@F", entryOf<Colmena>};

}  // namespace
}  // namespace qvbc::colombia2
