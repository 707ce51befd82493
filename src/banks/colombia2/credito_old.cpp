// Banco de Crédito, former layout: lines of 220 characters in which the company is the payee and the employee the
// client. The window collects several runs and writes them together: their movements, or the company's
// registration, one line for each run.
#include <algorithm>
#include <set>

#include "banks/colombia2/family.h"

namespace qvbc::colombia2 {
namespace {

// A collected payment.
struct Movement {
    std::string order;   // FECHAMVTO and NITCLIENTE, as text
    std::string fields;  // its line, but for the two numbers that its place in the file gives it
    // An owned copy, since the payment is needed again in writeMovements(), long after the run
    // that brought it has ended.
    std::shared_ptr<const Payment> payment;
    // Bank and agreement are stored with each movement, because the window may show others by the
    // time the file is written.
    std::string bank;
    std::string agreement;
};

// What a run leaves besides its movements.
struct CollectedRun {
    PayrollKey period;
    LedgerCleanUp earlierRows;
    Record registration;
};

// Works in two stages that share movements_ and runs_. Each generate() makes the lines of one run
// and adds them, leaving the window open for the next. The finishing button then calls finish(),
// which writes what was collected in one go, as movements with their ledger rows or as
// registrations without them.
class CreditoOld final : public TransferWindow {
public:
    explicit CreditoOld(Session& on)
        : TransferWindow(on, "Rxbc0:WinCredito_old", "Transferencia Banco de Crédito") {}

private:
    struct {
        Text<15> NIT;
        Text<22> NOMBRE;
        Text<17> NROCTA;
        Text<2> BANCO;
        Text<2> TIPO_CTA{"CC"};
        Text<30> RESPONS;
        Text<30> CARGO;
        Text<40> DIRECCION;
        Text<15> TELEFONO;
        Text<15> CIUDAD;
        Text<3> SIGLA;
        Text<12> FAX;
        Date FECHA_MVTO;
        Text<65> OBSERVACION;
        Text<2> TIP_INSCRIP{"CR"};
        // Read when the file is written, not when a run is collected: it decides for all the runs
        // together whether registrations or movements go out.
        bool REGAINI = false;
    } loc;
    std::vector<Movement> movements_;
    std::vector<CollectedRun> runs_;
    // Companies that a collected run has already described; a later run of the same one gets dots
    // in its registration.
    std::set<std::string> registeredNits_;

    // The company's number and name fall back on those of the session's company when no parameter
    // holds them.
    void readParameters() {
        loc.NIT = orElse(parameter({"Cred:Nit", "Nit"}), bareNit(glo));
        loc.NOMBRE = orElse(parameter({"Cred:Empresa", "Nombre"}), glo.EMPRESA);
        loc.NROCTA = parameter({"Cred:NroCta", "Numero de Cuenta"});
        loc.BANCO = parameter({"Cred:Banco", "Banco"});
        loc.RESPONS = parameter({"Cred:Responsable", "Responsable"});
        loc.CARGO = parameter({"Cred:CargoRes", "Cargo"});
        loc.DIRECCION = parameter({"Cred:DireccionEmp", "Direccion"});
        loc.TELEFONO = parameter({"Cred:TelefonoEmp", "Telefono"});
        loc.CIUDAD = parameter({"Cred:CiudadEmp", "Ciudad"});
        loc.SIGLA = parameter({"Cred:SiglaDep", "Sigla"});
        loc.FAX = parameter({"Cred:FaxEmp", "Fax"});
        glo.OUPUT = parameter({"Cred:archivo", "Archivo Salido de Banco"});
    }

    void describe() override {
        readParameters();

        periodFields();
        fileField({}, "Archivo :");
        window.group("Datos de la Empresa", [this] { companyFields(); });
        window.group("Datos del Responsable", [this] {
            field("Nombre :", {"LOC:RESPONS", loc.RESPONS}, 30);
            field("Cargo :", {"LOC:CARGO", loc.CARGO}, 30);
        });
        dateField("F. del Movimiento :", {"LOC:FECHA_MVTO", loc.FECHA_MVTO}, "?Button6");
        field("Observacion :", {"LOC:OBSERVACION", loc.OBSERVACION}, 65);
        window.line("Tipo de Inscripcion ");
        window.option({"LOC:TIP_INSCRIP", loc.TIP_INSCRIP}, {{"CR - Credito", "CR"}});
        window.check({"LOC:REGAINI", loc.REGAINI}, " Registro Inicial ?");
        eraseOption();
        employeeCheck();
        button.progressLast = true;
        buttons();
        // Finishing runs under the session's exclusive section, because it may clear and enter
        // ledger rows for several runs.
        window.action("?Button7", "Terminar Proceso", [this] { session.exclusively([this] { finish(); }); });

        require(loc.NIT, loc.NOMBRE, loc.NROCTA, loc.TIPO_CTA, loc.RESPONS, loc.CARGO, loc.DIRECCION, loc.TELEFONO,
                loc.CIUDAD, loc.SIGLA, loc.OBSERVACION, loc.FECHA_MVTO);
        // Collecting needs no file name, so finish() checks for it instead.
        button.requiresFile = false;
        // The window must outlive each run, since the collected movements are its members.
        button.closesWindow = false;
    }

    void companyFields() {
        field("Nit :", {"LOC:NIT", loc.NIT}, 15);
        field("Razón Social :", {"LOC:NOMBRE", loc.NOMBRE}, 22);
        field("Dirección :", {"LOC:DIRECCION", loc.DIRECCION}, 40);
        field("Telefono :", {"LOC:TELEFONO", loc.TELEFONO}, 15);
        field("Ciudad :", {"LOC:CIUDAD", loc.CIUDAD}, 15);
        field("Sigla del Departamento :", {"LOC:SIGLA", loc.SIGLA}, 3);
        field("Fax :", {"LOC:FAX", loc.FAX}, 12);
        field("Cuenta a Debitar :", {"LOC:NROCTA", loc.NROCTA}, 17);
        bankField({.code = {"LOC:BANCO", loc.BANCO}, .width = 2});
        window.line("Tipo de Cuenta");
        window.option({"LOC:TIPO_CTA", loc.TIPO_CTA}, {{"CC - Corriente", "CC"}, {"CA - Ahorro", "CA"}});
    }

    // Collects one run, and touches neither file nor ledger. The lines are made now, while a value that does not
    // fit can still be put right.
    void generate() override {
        // Used as the key of registeredNits_, so the same value has to serve for the lookup here
        // and the insertion at the end.
        const std::string nit = asNumber("GDB:NIT", loc.NIT);
        // The clean-up and the registration are fixed from the window as it stands now. The
        // registration asks whether the company is known before this run adds it, so its first run
        // gets the full description.
        CollectedRun collected{glo.payrollKey(),
                               {.bank = loc.BANCO, .scope = selection().scope},
                               registration(registeredNits_.contains(nit))};
        // A local list at first: if a payment is refused halfway, movements_ has gained nothing
        // from this run.
        std::vector<Movement> movements;

        PaymentRun run = newRun();
        // With no file and no ledger kept, pay() is left to select and compute the payments and
        // hand them to the function below.
        run.file.reset();
        run.ledger.kept = false;
        run.layout.rounding = Rounding::Units;
        // Captures this function's locals by reference, which is sound because it is called within
        // pay().
        run.layout.writeFiles = [&](Output& /*output*/, const Payments& payments) {
            for (const Payment& payment : payments) {
                movements.push_back(forEmployee(payment.emp.EMPLEADO, [&] { return movement(payment); }));
            }
        };
        run.paid = [](const Totals& totals) {
            return Message{cat("Se han procesado ", totals.count, " registros"), "Banco de Credito",
                           Icon::Exclamation};
        };
        pay(session, run);

        // Reached when pay() has returned without an exception. The three members change together
        // here, so a failed run can be corrected and collected again without doubling its lines.
        std::ranges::move(movements, std::back_inserter(movements_));
        runs_.push_back(std::move(collected));
        registeredNits_.insert(nit);
    }

    // Closes the window as cancelled when no movement was collected, and as completed after the
    // file is written. This test applies to registrations too.
    void finish() {
        if (movements_.empty()) {
            session.show({"No existen registros de Movimiento para procesar", "Advertencia", Icon::Exclamation});
            return window.close(Response::Cancelled);
        }
        // The window stays open with everything collected, so the clerk can fill in the file name
        // and finish again.
        if (isBlank(glo.OUPUT)) return session.show(button.incomplete);

        window.whileWorking([this] { writeFile(); });
        // An exception from writeFile() skips both this message and the closing.
        session.show({"Termino Satisfactoriamente la Transferencia", "Banco de Credito", Icon::Exclamation});
        window.close(Response::Completed);
    }

    void writeFile() {
        Output output(session);
        // A fresh run supplies the file's settings from the current window, since generate()
        // dropped the file from its own runs.
        OutputFile& file = output.file(*newRun().file);
        // Each collected run may be of another period.
        std::set<PaidRows> paid;
        if (loc.REGAINI) {
            // A registration pays nobody, so the ledger is left alone.
            for (const CollectedRun& run : runs_) file.add(run.registration);
        } else {
            paid = writeMovements(file);
        }
        // Comes last, after the lines and the ledger rows, so an exception on the way leaves the
        // output uncommitted. For registrations the set is empty.
        output.commit(paid);
    }

    // Answers the payrolls and periods of the ledger's new rows.
    std::set<PaidRows> writeMovements(OutputFile& file) {
        Ledger ledger(session);
        // The earlier rows of all runs are dealt with before any new row is entered. Mixed with
        // the entries, the clean-up of a second run for the same period could hit the rows of the
        // first.
        for (const CollectedRun& run : runs_) ledger.O_VERFCHQT(run.period, run.earlierRows);

        // The order is compared as text, the date as MMDDYY and then the client's number. The sort
        // is stable, so movements with equal keys stay in the order in which they were collected.
        std::ranges::stable_sort(movements_, {}, &Movement::order);
        long position = 0;
        std::vector<CHQT> rows;
        for (const Movement& each : movements_) {
            // Numbers are given after sorting, across all runs: the third line of the file has 3
            // in both fields. These two fives and the 210 stored characters make the 220.
            ++position;
            file.add(Record("DET", 220)
                         .count("SECUENCIA", 5, position)
                         .count("SECPROVEE", 5, position)
                         .literal(each.fields));
            const Payment& payment = *each.payment;
            // Period, employee, bank and agreement come from the movement, not from the window,
            // which by now may show another run.
            rows.push_back(ledger.paymentRow(payment.period, payment.emp, payment.qempt(),
                                             {.bank = each.bank, .value = payment.amount}, each.agreement));
        }
        // Entered in one call, after each movement has its line.
        ledger.enter(rows);
        return ledger.enteredRows();
    }

    // Reads the window while the run is being collected, so later changes there do not reach this
    // movement. The line is 210 wide and lacks the two sequence numbers that sorting has yet to
    // settle.
    [[nodiscard]] Movement movement(const Payment& payment) const {
        const std::string date = loc.FECHA_MVTO.format("MMDDYY");
        // Formatted apart because it is used twice, inside the line and in the sort key. Both then
        // have the same 15 characters.
        const std::string client = Record("DET", 15).digits("NITCLIENTE", 15, payment.qempt().IDTERCERO).line();
        const std::string fields = Record("DET", 210)
                                       .literal(date)
                                       .ofCompany("Nit :")
                                       .digits("NITPROVEE", 15, loc.NIT)
                                       .text("NOMBREPROVE", 22, loc.NOMBRE)
                                       .ofCompany("Banco :")
                                       .digits("BCOPROVEE", 2, loc.BANCO)
                                       .text("TIPOCTAPROV", 2, loc.TIPO_CTA)
                                       .code("NROCTAPROV", 17, loc.NROCTA)
                                       .text("TIPOTRANS", 2, loc.TIP_INSCRIP)
                                       .amount("VALOR", 10, payment.amount)
                                       .text("OBSERVACION", 65, loc.OBSERVACION)
                                       .literal("00")  // SECOBSERV
                                       .literal(client)
                                       .digits("NROCTACLIE", 17, payment.qempt().CTA_BCO)
                                       .literal(creditoAccountType(payment.qempt()))  // TIPCTACLIE
                                       .literal("DB")                                 // TIPOPERA
                                       .blanks(31)
                                       .line();
        // For 31 January 2025 the key begins with 013125, followed by the client's number.
        return {date + client, fields, std::make_shared<const Payment>(payment), loc.BANCO,
                selection().scope.agreement()};
    }

    // A company is described once; its later lines have dots there.
    [[nodiscard]] Record registration(bool repeated) const {
        // Forty dots suffice for the widest field that uses them, the address; narrower fields
        // take as many as they hold. Number, account, bank, account type and fax are written in
        // full every time.
        const auto described = [repeated](const std::string& text) {
            return repeated ? std::string(40, '.') : text;
        };
        return Record("GDB", 220)
            .digits("NIT", 15, loc.NIT)
            .text("NOMBRE", 22, described(loc.NOMBRE))
            .code("NROCTA", 17, trim(blankControls(loc.NROCTA)))
            .digits("BANCO", 2, loc.BANCO)
            .text("TIPO_CTA", 2, loc.TIPO_CTA)
            .text("RESPONSABLE", 30, described(loc.RESPONS))
            .text("CARGORES", 30, described(loc.CARGO))
            .text("DIRECCION", 40, described(loc.DIRECCION))
            .text("CIUDAD", 15, described(loc.CIUDAD))
            .text("TELEFONO", 15, described(loc.TELEFONO))
            .text("SIGLA", 3, described(loc.SIGLA))
            .digits("FAX", 12, digitsOf(loc.FAX))
            .text("TIP_INSCRIP", 2, loc.TIP_INSCRIP)
            .digits("NITCIENTE", 15, loc.NIT);
    }
};

const Exported creditoOld{"RXBC0:WINCREDITO_OLD@F", entryOf<CreditoOld>};

}  // namespace
}  // namespace qvbc::colombia2
