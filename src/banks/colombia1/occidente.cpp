// Banco de Occidente, for payrolls and for final settlements: a header, a detail for each payment and a totals
// line, in records of 199 characters.
#include "banks/colombia1/family.h"
#include "transfer/trace.h"

namespace qvbc::colombia1 {
namespace {

// ".\datos\OCCIDENTE.TXT" becomes ".\datos\OCCIDENTE202603.TXT". A point in a folder's name is no extension.
std::string withYearAndMonth(std::string name, Date today) {
    // An empty name stays empty; without this test the steps below would turn it into a file
    // called only "202603.TXT".
    if (name.empty()) return name;
    const std::size_t separator = name.find_last_of("\\/");
    const std::size_t file = separator == std::string::npos ? 0 : separator + 1;
    // The search for the point starts after the last separator, so the points in ".\datos" are
    // skipped. A bare name that begins with a point is searched from its second character.
    const std::size_t point = name.find('.', file == 0 && name.starts_with('.') ? 1 : file);
    std::string extension = point == std::string::npos ? "" : clip(left(name.substr(point + 1), 3));
    // A name without an extension is given .TXT: in March 2026 "datos\PAGO" comes out as
    // "datos\PAGO202603.TXT".
    if (extension.empty()) {
        extension = "TXT";
        name += ".TXT";
    }
    // Searching from the start of the file's own name keeps a folder that contains the same
    // extension from being cut instead.
    return cat(name.substr(0, name.find("." + extension, file)), today.format("YYYYMM"), ".", extension);
}

// Both procedures install this as the payable function of their run, so a net of 1234.567 is paid
// as 1234.57, which the two decimals of the cents fields can hold exactly.
Amount toCents(Amount net) {
    return net.rounded(2);
}

// The window and the layout of both procedures.
class OccidenteWindow : public FamilyWindow {
protected:
    // What differs between the two procedures inside the shared layout. The first member names the
    // payment form variable for its field and for the trace; the second is a pointer to a column
    // of BCO, so bankCode can read a different column for each window without a virtual method.
    struct Variant {
        std::string paymentFormVariable;
        std::string BCO::*bankColumnT;  // the bank's code for the letter T, outside ACH
    };

    OccidenteWindow(Session& on, std::string identifier, std::string title, Variant variant)
        : FamilyWindow(on, std::move(identifier), std::move(title)), variant_(std::move(variant)) {}

    // The fields of the window write here directly, and commonRun, detail and header read the same
    // values back when the file is generated.
    struct {
        Text<20> SUCURSAL_G;
        std::string CTAPPAL;
        Date FECHA_PAG;
        Text<1> FORMAPAGO;
        Text<60> DESCRIPCION;
        Text<12> NUMCOMPROBANTE;
        bool ACH = true;
        Text<1> FORMA_COD_BANCO;
        // Only "S" has a meaning of its own: the form is then worked out for each payment. With
        // another value, FORMAPAGO is written as it stands.
        Text<4> MNJFPAGO;
    } loc;

    // Runs before the fields are created, in both describe methods, so that they open with these
    // values. Some identifiers are put together from the family: "Rxbc:Occidente" gives
    // "Rxbc:OccidenteDebug", "Rxbc:OccidenteDebugEmp" and "Rxbc:OccidenteFPGO".
    void readParameters(const std::string& descriptionId, const std::string& bankCodeId,
                        const std::string& family) {
        loc.DESCRIPCION = parameter({descriptionId, "Descripcion del Producto o Concepto", "Pago-Nomin"});
        loc.FORMA_COD_BANCO = parameter({bankCodeId, "Campo para tomar la Forma de Pago", "T"});
        debug_.DEBUG = numberParameter(family + "Debug", "Visualizar transferencia Banco Occidente") != 0;
        debug_.DEBUGEMP =
            parameter({family + "DebugEmp", "Visualizar transferencia Banco Occidente para empleado "});
        loc.MNJFPAGO = parameter({family + "FPGO", "Manejar forma de Pago", "3"});
        // One parameter presets two fields. With the default "3" both hold "3" and each payment
        // gets form 3, unless the user types another. From here on they are separate: editing
        // FORMAPAGO leaves MNJFPAGO alone.
        loc.FORMAPAGO = loc.MNJFPAGO;
    }

    void accountFields() {
        field("Banco :", {"GLO:BCO", glo.BCO}, 12).tip("Banco");
        field("Sucursal Banco Giradora :", {"LOC:SUCURSAL_G", loc.SUCURSAL_G}, 20).tip("Sucursal Giradora");
        field("Cuenta Banco Principal :", {"LOC:CTAPPAL", loc.CTAPPAL}, 16)
            .tip("Numero de la cuenta Principal de la empresa para transferencia")
            .onAccept([this] {
                // A blank account passes here because the require below deals with it. An account
                // found under the typed bank, branch and number is accepted as it is; otherwise
                // the list opens, and leaving it without a choice rejects the entry.
                if (isBlank(loc.CTAPPAL) || db.fetch(typedAccount())) return;
                if (!lookUpAccount()) window.reject();
            });
        window.lookupButton("?CallLookup:3", [this] { lookUpAccount(); });
        require(glo.BCO, loc.CTAPPAL);
    }

    void paymentFields() {
        paymentDateField(loc.FECHA_PAG);
        field("Forma de Pago :", {variant_.paymentFormVariable, loc.FORMAPAGO}, 1).tip("Forma de Pago");
        field("Concepto :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10).tip("descripcion");
        field("Num. Comprobante:", {"LOC:NUMCOMPROBANTE", loc.NUMCOMPROBANTE}, 12);
        chosenFileField("Archivo a Transferir :");
        window.line();
        window.check({"LOC:ACH", loc.ACH}, "Transferencia ACH ?");
        // The letter is read by bankCode, and its meaning depends on the ACH check above it.
        window.entry({"LOC:FORMA_COD_BANCO", loc.FORMA_COD_BANCO}, 1)
            .tip("Campo del que se toma el código del banco: C, A o T")
            .secured(false);
        eraseOption();
        require(loc.NUMCOMPROBANTE, loc.FECHA_PAG);
    }

    // Both windows list their buttons and the progress bar before the fields of their tabs.
    void buttonsFirst() {
        buttons();
        progressBar();
    }

    // Each label names the parameter that presets its field.
    void variablesTab(const std::string& descriptionId, const std::string& bankCodeId, const std::string& family) {
        // The description and the bank letter are bound to the same variables as on the parameters
        // tab, so a change in either place reaches the file.
        window.tab("Visualizacion - Variables");
        debugFields(debug_, cat("Visualizacion   General ===>  ", family, "Debug"),
                    cat("Por Empleeado ===> ", family, "DebugEmp"));
        field(cat("Manejar forma de Pago ===> ", family, "FPGO"), {"LOC:MNJFPAGO", loc.MNJFPAGO}, 5).secured(false);
        field("Descripcion del Producto o Concepto ===> " + descriptionId, {"LOC:DESCRIPCION", loc.DESCRIPCION}, 16)
            .secured(false);
        field("Campo para tomar la Forma de Pago ===> " + bankCodeId, {"LOC:FORMA_COD_BANCO", loc.FORMA_COD_BANCO},
              1)
            .secured(false);
    }

    // Holds what both procedures share. Each generate calls it first and then adds its own rules,
    // its detail and its ledger settings before it hands the run to pay.
    [[nodiscard]] PaymentRun commonRun() {
        // paymentForm compares against this code, so it has to be read for the bank now selected
        // before a detail is built.
        ownAchCode_ = db.get<BCO>(glo.BCO).CDGACH;
        PaymentRun run = runFromGlobals(glo, glo.BCO, glo.OUPUT, selection());
        run.debug = debug_;
        run.file->trimsLines = true;
        run.layout.header = [this](const Totals& totals) { return header(totals); };
        run.layout.trailer = trailer;
        run.ledger.entry.date = loc.FECHA_PAG;
        return run;
    }

    // The debit account is the company's, typed or chosen at `debitAccountPrompt`.
    [[nodiscard]] Record detail(const Payment& payment, std::string_view debitAccount,
                                std::string_view debitAccountPrompt) const {
        const QEMPT& account = payment.qempt();
        const BCU& branch = payment.bcu;
        // The widths must add up to 199: 1 + 4 + 16 + 30 + 11 + 4 + 8 + 1 + 15 + 16 + 12 + 1 + 80.
        // A change to one of them also moves the positions that traceDetail cuts out of the line.
        Record record("DET", 199);
        record.literal("2").count("CNS", 4, payment.number);
        record.ofCompany(debitAccountPrompt).digits("CTAORIGEN", 16, debitAccount);
        record.text("BENEFIC", 30, payment.name()).digits("CC", 11, account.DOCTO_IDENT);
        // Without a code the four places are filled with blanks, so the fields after it keep their
        // positions.
        const std::optional<std::string> bank = bankCode(payment);
        return (bank ? record.digits("BCO", 4, *bank) : record.blanks(4))
            .literal(loc.FECHA_PAG.format("YYYYMMDD"))
            .text("FRM_PAGO", 1, paymentForm(branch))
            .cents("VALOR", 15, payment.amount)
            .code("CTADESTINO", 16, account.CTA_BCO)
            .text("COMPROBANTE", 12, loc.NUMCOMPROBANTE, Align::Right)
            .literal(sameCode(account.TIPO_CTA, "A") ? "A" : "C")
            .text("CONCEPTO", 80, loc.DESCRIPCION);
    }

    // Shows the amount in the forms needed to check the file. For 1234.56 the fifteen characters
    // are 000000000123456, the whole part is 1234 and the decimal part 56.
    void traceAmount(const Payment& payment) {
        const Amount units = payment.amount.truncated();
        log.add(" EN EL DETALLE Empleado ", payment.emp.EMPLEADO, " decimal loc:VlrNet ", payment.amount, " ",
                variant_.paymentFormVariable, " ", padRight(paymentForm(payment.bcu), 1), " LOc:vlr15chr ",
                padLeft((payment.amount * 100).fixed(0), 15, '0'), " loc:Pagoentero ", units, " LOC:Pagodecimal ",
                (payment.amount - units) * 100, " EMP:Banco ", payment.emp.BANCO, " GLO:BCO ", glo.BCO);
    }

private:
    // Loads the window's three values into the shared BCT buffer as a key and returns that buffer.
    // It serves both the exact fetch and the list's starting point, and overwrites the record that
    // was there.
    BCT& typedAccount() {
        buffers.bct.BANCO = glo.BCO;
        buffers.bct.SUCURSAL = loc.SUCURSAL_G;
        buffers.bct.CUENTA = loc.CTAPPAL;
        return buffers.bct;
    }

    // The chosen account comes back in the shared buffer, and bank, branch and number are copied
    // from it together, since the user may pick an account of another bank. When nothing is
    // chosen, the window's values stay untouched.
    bool lookUpAccount() {
        buffers.bco.BANCO = typedAccount().BANCO;
        if (!lookUp(Lookup::BRWBCO)) return false;
        glo.BCO = buffers.bct.BANCO;
        loc.SUCURSAL_G = buffers.bct.SUCURSAL;
        loc.CTAPPAL = buffers.bct.CUENTA;
        return true;
    }

    // The letter chooses a column of the account's branch for an ACH transfer, and otherwise of its bank.
    [[nodiscard]] std::optional<std::string> bankCode(const Payment& payment) const {
        const BCU& branch = payment.bcu;
        const BCO& bank = payment.bco;
        if (loc.FORMA_COD_BANCO == "C") return loc.ACH ? branch.CAMPO1 : bank.BANCO;
        if (loc.FORMA_COD_BANCO == "A") return loc.ACH ? branch.SUCURSALALTERNO : bank.CDGACH;
        // Outside ACH, T reads COD_ENTIDAD for payrolls and COD_COMPENSACION for settlements, as
        // the variant given to the constructor says.
        if (loc.FORMA_COD_BANCO == "T") return loc.ACH ? branch.COD_ENT : bank.*variant_.bankColumnT;
        return std::nullopt;
    }

    // When it is worked out for each payment: 2 within the paying bank, 3 to another.
    [[nodiscard]] std::string paymentForm(const BCU& branch) const {
        // Example: if the paying bank's CDGACH is 23, an employee's branch with COD_ENT 23 gives
        // "2" and one with 07 gives "3". This holds only under "S"; otherwise the typed form wins.
        if (!sameCode(loc.MNJFPAGO, "S")) return loc.FORMAPAGO;
        return sameCode(branch.COD_ENT, ownAchCode_) ? "2" : "3";
    }

    // The widths 1 + 4 + 8 + 4 + 18 + 16 + 6 + 142 make 199. The 0000 stands where a detail has
    // its number, and the account is the main one, even when the details name another as origin.
    [[nodiscard]] Record header(const Totals& totals) const {
        return Record("ENC", 199)
            .literal("1")
            .literal("0000")
            .literal(loc.FECHA_PAG.format("YYYYMMDD"))
            .count("NRG", 4, totals.count)
            .cents("VLR", 18, totals.amount)
            .digits("CTA", 16, loc.CTAPPAL)
            .literal("000000")
            .zeros(142);
    }

    // Repeats the header's count and sum, with 9999 in the place of the number; 1 + 4 + 4 + 18 +
    // 172 make 199.
    static Record trailer(const Totals& totals) {
        return Record("TOT", 199)
            .literal("3")
            .literal("9999")
            .count("NRG", 4, totals.count)
            .cents("VLR", 18, totals.amount)
            .zeros(172);
    }

    Variant variant_;
    Debug debug_;
    // Filled by commonRun at the start of each generation and read by paymentForm.
    std::string ownAchCode_;
};

// The payroll procedure. It works with two company accounts: the details carry the origin account,
// while the header and the ledger carry the main one.
class Occidente final : public OccidenteWindow {
public:
    explicit Occidente(Session& on)
        : OccidenteWindow(on, "Qvbc0:BcoOccidente", "Transferencia Banco Occidente",
                          {"LOC:FORMAPAGO", &BCO::COD_ENTIDAD}) {}

private:
    std::string CTA_ORIGEN;

    void describe() override {
        forgetLastRun();
        readParameters("GanN:Descrip", "Qvbc:Forma_Cod_Banco", "Rxbc:Occidente");
        CTA_ORIGEN = parameter({"Rxbc:OccidenteCtaOrig", "Cuenta Origen "});
        loc.CTAPPAL = parameter({"Rxbc:OccidenteCtaPpal", "Cuenta Principal "});
        // The month in the name is that of the session's day, not of the payment date, which the
        // user enters later.
        glo.OUPUT =
            withYearAndMonth(parameter({"Rxbc:OccidenteRutaArch", "Ruta del Achivo del Banco Para Transferencia",
                                        ".\\datos\\OCCIDENTE.TXT"}),
                             session.today());

        distributionButton("Distribucion");
        buttonsFirst();
        window.tab("Parametros");
        periodFields();
        accountFields();
        const Variable debitAccount{"LOC:CTA_ORIGEN", CTA_ORIGEN};
        // The entry and its button share this lookup and the variable above, so typing and
        // choosing end in the same place.
        const CodeLookup accounts = codeIn(buffers.bct, buffers.bct.CUENTA, Lookup::BRWBCO);
        window.line("Cuent Origen :");
        codeEntry(debitAccount, 16, accounts);
        codeButton("?CallLookup:4", debitAccount, accounts);
        paymentFields();
        employeeCheck();
        variablesTab("GanN:Descrip", "Qvbc0:Forma_Cod_Banco", "Rxbc0:Occidente");
        window.line();
        window.label("Ruta del Achivo del Banco Para Transferencia ===> Rxbc0:OccidenteRutaArch");
    }

    void generate() override {
        PaymentRun run = commonRun();
        run.payees.exactEmployeeBank = true;
        run.payroll.payable = toCents;
        run.layout.written = Layout::When::AnyShare;
        run.layout.detail = [this](const Payment& payment) {
            Record record = detail(payment, CTA_ORIGEN, "Cuent Origen :");
            // The trace cuts the bank code out of the finished line, so the record must be
            // complete before it is called.
            if (payment.traced) traceDetail(payment, record);
            return record;
        };
        run.ledger.entry.branch = loc.SUCURSAL_G;
        run.ledger.entry.account = loc.CTAPPAL;
        run.logHeading = logHeading("Banco de Occidente - El proceso Qvbc0:BcoOccidente");
        run.trace = [this](Step step, const Candidate& candidate) { trace(step, candidate); };
        announce(run, {"Enlace de Banco Occidente"});
        pay(session, run);
    }

    void trace(Step step, const Candidate& candidate) {
        const EMP& emp = candidate.emp;
        if (step == Step::Read) {
            log.add(employeeLine(candidate, glo.BCO, " Empleado "));
        } else if (step == Step::AtBank) {
            log.add(" Empleado ", emp.EMPLEADO, " glo:slcEmp ", glo.SLCEMP);
        } else if (step == Step::Net || step == Step::Split) {
            log.add(" Empleado ", emp.EMPLEADO, " loc:VlrNet ", candidate.net);
        }
    }

    // Characters 63 to 66 are the bank code, after 1 + 4 + 16 + 30 + 11 = 62 others. The three
    // branch columns follow, to show which one an ACH transfer took its code from.
    void traceDetail(const Payment& payment, const Record& record) {
        const BCU& branch = payment.bcu;
        log.add(" EN EL DETALLE Empleado ", payment.emp.EMPLEADO, " LOC:ACH ", loc.ACH, " Loc:Forma_Cod_Banco ",
                padRight(loc.FORMA_COD_BANCO, 1), " det:Bco ", slice(record.line(), 63, 66), " BCU:CAMPO1 ",
                branch.CAMPO1, " BCU:SUCURSALALTERNO ", branch.SUCURSALALTERNO, " BCU:COD_ENT ", branch.COD_ENT);
        traceAmount(payment);
    }
};

// The settlement procedure. It has no separate origin account, so the main account serves for the
// header and the details alike.
class OccidenteSettlements final : public OccidenteWindow {
public:
    explicit OccidenteSettlements(Session& on)
        : OccidenteWindow(on, "Qvbc0:QvldBcoOccidente", "Transferencia Banco Occidente Liquidaciones Defintivas",
                          {"LOC:FORMA_PAGO", &BCO::COD_COMPENSACION}) {
        rightsQuestionIcon = Icon::Exclamation;  // as the other settlement windows ask it
    }

private:
    // Set up in describe, changed by the window's check on the employee's bank, and copied into
    // the run by generate.
    SettlementScan scan_;

    void describe() override {
        readParameters("qvld:OccidenteDescrip", "qvld:OccidenteF_Cod_Banco", "Qvld:Occidente");
        scan_ = settlementParameters("Qvld:OccidenteLQEEstGen", "Estado de la Generación");
        scan_.payable = toCents;
        scan_.settlementsRefusal = {"{error} LDE {reason} {sql}", true};

        buttonsFirst();
        window.tab("Parametros");
        window.check({"LOC:CTLBCOEMP", scan_.onlyEmployeesOfBank}, "Controla Banco del Empleado ?");
        accountFields();
        paymentFields();
        variablesTab("qvld:OccidenteDescrip", "qvld:OccidenteF_Cod_Banco", "Qvld:Occidente");
        // Small letters are accepted here, and generate turns them into capitals before the run.
        requireThat([this] {
            const std::string letter = upper(loc.FORMA_COD_BANCO);
            return letter == "C" || letter == "A" || letter == "T";
        });
        refuseForSettlements("ATENCION");
    }

    // With no settlement at all in the table, the user gets a message and the answer is false.
    bool ready() override {
        if (db.any<LQE>()) return true;
        session.show({"NO EXISTEN LIQUIDACIONES DEFINTIVAS", "ATENCION", Icon::Stop});
        return false;
    }

    void generate() override {
        // bankCode compares with capitals; a small "c" left as typed would match no case and leave
        // the bank code blank.
        loc.FORMA_COD_BANCO = upper(loc.FORMA_COD_BANCO);
        PaymentRun run = commonRun();
        run.settlements = scan_;
        // The money goes to the account recorded on the settlement; only its type is the employee's.
        run.prepare = [](Payment& payment) {
            // Bank, branch and account number are replaced together, because they identify one
            // account only in combination. The identity document and the account type that detail
            // reads are not touched here.
            QEMPT& account = payment.account.changed(payment.emp);
            account.BANCO = payment.lqe->BANCO;
            account.SUCURSAL = payment.lqe->SUCURSAL;
            account.CTA_BCO = payment.lqe->CTA_BCO;
        };
        run.layout.written = Layout::When::Always;
        run.layout.detail = [this](const Payment& payment) {
            return detail(payment, loc.CTAPPAL, "Cuenta Banco Principal :");
        };
        // Traced here, the amount stands between the ledger's own lines for that settlement.
        run.ledger.adjust = [this](const Payment& payment, LedgerEntry&) {
            if (payment.traced) traceAmount(payment);
        };
        run.logHeading = logHeading("Banco de Occidente - El proceso Qvbc:BcoOccidente");
        announce(run, {.link = "Enlace de Banco Occidente", .forNobody = Icon::Stop, .forPaid = Icon::Exclamation});
        pay(session, run);
    }
};

// Each constant ties the name of a procedure to the entry of its window class.
const Exported occidente{"QVBC0:BCOOCCIDENTE@F", entryOf<Occidente>};
const Exported occidenteSettlements{"QVBC0:QVLDBCOOCCIDENTE@F", entryOf<OccidenteSettlements>};

}  // namespace
}  // namespace qvbc::colombia1
