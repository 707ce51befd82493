// Citibank PlayLink 600: a record "PAY" of 595 characters for each payment, then a trailer.
#include "banks/international/playlink.h"

namespace qvbc::international {
namespace {

// The shorter layout needs nothing from the clerk beyond the shared fields, so it keeps only a
// telephone of its own. The bank of an account is read from its bank field alone.
class PlayLink600 final : public PlayLink {
public:
    explicit PlayLink600(Session& on) : PlayLink(on, "Qvbc0:PlayLink", "transferencia CITIBANK PlayLink 600") {}

private:
    // Set in describe and read in detail. No window field is bound to it, so the parameter alone
    // decides its value.
    std::string telephone_;

    void describe() override {
        readLink();
        // The default has eleven zeros, the width of TELBNF; a shorter telephone is filled with
        // zeros there.
        telephone_ = parameterOrDefault({"PLAY:Telefono600", "Telefono PlayLink600 Citibank", "00000000000"});

        openingFields("Archivo CITIBANK PlayLink 600");
        window.line();
        window.label("Visualizador PLAY:Debug").named("?STRING1");
        bankCheck();
        debitFields("Banco CITIBANK PlayLink 600");
        // No handler is passed, so choosing the bank does not look up a company branch here.
        linkBankField("Banco CITIBANK PlayLink 600");
        eraseOption();
        employeeCheck();
    }

    // The run goes on just as linkRun makes it, with no ledger branch and no tracing hook added.
    void generate() override { payOrders(linkRun()); }

    [[nodiscard]] Record detail(const Order& order) const override {
        const Payment& payment = order.payment;
        const QEMPT& paid = payment.qempt();
        const bool atCiti = sameCode(paid.BANCO, enl.BCO_CITI);
        // The 48 positions of detailStart and 547 here make 595, given a two-character account
        // type; a new width must be balanced by the blanks. Unlike the 1024 layout, NUMBCO carries
        // the bank's code for Citibank accounts too, and the account type goes out in both places
        // from the order, not from a window list.
        return detailStart(595, order, atCiti)
            .code("NITBEN", 14, paid.DOCTO_IDENT)
            .literal("COP")
            .text("CODBEN", 10, paid.DOCTO_IDENT)  // NITBEN has it whole
            .amount("MONTPA", 13, payment.amount)
            .literal("00")
            .literal(enl.FCH_APL.format("YYMMDD"))
            .text("DESCR1", 30, link.DESCRIPCION)
            .count("DESCR2", 8, order.number)
            .blanks(22 + 6)
            .literal("32")
            .literal(order.accountType)
            .text("NMBBNF", 80, payment.name())
            .text("DIRBNF", 30, order.city)
            .text("CIUDPT", 15, order.city)
            .text("DPTBNF", 2, order.department)
            .zeros(8)  // postal code
            .text("TELBNF", 11, telephone_, Align::ZeroFilled)
            .digits("NUMBCO", 3, order.payment.bco.CDGACH)
            .text("AGEBCO", 8, "0001")
            .code("CTABNF", 16, paid.CTA_BCO)
            .literal(order.accountType)
            .text("DIRBBF", 30, order.city)
            .blanks(15 + 2)
            .zeros(10)  // fax
            .text("NOMFAX", 20, payment.name())
            .text("DEPFAX", 15, "FINANCIERO")
            .text("CTABEC", 10, atCiti ? paid.CTA_BCO : "")  // CTABNF has it whole
            .text("TIPCTC", 2, atCiti ? order.accountType : "")
            .literal("205")  // branch
            .blanks(50)
            .zeros(5)  // activity
            .blanks(45 + 47);
    }
};

const Exported playLink600{"QVBC0:PLAYLINK@F", entryOf<PlayLink600>};

}  // namespace
}  // namespace qvbc::international
