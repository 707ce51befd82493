// Fiduciaria Banco de Bogotá, for payrolls and for final settlements: a header that describes the paying company
// and a detail for each payment, in records of 250 characters.
#include <set>

#include "banks/colombia1/family.h"
#include "common/platform/read_ahead.h"

namespace qvbc::colombia1 {
namespace {

// The window and the layout of both procedures.
class FiduciariaWindow : public FamilyWindow {
protected:
    using FamilyWindow::FamilyWindow;

    struct {
        bool CTLBCOEMP = false;
        Text<3> TPOPGO{"001"};
        bool ACHSUC = false;
        Text<4> BCO;
        Text<40> DETALLE;
        std::string CTA_DB;
        Text<4> CIUDAD;
        Text<2> TP_AHORRO{"2"};
        bool CREDITOROT = false;
        Date F_P;
        std::string NIT;
        Text<9> SIGLA;
        Text<1> DIGVERIFICACION;
        Text<10> NROCBTE;
        Date F_DISPERSION;
        Text<70> COMENTARIO;
    } loc;

    void readParameters() {
        glo.BGT = orElse(parameter({"FDU:ARCHIVO", "Nombre y ruta del Archivo"}), "A:\\Fiduciaria.TXT");
        loc.ACHSUC = numberParameter("FDU:ACHSUC", "Tomar El Codigo ACH de la sucursal") == 1;
        loc.DETALLE = parameter({"FDU:EMPRESA", "Nombre de la Empresa"});
        loc.NIT = parameter({"FDU:NITEMP", "Nit"});
        loc.DIGVERIFICACION = parameter({"FDU:NITDV", "Digito de Verificacion"});
        loc.CTA_DB = parameter({"FDU:CUENTAEMP", "Cuenta Empleado"});
        loc.CIUDAD = parameter({"FDU:CIUDAD", "Ciudad"});
        loc.NROCBTE = parameter({"FDU:NroCbte", "Nro de Comprobante"});
        loc.COMENTARIO = parameter({"FDU:Comentario", "Comentario"});
        loc.F_P = session.today();
    }

    void paymentOptions() {
        window.check({"LOC:CTLBCOEMP", loc.CTLBCOEMP}, "Controla Banco del Empleado ?")
            .tip("Solo transfiere a lso empleados que pertenescan al banco abajo indicado.");
        window.line("Tipo Movimiento :");
        window.dropList({"LOC:TPOPGO", loc.TPOPGO},
                        {{"Nomina", "001"}, {"Proveedores", "002"}, {"Transferencias", "003"}, {"Otros", "995"}});
        window.line();
        window.check({"LOC:ACHSUC", loc.ACHSUC}, "Tomar Codigo Ach con Sucursal ?")
            .tip("Tomar Codigo Ach de Sucursal");
    }

    void controlledBankField(const Handler& chosen) {
        window.visibleWhen(
            [this] { return loc.CTLBCOEMP; },
            [&] {
                bankField({.code = {"LOC:BCO", loc.BCO}, .width = 4, .chosen = chosen}).named("?LOC:BCO");
            });
        button.requiresBank = false;
        requireThat([this] { return !loc.CTLBCOEMP || !loc.BCO.empty(); });
    }

    struct CompanyFields {
        std::size_t accountWidth;
        bool offersRevolvingCredit;
        bool nameFirst;  // else the company's name follows the file
    };
    void companyFields(const CompanyFields& fields) {
        const auto nameField = [this] { field("Nombre  :", {"LOC:DETALLE", loc.DETALLE}, 40).tip("Detalle"); };
        window.group("Datos Empresa Dispersora", [&] {
            if (fields.nameFirst) nameField();
            field("Cuenta a Dispersora :", {"LOC:CTA_DB", loc.CTA_DB}, fields.accountWidth).tip("Cuenta a Debitar");
            window.label("Cod. Ciudad :");
            window.entry({"LOC:CIUDAD", loc.CIUDAD}, 4);
            accountTypeFields(fields.offersRevolvingCredit);
            dateField("Fecha de Dispersion :", {"LOC:F_P", loc.F_P}, "?Button6").tip("Fecha de Elaboracion :");
            fileField({"GLO:BGT", glo.BGT});
            if (!fields.nameFirst) nameField();
            field("Identificación :", {"LOC:NIT", loc.NIT}, 12);
            window.label("Sigla : ");
            window.entry({"LOC:SIGLA", loc.SIGLA}, 9);
            window.label("DV:");
            window.entry({"LOC:DIGVERIFICACION", loc.DIGVERIFICACION}, 1);
            field("Nro Comprobante :", {"LOC:NROCBTE", loc.NROCBTE}, 10).tip("Nro Comprobante");
            dateField("Fecha  de Elaboracion :", {"LOC:F_DISPERSION", loc.F_DISPERSION}, "?Button7");
        });
        eraseOption();
        field("Observación :", {"LOC:COMENTARIO", loc.COMENTARIO}, 70);
        require(loc.DETALLE, loc.NIT, loc.DIGVERIFICACION, loc.CTA_DB, loc.CIUDAD, loc.F_P, loc.F_DISPERSION);
        button.icon.clear();
    }

    [[nodiscard]] PaymentRun commonRun(Icon forNobody) {
        glo.ARHFDU = glo.BGT;
        PaymentRun run = newRun();
        run.layout.rounding = Rounding::Units;
        run.layout.header = [this](const Totals&) { return header(); };
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry.account = loc.CTA_DB;
        run.nobodyPaid = {"Enlace FIDUCIARIA  no generado", "Revise ", forNobody};
        return run;
    }

    // The debit account starts with the code of its office.
    [[nodiscard]] std::string office() const { return left(loc.CTA_DB, 3); }

private:
    // Positions 35 to 101 of the header: the debit account, the company's name and its NIT.
    virtual void addCompany(Record& header) const = 0;
    [[nodiscard]] virtual std::string bankCode(const Payment& payment) = 0;

    void accountTypeFields(bool offersRevolvingCredit) {
        const Condition ordinary = [this] { return !loc.CREDITOROT; };
        window.line("Tipo Cuenta");
        window.option({"LOC:TP_AHORRO", loc.TP_AHORRO}, {{"1- Corriente", "1"}, {"2- Ahorros", "2"}})
            .tip("Tipo de Ahorro")
            .visibleWhen(ordinary)
            .enabledWhen(ordinary);
        requireThat([this] { return loc.CREDITOROT || loc.TP_AHORRO == "1" || loc.TP_AHORRO == "2"; });
        if (!offersRevolvingCredit) return;
        window.check({"LOC:CREDITOROT", loc.CREDITOROT}, "5- Crédito Rotativo").onAccept([this] {
            if (loc.CREDITOROT) loc.TP_AHORRO = "0";
        });
    }

    [[nodiscard]] Record header() const {
        Record record("CAB", 250);
        record.literal("1")
            .literal(loc.F_P.format("YYYYMMDD"))
            .zeros(24)
            .text("TPOCTA", 1, loc.CREDITOROT ? "5" : loc.TP_AHORRO.c_str());
        addCompany(record);
        return record.text("DIGVER", 1, loc.DIGVERIFICACION)
            .text("TPOPGO", 3, loc.TPOPGO)
            .text("CODCIU", 4, loc.CIUDAD)
            .literal(loc.F_DISPERSION.format("YYYYMMDD"))
            .text("CODOFI", 3, office())
            .literal("N")
            .blanks(129);
    }

    [[nodiscard]] Record detail(const Payment& payment) {
        const QEMPT& account = payment.qempt();
        return Record("DET", 250)
            .literal("2")
            .text("TPODTO", 1, account.CLASE_DOCTO)
            .digits("NROBNF", 11, account.IDTERCERO)
            .text("NMBBNF", 40, payment.name())
            .zeros(1)
            .literal(sameCode(account.TIPO_CTA, "C") ? "1" : "2")
            .code("NROCTA", 17, account.CTA_BCO)
            .amount("VLRPAG", 16, payment.amount)
            .literal("00")
            .literal("A")
            .zeros(3)
            .text("BCOEMP", 3, bankCode(payment))
            .text("CIUEMP", 4, payment.bcu.COD_ENT)
            .text("SIGLA", 9, loc.SIGLA)
            .blanks(1)
            .text("COMENT", 70, loc.COMENTARIO, Align::Right)
            .zeros(1)
            .text("NROCBTE", 10, loc.NROCBTE)
            .literal("N")
            .blanks(48)
            .literal("N")
            .blanks(8);
    }
};

class Fiduciaria final : public FiduciariaWindow {
public:
    explicit Fiduciaria(Session& on)
        : FiduciariaWindow(on, "Qvbc0:FIDUCIARIA", "Transferencia Fiduciaria Banco Bogota") {}

private:
    bool FILTSUC = false;
    Text<2> SUCURSAL;
    Text<20> CUENTA_BCO;
    Text<20> SUCURSAL_G;
    bool DEBUG = false;

    void describe() override {
        readParameters();
        DEBUG = numberParameter("FDU:Debug", "Debug") != 0;
        loc.CTLBCOEMP = true;

        window.group("Datos Pago", [this] {
            paymentOptions();
            window.line();
            window.check({"LOC:FILTSUC", FILTSUC}, "Filtrar por Ach de Sucursal")
                .tip("Tomar Codigo Ach de Sucursal");
            extraPeriodFields("?CallLookup:5", Lookup::SLCCPR1, "Periodo Adicional :", [this] { branchFields(); });
        });
        periodFields();
        controlledBankField([this] { takeCompanyAccount(); });
        companyFields({.accountWidth = 11, .offersRevolvingCredit = true, .nameFirst = false});
        employeeCheckAsLeft();
        captionRefusals("Revise");
    }

    // The bank, branch and company account to which "Filtrar por Ach de Sucursal" keeps the run.
    void branchFields() {
        const Variable bank{"LOC:BCO", loc.BCO};
        // A typed bank is good when it has the branch and account that were chosen last.
        const auto hasAccount = [this] {
            BCT account = buffers.bct;
            account.BANCO = loc.BCO;
            if (!db.fetch(account)) return false;
            buffers.bct = account;
            return true;
        };
        const CodeLookup accounts{Lookup::BRWBCO, &buffers.bco.BANCO, hasAccount, [this] { takeCompanyAccount(); }};
        window.visibleWhen([this] { return FILTSUC; },
                           [&] {
                               window.line("Banco :");
                               codeEntry(bank, 4, accounts).named("?LOC:BCO:2").tip("Banco");
                               window.entry({"LOC:SUCURSAL", SUCURSAL}, 2).tip("Sucursal");
                               window.entry({"LOC:CUENTA_BCO", CUENTA_BCO}, 20).tip("Cuenta");
                               codeButton("?CallLookup:4", bank, accounts);
                           });
    }

    // With the bank left blank the run pays under the account's office, so the account that was chosen stays.
    void takeCompanyAccount() {
        const BCT account = loc.BCO.empty() ? buffers.bct : companyAccount(loc.BCO);
        SUCURSAL = account.SUCURSAL;
        SUCURSAL_G = account.SUCURSAL;
        CUENTA_BCO = account.CUENTA;
        loc.CTA_DB = account.CUENTA;
    }

    void generate() override {
        PaymentRun run = commonRun(Icon::Question);
        run.bank = orElse(loc.BCO, office());
        glo.BCO = run.bank;
        run.payroll.byBank = true;
        run.payees.atBank = [this](const Candidate& candidate) {
            return hasSeveralAccounts(candidate.fpf) || isPaid(candidate.emp.BANCO, candidate.emp.SUCURSAL);
        };
        run.payees.account = [this](const Payment& share) {
            return isPaid(share.qempt().BANCO, share.qempt().SUCURSAL);
        };

        LedgerEntry& entry = run.ledger.entry;
        entry.branch = byBranch() ? std::string(SUCURSAL) : SUCURSAL_G;
        if (byBranch()) entry.account = CUENTA_BCO;
        entry.date = loc.F_P;
        run.ledger.asWritten = true;
        if (FILTSUC) run.ledger.cleanUp.branch = SUCURSAL;

        run.logHeading = logHeading("fiduciaria Banco bogora");
        run.debug.DEBUG = DEBUG;
        run.trace = [this](Step step, const Candidate& candidate) { trace(step, candidate); };
        if (DEBUG) run.scanned = [&](const Payments& shares) { trace(shares, entry); };
        pay(session, run);
    }

    [[nodiscard]] bool byBranch() const { return loc.ACHSUC || FILTSUC; }
    [[nodiscard]] bool passesBankControl(const std::string& bank) const {
        return !loc.CTLBCOEMP || bank == glo.BCO;
    }
    [[nodiscard]] bool isPaid(const std::string& bank, const std::string& branch) const {
        return FILTSUC ? bank == glo.BCO && branch == SUCURSAL : passesBankControl(bank);
    }

    void addCompany(Record& header) const override {
        header.zeros(6)
            .digits("NROCTA", 11, loc.CTA_DB)
            .text("NOMEMP", 40, loc.DETALLE)
            .digits("NRODOC", 10, loc.NIT);
    }

    [[nodiscard]] std::string bankCode(const Payment& payment) override {
        return byBranch() ? payment.bcu.SUCURSALALTERNO : payment.bco.CDGACH;
    }

    void trace(Step step, const Candidate& candidate) {
        const EMP& emp = candidate.emp;
        if (step == Step::Read && sameCode(candidate.fpf.REQ_BANCO, "S")) {
            log.add("*****EMPLEADO ", emp.EMPLEADO, " EMP:FORMAPAGO ", emp.FORMAPAGO, " FPF:MULTIPLESCTAS ",
                    candidate.fpf.MULTIPLESCTAS, " LOC:CTLBCOEMP ", loc.CTLBCOEMP, " LOC:FILTSUC ", FILTSUC,
                    " EMP:BANCO ", emp.BANCO, " BANCO ", glo.BCO, " EMP:SUCURSAL ", emp.SUCURSAL, " SUCURSAL ",
                    SUCURSAL, " EMP:CTA_BCO ", emp.CTA_BCO, " CUENTA ", CUENTA_BCO, " LOC:ACHSUC ", loc.ACHSUC);
        } else if (step == Step::Net) {
            log.add("*****EMPLEADO ", emp.EMPLEADO, " VlrNet$ ", candidate.net);
        }
    }

    void trace(const Payments& shares, const LedgerEntry& entry) {
        for (const Payment& share : shares) {
            const QEMPT& account = share.qempt();
            if (!passesBankControl(account.BANCO)) continue;
            log.add("*****EMPLEADO ", share.emp.EMPLEADO, " LOC:FILTSUC ", FILTSUC, " QEMPt:BANCO ", account.BANCO,
                    " BANCO ", glo.BCO, " QEMPt:SUCURSAL ", account.SUCURSAL, " SUCURSAL ", SUCURSAL,
                    " QEMPt:CTA_BCO ", account.CTA_BCO, " CUENTA ", CUENTA_BCO);
            if (!isPaid(account.BANCO, account.SUCURSAL)) continue;
            log.add(" GRABANDO CHQT EMPLEADO ", share.emp.EMPLEADO, " LOC:ACHSUC ", loc.ACHSUC, " LOC:BANCO_G ",
                    glo.BCO, " loc:bco ", glo.BCO, " LOC:SUCURSAL ", padRight(SUCURSAL, 2), " LOC:SUCURSAL_G ",
                    entry.branch, " LOC:VALOR ", account.NETO.rounded());
        }
    }
};

class FiduciariaSettlements final : public FiduciariaWindow {
public:
    explicit FiduciariaSettlements(Session& on)
        : FiduciariaWindow(on, "Qvbc0:QVLDFIDUCIARIA", "Transferencia Fiduciaria") {
        rightsQuestionIcon = Icon::Exclamation;  // as the other settlement windows ask it
    }

private:
    SettlementScan scan_;
    std::optional<ReadAhead<BCO, std::string>> branchBanks_;  // their ACH codes, by the branch codes that name them

    void describe() override {
        readParameters();
        scan_ = settlementParameters("FDU:LQEEstGen", "Estado de la Generación Fiduciaria");
        buffers.bct = {};  // the launcher's thread may still hold another window's choice

        window.group("Datos Pago", [this] {
            paymentOptions();
            controlledBankField([this] {
                if (const BCT account = companyAccount(loc.BCO); !account.BANCO.empty()) {
                    loc.CTA_DB = account.CUENTA;
                }
            });
        });
        companyFields({.accountWidth = 9, .offersRevolvingCredit = false, .nameFirst = true});
        require(glo.FORMAPAGO, glo.F_D, glo.F_H, glo.E_D, glo.E_H, loc.NROCBTE);
        refuseForSettlements("Revise");
    }

    bool ready() override {
        if (db.any<LQD>()) return true;
        session.show({"NO EXISTE LIQUIDAciones definitivas", "Revise", Icon::Stop});
        return false;
    }

    void generate() override {
        PaymentRun run = commonRun(Icon::Stop);
        run.settlements = scan_;
        run.settlements->onlyEmployeesOfBank = loc.CTLBCOEMP;
        run.ledger.entry.bank = office();
        run.ledger.entry.date = loc.F_DISPERSION;
        if (loc.ACHSUC) run.scanned = [this](const Payments& settled) { readBanksNamedByBranches(settled); };
        pay(session, run);
    }

    // The banks that the settled employees' branch codes name, read together at the first detail.
    void readBanksNamedByBranches(const Payments& settled) {
        std::set<std::string> codes;
        for (const Payment& payment : settled) codes.insert(payment.account.branch(payment.emp));
        branchBanks_.emplace(
            db, ReadAhead<BCO, std::string>::listing("BANCO", {codes.begin(), codes.end()}),
            [](const BCO& bco) { return bco.BANCO; }, [](const BCO& bco) { return bco.CDGACH; });
    }

    void addCompany(Record& header) const override {
        header.zeros(8).code("NROCTA", 9, loc.CTA_DB).text("NOMEMP", 40, loc.DETALLE).code("NRODOC", 10, loc.NIT);
    }

    // With the branch option, the employee's branch code names the bank whose ACH code is wanted.
    [[nodiscard]] std::string bankCode(const Payment& payment) override {
        if (!loc.ACHSUC) return payment.bco.CDGACH;
        const std::string& code = payment.account.branch(payment.emp);
        return branchBanks_->find(code, [&] { return db.find<BCO>(code); }).value_or("");
    }
};

const Exported fiduciaria{"QVBC0:FIDUCIARIA@F", entryOf<Fiduciaria>};
const Exported fiduciariaSettlements{"QVBC0:QVLDFIDUCIARIA@F", entryOf<FiduciariaSettlements>};

}  // namespace
}  // namespace qvbc::colombia1
