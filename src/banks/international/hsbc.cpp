// HSBC: one record for every account of everybody with a net, whatever his payment form or bank; no header.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// A blank for any other class.
std::string_view documentType(std::string_view documentClass) {
    // The comparison is exact, so a lower-case "c" or an empty class finds no match either.
    for (const auto& [letter, type] :
         {std::pair{"P", "0"}, {"C", "1"}, {"E", "2"}, {"N", "3"}, {"T", "4"}, {"R", "5"}}) {
        if (documentClass == letter) return type;
    }
    // One blank and not an empty text, because the type takes one place in the record and the
    // fields after it must not move.
    return " ";
}

class Hsbc final : public ClassifiedWindow {
public:
    explicit Hsbc(Session& on) : ClassifiedWindow(on, "Qvbc0:HSBC", "Transferencia Banco HSBC") {}

private:
    struct {
        Text<3> OFIENTREGA;  // these two are for cheques, and the file has no place for them
        Text<6> REFINTERNA;
        Text<15> NROPRODUCTO;
        Text<80> INFADICIONAL;
    } loc;

    // Runs before the fields are declared, so that they open with the stored values. INFADICIONAL
    // gets no entry field in describe(), which makes its parameter the one way to set it from
    // here.
    void readParameters() {
        glo.OUPUT = parameterOrDefault({"HSBC:rutaplano", "Archivo Salida de Banco HSBC", "c:\\HSBC.txt"});
        loc.OFIENTREGA = parameter({"HSBC:Oficinainterna", "Código de la Oficina donde será entregado el cheque"});
        loc.REFINTERNA = parameter(
            {"HSBC:Refinterna", "Referencia interna dada por la empresa a la transferencia o cheque requerido"});
        loc.NROPRODUCTO = parameter({"HSBC:NroProducto", "Número de Producto", "NOMINA"});
        loc.INFADICIONAL = parameter({"HSBC:InfAdicional", "Información Particular de la transacción efectuada"});
    }

    void describe() override {
        readParameters();

        payrollFields();
        fileField();
        bankField();
        field("Código Oficina Entrega :", {"LOC:OFIENTREGA", loc.OFIENTREGA}, 3);
        field("Referencia Interna :", {"LOC:REFINTERNA", loc.REFINTERNA}, 6);
        field("Numero del Producto :", {"LOC:NROPRODUCTO", loc.NROPRODUCTO}, 15);
        // Each hint pairs a value with the parameter it is read from, in the spelling that
        // readParameters() uses. Change both together.
        for (const char* hint : {"Código Oficina Entrega    = = =>   HSBC:Oficinainterna",
                                 "Archivo a Transferir        = = =>   HSBC:rutaplano",
                                 "Referencia Interna           = = =>   HSBC:Refinterna",
                                 "Número del Producto       = = =>   HSBC:NroProducto",
                                 "Información Particular      = = =>   HSBC:InfAdicional"}) {
            window.line();
            window.label(hint);
        }
        selectionFields();

        require(glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES);
        // The bank may stay empty because generate() accepts employees of any bank.
        button.requiresBank = button.requiresFile = false;
    }

    // Starts from the settings common to the classified banks and then widens the choice of
    // payees: the payment form is not looked at, and neither is the employee's bank.
    void generate() override {
        PaymentRun run = classifiedRun("HSBC");
        run.payees.byTransfer = [](const Candidate&) { return true; };
        run.payees.acceptAnyBank();
        // Takes back the wording that classifiedRun() has just set, so it must come after that
        // call.
        run.file->refusal = {};
        run.file->lineEnd = "\r\r\n";  // the record's own CR, then the line's end
        // Whole units, rounded down, which lets detail() write fixed zeros for the cents: 1250.75
        // goes out as 1250 and "00".
        run.layout.rounding = Rounding::UnitsDown;
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        pay(session, run);
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& paid = payment.qempt();
        const PayrollKey& key = payment.period;
        // Stands in for the additional information when that is blank. The parts are joined
        // without separators.
        const std::string period = cat(key.TIPO_NOM, key.CLASE_NOM, key.ANO, key.MES, key.PERIODO);
        // The widths add up to 125, counting one place for each single literal and for the
        // document type. The product number has 15 characters in the window but 6 here, which
        // "NOMINA" fills exactly. The additional information may hold 80 and has room for 23. An
        // account type other than exactly "C" counts as "2".
        return Record("DETALLE", 125)
            .code("NUM_CUENTA", 19, paid.CTA_BCO)
            .text("CLIENTE_NOM", 22, payment.givenNamesFirst())
            .literal("0")
            .text("COD_BANCO", 2, paid.SUCURSAL)  // the branch begins with its bank's code
            .literal(paid.TIPO_CTA == "C" ? "1" : "2")
            .blanks(1)
            .code("IDENTIFICACION", 11, paid.DOCTO_IDENT)
            .literal(documentType(paid.CLASE_DOCTO))
            .amount("VALOR", 16, payment.amount, Align::Right)
            .literal("0")
            .literal("00")  // cents
            .blanks(9)
            .literal("3")
            .blanks(9)
            .text("NUM_PRODUCTO", 6, loc.NROPRODUCTO)
            .text("INFADIC", 23, orElse(loc.INFADICIONAL, period));
    }
};

const Exported hsbc{"QVBC0:HSBC@F", entryOf<Hsbc>};

}  // namespace
}  // namespace qvbc::international
