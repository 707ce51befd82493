// Citibank PlayLink 1024: a record "PAY" of 1,023 characters for each payment, then a trailer.
#include "banks/international/playlink.h"

namespace qvbc::international {
namespace {

// Adds to PlayLink what the longer layout asks of the clerk: account type, telephone, maximum
// amount, and the choice of which account field names the bank. describe binds these to the
// window, generate hands the run to payOrders, and detail turns one order into its record from the
// same values.
class PlayLink1024 final : public PlayLink {
public:
    explicit PlayLink1024(Session& on)
        : PlayLink(on, "Qvbc0:PlayLink1024", "transferencia CITIBANK PlayLink 1024 Ver 2010") {}

private:
    struct {
        bool BANCSUC = false;  // an account's branch field names the bank that holds it
        Text<20> TIPCTA;
        Text<16> TELEFONO;
        Amount VLRMAX;
        Text<20> SUCURSAL;
    } loc;

    // Must follow readLink in describe: both work on the link fields, and the reference and
    // description assigned here are to be the ones that stand.
    void readParameters() {
        link.REFERENCIA = parameter({"PLAY:Referencia", "Referencia PlayLink1024 Citibank"});
        link.DESCRIPCION = parameter({"PLAY:Descripcion", "Descripcion PlayLink1024 Citibank"});
        const std::string limit = parameter({"PLAY:VlrMaximo", "Valor Maximo  PlayLink1024 Citibank", "0", true});
        // A blank text parses as 0, and one that is no number, such as "abc", gives nothing and
        // becomes 0 as well, so a bad parameter does not stop the window from opening.
        loc.VLRMAX = Amount::parse(limit).value_or(0);
        loc.TELEFONO = parameter({"PLAY:Telefono", "Telefono PlayLink1024 Citibank"});
    }

    void describe() override {
        readLink();
        readParameters();

        openingFields("Archivo CITIBANK PlayLink 1024");
        field("Visualizador PLAY:Debug", {"LOC:DEBUG", link.DEBUG}, 3);
        bankCheck();
        window.check({"LOC:BANCSUC", loc.BANCSUC}, "Banco en la Sucursal ?");
        debitFields("Banco CITIBANK PlayLink 1024 ");
        window.line("Tipo de Cuenta :");
        window.dropList({"LOC:TIPCTA", loc.TIPCTA}, {{"Corrientes", "01"}, {"Ahorro", "02"}});
        field("Telefono :", {"LOC:TELEFONO", loc.TELEFONO}, 16);
        field("Valor Maximo: ", {"LOC:VLRMAX", loc.VLRMAX}, 12);
        // The handler is the one place that sets loc.SUCURSAL. It takes the branch from the
        // company's account at the chosen bank; the window then displays it and generate puts it
        // in the ledger entry.
        linkBankField("Banco CITIBANK PlayLink 1024 ",
                      [this] { loc.SUCURSAL = companyAccount(enl.BCO_CITI).SUCURSAL; });
        window.display({"LOC:SUCURSAL", loc.SUCURSAL}, 20);
        eraseOption();
        employeeCheck();
        buttons();
        distributionAction("?Button7", "Distribuir");
    }

    // Branch and store hook must be set before payOrders, which pays with the options the run has
    // when it is handed over. The hook captures this, so the window has to outlive the run.
    void generate() override {
        PaymentRun run = linkRun();
        run.ledger.entry.branch = loc.SUCURSAL;
        if (run.debug.DEBUG) run.store = [this](const Payments& payments) { tracePaid(payments); };
        payOrders(std::move(run));
    }

    // Writes two log lines for a payment and changes nothing. NETO comes from the employee's row,
    // while VALOR and VlrNet$ both show the amount being paid.
    void tracePaid(const Payments& payments) {
        for (const Payment& each : payments) {
            log.add(" QEMPT:DOCTO_IDENT ", each.qempt().DOCTO_IDENT, " QEMPT:NETO ", each.qempt().NETO);
            log.add(" GRABANDO CHQT EMP:EMPLEADO ", each.emp.EMPLEADO, " VALOR ", each.amount, " VlrNet$ ",
                    each.amount);
        }
    }

    [[nodiscard]] Record detail(const Order& order) const override {
        const Payment& payment = order.payment;
        const QEMPT& paid = payment.qempt();
        const BCU& branch = payment.bcu;
        // With BANCSUC on, the account's branch field is compared with the Citibank code,
        // otherwise its bank field. The bank number below switches source with the same option, so
        // the two lines must change together.
        const bool atCiti = sameCode(loc.BANCSUC ? paid.SUCURSAL : paid.BANCO, enl.BCO_CITI);
        const std::string bank = loc.BANCSUC ? branch.COD_ENT : payment.bco.CDGACH;
        // Fields follow one another without offsets, so a changed width shifts all that come after
        // it. With a two-character account type, the 48 positions of detailStart and 975 here make
        // 1,023. For an account at Citibank, NUMBCO gets an empty text and CTABEC and TIPCTC are
        // filled; for other banks it is the other way round.
        return detailStart(1023, order, atCiti)
            .code("NITBEN", 20, paid.DOCTO_IDENT)
            .literal("COP")
            .text("CODBEN", 20, paid.DOCTO_IDENT)
            .amount("MONTPA", 13, payment.amount)
            .literal("00")
            .literal(enl.FCH_APL.format("YYMMDD"))
            .text("DESCR1", 35, link.DESCRIPCION)
            .count("DESCR2", 8, order.number)
            .blanks(27 + 35 + 35)
            .literal("32")
            .text("TIPCTP", 2, loc.TIPCTA)
            .text("NMBBNF", 80, payment.name())
            .text("DIRBNF", 35, order.city)
            .text("DIRBNF2", 35, order.city)
            .text("CIUDPT", 15, order.city)
            .text("DPTBNF", 2, order.department)
            .zeros(12)  // postal code
            .text("TELBNF", 16, loc.TELEFONO)
            .digits("NUMBCO", 3, atCiti ? "" : bank)
            .text("AGEBCO", 8, "0001")
            .code("CTABNF", 35, paid.CTA_BCO)
            .literal(order.accountType)
            .text("DIRBBF", 30, order.city)
            .blanks(41)
            .zeros(16)  // fax
            .text("NOMFAX", 20, payment.name())
            .text("DEPFAX", 15, "FINANCIERO")
            .text("CTABEC", 10, atCiti ? paid.CTA_BCO : "")  // CTABNF has it whole
            .text("TIPCTC", 2, atCiti ? order.accountType : "")
            .text("SUCDES", 3, branch.SUCURSALALTERNO)
            .blanks(50)
            .zeros(5)  // activity
            .text("EMAILB", 50, payment.emp.EMAIL)
            .ofCompany("Valor Maximo: ")
            .amount("VLRMAX", 13, loc.VLRMAX)
            .literal("00")
            .blanks(267);
    }
};

const Exported playLink1024{"QVBC0:PLAYLINK1024@F", entryOf<PlayLink1024>};

}  // namespace
}  // namespace qvbc::international
