// Banco de Crédito: one line of 189 characters for each payment, no header. The employee is the payee and the
// company the client whose account is debited.
#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

// Pays employees from one company account, with a line that describes both sides. Choosing a bank
// in describe() stores the company's account row and shows its number, which the clerk may
// overwrite. generate() looks up the named branch and its bank, sets the ledger entry from them
// and from the stored row, and passes the bank to detail() for each payment.
class Credito final : public BranchWindow {
public:
    explicit Credito(Session& on) : BranchWindow(on, "Rxbc0:WinCredito", "Transferencia Banco de Crédito") {}

private:
    struct {
        Date FECHA_PAG;
        Text<60> DESCRIPCION;
        std::string CTAPPAL;
        Text<2> TIPO;
        Text<15> IDTERCERO;
        bool BCOSUC = false;
    } loc;
    BCT chosenAccount_;  // the ledger names it, whatever is typed over CTAPPAL

    void describe() override {
        loc.DESCRIPCION = parameter(productDescription);
        parameter({"Qvbc:Forma_Cod_Banco", "Campo para tomar el cod. de Compensacion", "T"});  // only declared
        loc.FECHA_PAG = session.today();
        loc.IDTERCERO = bareNit(glo);

        periodFields();
        // The whole row is kept besides the number on the window, because generate() also needs
        // its bank and branch.
        bankAndBranchField([this](const std::string& bank) {
            chosenAccount_ = companyAccount(bank);
            loc.CTAPPAL = chosenAccount_.CUENTA;
        });
        dateField("Fecha Pago :", {"LOC:FECHA_PAG", loc.FECHA_PAG}, "?Button6");
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 20);
        field("Cuenta Principal :", {"LOC:CTAPPAL", loc.CTAPPAL}, 16)
            .tip("Numero de la cuenta Principal de la empresa para transferencia");
        window.line("tipo:");
        window.dropList({"LOC:TIPO", loc.TIPO}, {{"Ahorros", "CA"}, {"Corriente", "CC"}})
            .tip("TIPO DE CUENTA DE LA EMPRESA");
        field("Nit", {"LOC:IDTERCERO", loc.IDTERCERO}, 15);
        fileField();
        fileButton("?LookupFile", {"GLO:OUPUT", glo.OUPUT});
        window.line();
        window.check({"LOC:BCOSUC", loc.BCOSUC}, "Banco de la Sucursal ?").tip("CODIGO DE LA SUCURSAL");
        eraseOption();
        employeeCheck();
        // Without these two the line would lack the account to debit or its payment date.
        require(loc.CTAPPAL, loc.FECHA_PAG);
        button.progressLast = true;
    }

    void generate() override {
        const BCU named = namedBranch();
        const BCO bank = db.get<BCO>(named.BANCO);
        // The stored account counts when it belongs to the bank named now. If the bank was changed
        // without a new choice, an empty row takes its place, and the ledger does not get another
        // bank's account.
        const BCT account = chosenAccount_.BANCO == named.BANCO ? chosenAccount_ : BCT{};

        PaymentRun run = newBranchRun();
        // The bank is captured by reference. That holds because pay() is called below, while this
        // function's locals still exist.
        run.layout.detail = [this, &bank](const Payment& payment) { return detail(payment, bank); };
        // A branch named on the window comes first, and the account's own branch fills in when
        // there is none.
        run.ledger.entry.branch = orElse(named.SUCURSAL, account.SUCURSAL);
        run.ledger.entry.account = account.CUENTA;
        // The entry bears the payment date from the window, as the lines do.
        run.ledger.entry.date = loc.FECHA_PAG;
        announce(run,
                 {.link = "Enlace de Banco de Crédito", .forNobody = Icon::Stop, .forPaid = Icon::Exclamation});
        pay(session, run);
    }

    // A branch's entity code begins with the clearing code of its bank.
    [[nodiscard]] std::string payeeBankCode(const Payment& payment, const BCO& bank) const {
        // Both conditions are needed: the box is ticked and the payment's branch was found. A
        // branch code of 0512 then gives 05; otherwise the payment carries the code of the bank
        // named on the window.
        return loc.BCOSUC && payment.at->branchOnFile ? left(payment.bcu.COD_ENT, 2) : bank.COD_COMPENSACION;
    }

    // The fixed widths add up to 187, and the account type has to bring the other two of the 189.
    // The texts given to ofCompany() repeat prompts of describe(), so a prompt that changes should
    // change here too.
    [[nodiscard]] Record detail(const Payment& payment, const BCO& bank) const {
        return Record("DET", 189)
            .count("SECUENCIA", 5, payment.number)
            .literal("00001")  // SECPROVEE
            .literal(loc.FECHA_PAG.format("MMDDYY"))
            .digits("NITPROVEE", 15, payment.qempt().DOCTO_IDENT)
            .text("NOMBREPROVE", 22, payment.name())
            .digits("BCOPROVEE", 2, payeeBankCode(payment, bank))
            .literal(creditoAccountType(payment.qempt()))  // TIPOCTAPROV
            .code("NROCTAPROV", 17, payment.qempt().CTA_BCO)
            .literal("CR")  // TIPOTRANS
            .amount("VALOR", 10, payment.amount)
            .text("OBSERVACION", 65, loc.DESCRIPCION)
            .literal("01")  // SECOBSERV
            .ofCompany("Nit")
            .digits("NITCLIENTE", 15, loc.IDTERCERO)
            .ofCompany("Cuenta Principal :")
            .code("NROCTACLIE", 17, loc.CTAPPAL)
            .text("TIPCTACLIE", 2, loc.TIPO)
            .literal("DB");  // TIPOPERA
    }
};

const Exported credito{"RXBC0:WINCREDITO@F", entryOf<Credito>};

}  // namespace
}  // namespace qvbc::colombia2
