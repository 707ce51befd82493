// BAC, Nicaragua: a header "B" with the totals, then a record "T" for each payment.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// Writes a header with the totals of the run and one record for each payment. The plan, the
// sending number and the transfer date come from the window and are repeated in header() and
// detail(), so that every payment can be matched to its header. classifiedRun() prepares the run,
// generate() adds the two record builders, and pay() carries it out.
class BacNicaragua final : public ClassifiedWindow {
public:
    explicit BacNicaragua(Session& on)
        : ClassifiedWindow(on, "Qvbc0:BACNIC", "Transferencia Banco de Nicaragua BAC") {}

private:
    struct {
        Text<20> PLANNOMINA{"0360"};
        Text<254> DESCRIPCION;
        Date FECHAT;
        long NUMERACION = 1;
    } loc;

    void describe() override {
        // The path inside parameter() is its declared default; orElse() also covers a parameter
        // that comes back blank.
        glo.OUPUT =
            orElse(parameter({"BctBACNICg:ouput", "Archivo Salido de Banco de Nicaragua", "c:\\BACNIC.txt"}),
                   "c:\\BACNIC.TXT");

        periodFields();
        bankField();
        fileField();
        field("Plan de Nomina :", {"LOC:PLANNOMINA", loc.PLANNOMINA}, 20);
        field("Descripcion del Pago :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 254);
        dateField("Fecha Transferencia :", {"LOC:FECHAT", loc.FECHAT}, "?Button6");
        field("Numeracion del Envio :", {"LOC:NUMERACION", loc.NUMERACION}, 5);
        // Numbers start at 1, the value that the window opens with; zero and negative ones do not
        // pass.
        requireThat([this] { return loc.NUMERACION > 0; });
        selectionFields();
    }

    void generate() override {
        PaymentRun run = classifiedRun("NICARAGUA");
        run.file->refusal = "{error} encabezado {reason}";
        // header() and detail() build records of 61 and 132 characters, and both are filled to 255
        // here. A new field therefore changes the width inside its own record, not the length of
        // the line.
        run.layout.header = [this](const Totals& totals) { return filledTo255(header(totals)); };
        run.layout.detail = [this](const Payment& payment) { return filledTo255(detail(payment)); };
        pay(session, run);
    }

    // Widths: 1 + 4 + 5 + 20 + 5 + 8 + 13 + 5 = 61.
    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("CTL", 61)
            .literal("B")
            .text("PLANNOMINA", 4, loc.PLANNOMINA)
            .count("NUMERACION", 5, loc.NUMERACION)
            .blanks(20)
            .zeros(5)
            .literal(loc.FECHAT.format("YYYYMMDD"))
            .cents("VALOR", 13, totals.amount)
            .count("TOTEMP", 5, totals.count);
    }

    // The plan and the number stand in the same columns as in the header, 2 to 5 and 6 to 10. The
    // widths add up to 132: 1 + 4 + 5 + 4 + 16 + 5 + 8 + 13 + 5 + 30 + 1 + 40.
    [[nodiscard]] Record detail(const Payment& payment) const {
        return Record("DTL", 132)
            .literal("T")
            .text("PLANNOMINA", 4, loc.PLANNOMINA)
            .count("NUMERACION", 5, loc.NUMERACION)
            .literal("00CC")
            .code("CODEMPLEADO", 16, payment.qempt().EMPLEADO)
            .count("CNS", 5, payment.number)
            .literal(loc.FECHAT.format("YYYYMMDD"))
            .cents("VALOR", 13, payment.amount)
            .blanks(5)
            .text("PLANILLA", 30, loc.DESCRIPCION)
            .blanks(1)
            .text("NOMBREAPEL", 40, payment.givenNamesFirst());
    }
};

const Exported bacNicaragua{"QVBC0:BACNIC@F", entryOf<BacNicaragua>};

}  // namespace
}  // namespace qvbc::international
