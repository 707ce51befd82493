// Davivienda: records of 170 characters, a control record "RC" and one "TR" for each payment.
#include "transfer/link_row.h"
#include "transfer/transfer_window.h"

namespace qvbc::colombia2 {
namespace {

// Writes a control record with the run's totals and one record for each payment, to accounts at
// this bank or, unless the clerk restricts it, at others. describe() fills loc and bank_ from the
// stored link row and the parameters. generate() gives pay() two tests built on admits(), the
// functions that make the records, and the company account for the ledger. When the debug
// parameter is set, the trace functions log the same steps without changing the result.
constexpr std::string_view daviviendaCode = "000051";

class Davivienda final : public TransferWindow {
public:
    explicit Davivienda(Session& on) : TransferWindow(on, "Rxbc0:WinTransDav", "Transferencia Davivienda") {}

private:
    // Values on the window. CTLBCOEMP restricts which banks are paid, and SUC_ACH changes the bank
    // code in the detail records.
    struct {
        bool CTLBCOEMP = false;
        bool SUC_ACH = false;
        std::string ARCHIVO;
        Text<16> NIT;
        Text<2> TPOIDENT{"01"};
        std::string CTAEMP;
        Text<2> TPOCTA{"CC"};
        Text<4> SERVICIO;
        Text<4> SUBSERVICIO;
        // These three are only shown.
        Text<37> NOMEMP;
        Date FECHA;
        Text<4> RECAUDO;
    } loc;
    Text<4> bank_;  // starts as the link row's, and is never stored back
    // The type written for accounts of type "O", taken from a parameter with "DP" as its default.
    Text<4> otherAccountType_;
    bool debug_ = false;

    void readParameters() {
        loc.ARCHIVO = orElse(parameter({"Davi:archivo", "Archivo"}), "Davi.txt");
        loc.SERVICIO = orElse(parameter({"Davi:servicio", "Servicio"}), "NOMI");
        // Read here but used at the end of the function, where a blank value gives way to the
        // default account.
        const std::string account = parameter({"Davi:ctaemp", "Cuenta Empleado"});
        loc.SUBSERVICIO = parameter({"Davi:subservicio", "Subservicio"});
        loc.NOMEMP = orElse(parameter({"Davi:Empresa", ""}), glo.EMPRESA);
        loc.NIT = orElse(parameter({"Davi:Nit", "Nit"}), glo.NIT);
        loc.RECAUDO = parameter({"Davi:recaudo", "Recuado"});
        parameter({"Davi:MjaACH", "Maneja Codigo ACH", "N"});  // only declared
        otherAccountType_ = parameter({"Davi:Tipo_cta", "Tipo de Cuenta otro PARA Davi Plata", "DP"});
        debug_ = numberParameter("Davi:Debug", "Debug Davivienda", 1) != 0;
        // Both parameters are read whatever the first one holds, because the fallback is an
        // argument and is evaluated before the call. The result is cut to the 16 characters of the
        // record's field.
        loc.CTAEMP = left(orElse(account, parameter({"Davi:CtaDefecto", "Cuenta de la Empresa por defecto"})), 16);
    }

    void describe() override {
        // With no stored link row an empty one stands in, and the bank starts blank.
        bank_ = storedLinkRow(db).value_or(ENL{}).BCO_DVV_PLT;
        readParameters();
        loc.FECHA = session.today();

        window.line();
        window.check({"LOC:CTLBCOEMP", loc.CTLBCOEMP}, "Controla Banco del Empleado ?");
        window.check({"LOC:SUC_ACH", loc.SUC_ACH}, "Maneja Ach por sucursal ?");
        periodFields();
        fileField({"LOC:ARCHIVO", loc.ARCHIVO}, "Archivo:").tip("");
        companyFields();
        eraseOption();
        employeeCheck();
        button.progressLast = true;

        require(loc.SUBSERVICIO);
        // The run is not held up by a blank file field; readParameters() has put a default name in
        // ARCHIVO.
        button.requiresFile = false;
        refuseWithQuestionIcon();
        rightsQuestionIcon = Icon::Information;
    }

    void companyFields() {
        field("Nit:", {"LOC:NIT", loc.NIT}, 16);
        window.line("Tipo de identificacion:");
        window.dropList({"LOC:TPOIDENT", loc.TPOIDENT}, {{"01 Nit", "01"},
                                                         {"02 Cedula de Ciudadania", "02"},
                                                         {"03 Tarjeta de Identidad", "03"},
                                                         {"04 Cedula de Extranjeria", "04"},
                                                         {"05 Pasaporte", "05"},
                                                         {"06 Tarjeta Seguro Social", "06"},
                                                         {"07 Nit Menores", "07"}});
        field("Cuenta de la Empresa:", {"LOC:CTAEMP", loc.CTAEMP}, 16);
        window.line("Tipo Cuenta:");
        window.dropList({"LOC:TPOCTA", loc.TPOCTA}, {{"CC Cuenta Corriente", "CC"}, {"CA Cuenta Ahorros", "CA"}});
        // Shared by the field and by the lookup button added further down, so both work on the
        // same bank_.
        const Variable bank{"ENL:BCO_DVV_PLT", bank_};
        // No button is asked for here, as the bank's own is placed later by codeButton().
        bankField(
            {.code = bank, .width = 2, .prompt = "Banco:", .tip = "Banco Davivienda Plataforma", .button = {}});
        field("Nombre Empresa:", {"LOC:NOMEMP", loc.NOMEMP}, 37);
        field("Subservicio:", {"LOC:SUBSERVICIO", loc.SUBSERVICIO}, 4).tip("Codigo del Subservcio");
        dateField("Fecha de Proceso:", {"LOC:FECHA", loc.FECHA}, "?Button6");
        window.control("?Button6").text("...");
        field("Servicio:", {"LOC:SERVICIO", loc.SERVICIO}, 4).tip("Codigo del servicio");
        // The bank's "..." stands beside it, but the clerk reaches it after the service.
        window.besides("?ENL:BCO_DVV_PLT");
        codeButton("?CallLookup:3", bank, codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO, [this] {
                       // A bank picked through the button replaces the company account, including
                       // one typed by hand.
                       loc.CTAEMP = companyAccount(bank_).CUENTA;
                   }));
        field("Oficina de Radicacion:", {"LOC:RECAUDO", loc.RECAUDO}, 4).tip("Codigo Oficina de Radicacion");
    }

    // Selection has two stages, first the employee and then each share of the pay, and both lead
    // to admits().
    void generate() override {
        PaymentRun run = newRun();
        // An employee with several accounts passes whatever his main bank is, because a share may
        // go to the chosen bank even so. The test on each share below then decides.
        run.payees.atBank = [this](const Candidate& candidate) {
            return hasSeveralAccounts(candidate.fpf) || admits(candidate.emp.BANCO);
        };
        run.payees.account = [this](const Payment& share) { return admits(share.qempt().BANCO); };
        // Both records write their decimals as a fixed "00", so the amounts have to be whole.
        run.layout.rounding = Rounding::Units;
        run.layout.header = [this](const Totals& totals) { return control(totals); };
        run.layout.detail = [this](const Payment& payment) { return detail(payment); };
        run.ledger.entry.account = loc.CTAEMP;
        run.nobodyPaid = {"Enlace del Davivienda no generado"};

        // Set for every run, whether or not debugging is on.
        run.logHeading =
            cat(logHeading("DAVIVIENDA - El proceso Rxbc0:WinTransDav"), " multiples nominas ", glo.SLCMULTNOM);
        // These hooks write to the log and leave selection and amounts alone.
        if (debug_) {
            run.debug.DEBUG = true;
            run.payroll.statementBuilt = [this](std::string_view sql) { log.add("FILTRO EMP ", sql); };
            run.trace = [this](Step step, const Candidate& candidate) { trace(step, candidate); };
            run.scanned = [this](const Payments& shares) { trace(shares); };
        }
        pay(session, run);
    }

    // Davivienda also pays into other banks' accounts, unless the clerk says otherwise.
    [[nodiscard]] bool admits(std::string_view bank) const { return !loc.CTLBCOEMP || sameCode(bank, bank_); }

    // The widths add up to 170. The number loses dots, hyphens and spaces first, so 123.456-7 goes
    // in as 1234567. The date is the session's current day, and the one on the window is not
    // written.
    [[nodiscard]] Record control(const Totals& totals) const {
        return Record("RC", 170)
            .literal("RC")
            .digits("NITEMP", 16, without(loc.NIT, ".- "))
            .text("CODSRV", 4, loc.SERVICIO)
            .text("CODSSRV", 4, loc.SUBSERVICIO)
            .digits("CTAEMP", 16, loc.CTAEMP)
            .text("TIPCTA", 2, loc.TPOCTA)
            .literal(daviviendaCode)  // CODBCO
            .amount("VLRTTRA", 16, totals.amount)
            .literal("00")  // DECTRA
            .count("NOTTRA", 6, totals.count)
            .literal(session.today().format("YYYYMMDD"))
            .zeros(6)         // HRAPRO
            .zeros(4)         // CODOPR
            .literal("9999")  // CODNPRO
            .zeros(8)         // FCHGRA
            .zeros(6)         // HRAGRA
            .zeros(2)         // INDINP
            .text("TIPIDF", 2, loc.TPOIDENT)
            .zeros(12)   // NROCLE
            .zeros(4)    // OFIRDO
            .zeros(40);  // NOMEMP
    }

    // The widths add up to 170. The bank code is the fixed one of this bank unless the box for
    // codes by branch is ticked; then each payment carries the entity code of its own branch.
    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        return Record("TEMP", 170)
            .literal("TR")
            .digits("NITEPL", 16, account.IDTERCERO)
            .zeros(16)  // REFCIA
            .digits("CTADNO", 16, account.CTA_BCO)
            .text("TIPCTA", 2, accountType(account))
            .digits("CODBCO", 6, loc.SUC_ACH ? payment.bcu.COD_ENT : daviviendaCode)
            .amount("VLRTRA", 16, payment.amount)
            .literal("00")    // DECTRA
            .zeros(6)         // TALON
            .literal("02")    // TIPIDF
            .literal("1")     // VLNACH
            .literal("9999")  // RESPRO
            .zeros(40)        // MSJRTA
            .zeros(18)        // VLRCBRO
            .zeros(8)         // FCHAPL
            .zeros(4)         // OFIRDO
            .zeros(4)         // MOTIVO
            .zeros(7);        // FILLER
    }

    // "O" gives the type set by parameter and "A" gives CA. Everything else, a blank included,
    // becomes CC.
    [[nodiscard]] std::string accountType(const QEMPT& account) const {
        if (sameCode(account.TIPO_CTA, "O")) return otherAccountType_;
        return sameCode(account.TIPO_CTA, "A") ? "CA" : "CC";
    }

    // Logs one candidate at the step just reached. Other steps than the three tested here leave no
    // line.
    void trace(Step step, const Candidate& candidate) {
        const EMP& emp = candidate.emp;
        const FPF& fpf = candidate.fpf;
        const std::string who = cat("EMPLEADO ", emp.EMPLEADO);
        if (step == Step::Read) {
            const std::string banks = cat(" BANCO ", emp.BANCO, " ENL:bco_dvv_plt ", bank_);
            log.add(who, " FORMAPAGO ", emp.FORMAPAGO, banks);
            log.add(who, " FORMAPAGO ", emp.FORMAPAGO, " FPF:Req_Banco ", fpf.REQ_BANCO, " FPF:MULTIPLESCTAS ",
                    fpf.MULTIPLESCTAS);
            // The bank restriction is logged where it bears on the employee himself: his form of
            // payment requires a bank and he has no several accounts.
            if (sameCode(fpf.REQ_BANCO, "S") && !hasSeveralAccounts(fpf)) {
                log.add(who, " LOC:CTLBCOEMP ", loc.CTLBCOEMP, banks);
            }
        }
        if (step == Step::AtBank) log.add(who, " glo:slcEmp ", glo.SLCEMP, " RECORDS(QBCE) ", glo.QBCE.size());
        if (step == Step::Net) log.add(who, " NETO ", candidate.net);
    }

    // Logs each share that was scanned, and repeats the line with a mark when admits() accepts its
    // bank. Using the run's own test keeps the log in step with the selection.
    void trace(const Payments& shares) {
        log.add(std::string(52, '-'));
        log.add("RECORDS(QEMPT) ", shares.size());
        for (const Payment& share : shares) {
            const QEMPT& account = share.qempt();
            const std::string line =
                cat("EMPLEADO ", account.EMPLEADO, " LOC:CTLBCOEMP ", loc.CTLBCOEMP, " QEMPT:Banco ", account.BANCO,
                    " ENL:bco_dvv_plt ", bank_, " QEMPT:NETO ", account.NETO);
            log.add(line);
            if (admits(account.BANCO)) log.add("GRABAR CHQT ", line);
        }
    }
};

const Exported davivienda{"RXBC0:WINTRANSDAV@F", entryOf<Davivienda>};

}  // namespace
}  // namespace qvbc::colombia2
