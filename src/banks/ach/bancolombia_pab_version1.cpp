// Version 1 of Bancolombia's PAB file, in which an empty line follows every record.
#include "banks/ach/bancolombia_window.h"

namespace qvbc::ach {
namespace {

class BancolombiaPabVersion1 final : public BancolombiaPayrollWindow {
public:
    explicit BancolombiaPabVersion1(Session& on)
        : BancolombiaPayrollWindow(on, "Rxbc0:ACHsPABVer1", "Transferencia Bancolombia PAB Ver 1") {}

private:
    void describe() override {
        readFileParameter();
        readOtherParameters("Rxbc0:");

        window.tab("Generales");
        payrollTransferFields();
        applicationField();
        eraseOption();
        employeeCheck();
        extraPeriodFields("?CallLookup:5", Lookup::SLCCPR1, "Periodo :");
        credipagoFields();
        variablesTab("Rxbc0:");
    }

    void generate() override {
        // The format makes the class of transaction, the debit account and the bank code
        // zero-filled numbers, while the employee's identity and account become text. In the plain
        // PAB format it is the other way round.
        PaymentRun run = newPabRunIn(BancolombiaFormat::PabVersion1);
        // The first pair ends the record and the second makes the empty line, so a record of 264
        // columns takes 268 bytes. It must be set before pay writes the file.
        run.file->lineEnd = "\r\n\r\n";
        pay(session, run);
    }
};

const Exported bancolombiaPabVersion1{"RXBC0:ACHSPABVER1@F", entryOf<BancolombiaPabVersion1>};

}  // namespace
}  // namespace qvbc::ach
