// BOFA: a wire message of 65 lines for each payment, in a file for each employee.
#include "banks/international/family.h"

namespace qvbc::international {
namespace {

// Includes the lines left blank. message() fills none beyond 56, but the message still has to run
// to this length.
constexpr std::size_t messageLines = 65;

// The employee's code must not lead out of the folder.
std::string fileOf(const std::string& folder, const std::string& employee) {
    // A code is refused, not cleaned, if cleaning would change it. Dropping the sign from 1/2
    // would give 12 and lead to the file of employee 12.
    if (without(blankControls(employee), "/\\:*?\"<>|") != employee) {
        throw Failure(cat("Empleado ", blankControls(employee),
                          ": su código no sirve como nombre de archivo.|No se generó ningún archivo."));
    }
    // Folder C:\pagos and employee 1001 give C:\pagos\T1001.TXT.
    return cat(clip(folder), "\\T", employee, ".TXT");
}

// Writes a separate message file for each employee into a folder chosen on the window. generate()
// takes the single file out of the run and writes through the writeFiles callback, which names
// each file with fileOf() and fills it with message(). Two lines of the message come from employee
// variables, read once in a run and kept in variables_. With the debug parameter set to S,
// callbacks also log how employees and shares were selected.
class Bofa final : public FamilyWindow {
public:
    explicit Bofa(Session& on) : FamilyWindow(on, "Qvbc0:BcoBOFA", "Transferencia BOFA") {}

private:
    struct {
        Text<20> SUCURSAL;
        Date FECHA_PAG;
        Text<16> DESCRIPCION;
        std::string CTAPPAL;
        Text<20> CODCLIENTE;
        Text<1> DEBUG;
    } loc;

    void describe() override {
        loc.DESCRIPCION = parameter({"GanN:Descrip", "Descripcion del Producto", "Pago-Nomin"});
        loc.DEBUG = parameter({"Qvbc:debugBOFA", "Debug trnsferencia BOFA", "N"});
        loc.CODCLIENTE = parameter({"Qvbc:BOFA_codcliente", "Cod empresa transf BOFA"});
        loc.FECHA_PAG = session.today();

        // Choosing a period replaces the description proposed from the parameter with the period's
        // own.
        periodFields({.periodChosen = [this] { loc.DESCRIPCION = buffers.cpr.DESCRIPCION; }});
        bankField({.chosen = [this] { takeCompanyAccount(); }});
        field("Sucursal :", {"LOC:SUCURSAL", loc.SUCURSAL}, 20).tip("Codigo Alterno");
        dateField("Fecha Pago :", {"LOC:FECHA_PAG", loc.FECHA_PAG}, "?Button6");
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 16);
        field("Cuenta Principal :", {"LOC:CTAPPAL", loc.CTAPPAL}, 16)
            .tip("Numero de la cuenta Principal de la empresa para transferencia");
        // Starts from the usual dialog for saving a text file and changes only its kind, because
        // the file field of this window holds a folder.
        Dialog folder = saveTextFile();
        folder.kind = Dialog::Kind::Folder;
        fileButton("?LookupFile", fileField({}, "Carpeta Destino :").variable(), folder);
        eraseOption();
        employeeCheck();
        buttons();
        distributionAction("?dist", "Distribución");
        require(loc.CTAPPAL, loc.FECHA_PAG);
    }

    // The branch and the account are looked up with the bank code alone, so the branch may be
    // appended to glo.BCO only at the end. With TOMA_SUC on, bank 07 and branch 123 leave 07123
    // there.
    void takeCompanyAccount() {
        const BCU branch = companyBranch(glo.BCO);
        loc.CTAPPAL = companyAccount(glo.BCO).CUENTA;
        loc.SUCURSAL = branch.COD_ENT;
        if (glo.TOMA_SUC) glo.BCO = glo.BCO + branch.SUCURSAL;
    }

    void generate() override {
        PaymentRun run = newRun();
        // Takes the file options out of the run and leaves it without a file of its own. Name and
        // append mode live on in folder, which the callback below uses for every employee's file.
        const FileOptions folder = *std::exchange(run.file, std::nullopt);
        run.payees.exactEmployeeBank = true;
        run.payees.withBranch = glo.TOMA_SUC;
        // A run of one branch also replaces what an earlier one filed under the bank alone, but only the payments
        // into accounts at that branch: those at the bank's other branches were paid and stay in the ledger.
        if (const BCU& branch = buffers.bcu; glo.TOMA_SUC && glo.BCO == branch.BANCO + branch.SUCURSAL) {
            // Reached only when glo.BCO is exactly the bank and branch in the buffer joined
            // together, such as 07123 for 07 and 123. Otherwise the clean-up stays as newRun() set
            // it.
            run.ledger.cleanUp.alsoBank = branch.BANCO;
            run.ledger.cleanUp.condition =
                Sql(" AND  CHQT.BANCO = ? AND  CHQT.SUCURSAL = ?", branch.BANCO, branch.SUCURSAL);
        }
        // The callback refers to folder, a local variable, so pay() has to run before this
        // function returns.
        run.layout.writeFiles = [&](Output& output, const Payments& payments) {
            for (const Payment& payment : payments) {
                const std::string name = fileOf(folder.name, payment.emp.EMPLEADO);
                output.file({.name = name, .append = folder.append, .trimsLines = true}).add(message(payment));
            }
        };
        announce(run, {.link = "Enlace BOFA", .counted = "Archivos"});
        // Must come before pay(), since it only installs callbacks on the run.
        if (sameCode(loc.DEBUG, "S")) trace(run);

        log.reset();
        // Forgets the variables of the previous run, so that values changed in the meantime are
        // read again.
        variables_.reset();
        pay(session, run);
        log.show();
    }

    // Everybody's are read at the first, in one statement.
    std::string variableOf(const Payment& payment, const std::string& name) {
        // Only the first call in a run gets past this test. The map is created before the rows
        // arrive, so a table with no matching rows also counts as read and is not asked again.
        if (!variables_) {
            Sql sql(" SELECT * FROM EMV  WHERE VARIABLE_ IN (?, ?)", "COD_CTA_BOFA", "COD_EMP_BOFA");
            db.each<EMV>(sql.onRefusal({"{reason}"}), [&, &read = variables_.emplace()](const EMV& row) {
                // If an employee has the same variable twice, the first row read wins.
                read.try_emplace({row.EMPLEADO, row.VARIABLE_}, row.VALOR);
            });
        }
        // An employee without the variable gets an empty text, not an error, and the line in the
        // message stays blank.
        const auto found = variables_->find({payment.emp.EMPLEADO, name});
        return found == variables_->end() ? std::string() : found->second;
    }

    // Starts with all 65 lines empty and fills in those that carry something, so the numbers not
    // mentioned below are blank lines. The position of a line gives it its meaning, which is why
    // the blank ones cannot be left out.
    std::vector<Record> message(const Payment& payment) {
        std::vector<Record> lines(messageLines, Record("DET", Record::anyWidth));
        // Lines are numbered from 1, as in the message: put(42, ...) writes lines[41]. A number
        // outside 1 to 65 would reach past the vector.
        const auto put = [&](std::size_t line, std::string_view value) {
            lines[line - 1].text("LINEA", 100, value);
        };
        put(1, "103");
        put(2, loc.SUCURSAL);
        put(3, loc.DESCRIPCION);
        put(4, "CRED");
        put(5, loc.FECHA_PAG.format("YYMMDD"));
        put(6, "USD");
        put(7, payment.amount.text());
        put(10, loc.CODCLIENTE);
        put(20, "A");
        put(22, "/" + loc.CTAPPAL);
        put(23, loc.CODCLIENTE);
        put(39, "A");
        put(42, variableOf(payment, "COD_CTA_BOFA"));
        put(43, variableOf(payment, "COD_EMP_BOFA"));
        put(47, "/" + payment.qempt().CTA_BCO);
        put(49, payment.givenNamesFirst());
        put(56, "OUR");
        return lines;
    }

    // Called only when the debug parameter is S, so the callbacks need no switch of their own.
    void trace(PaymentRun& run) {
        run.debug.DEBUG = true;
        run.payroll.statementBuilt = [this](std::string_view statement) {
            log.add("Para la transferencia BOFA del ", session.today().format("DD/MM/YYYY"));
            log.add("Filtro EMP ", statement);
        };
        run.trace = [this](Step step, const Candidate& who) { traceEmployee(step, who); };
        run.scanned = [this](const Payments& shares) { traceShares(shares); };
    }

    // At the step AtBank only employees outside the window's selection are logged; one who is
    // admitted falls through both remaining tests and leaves no line.
    void traceEmployee(Step step, const Candidate& who) {
        if (step == Step::Read) {
            log.add("emp:empleado ", who.emp.EMPLEADO, " FPF:FORMAPAGO ", who.fpf.FORMAPAGO, " FPF:Req_Banco ",
                    who.fpf.REQ_BANCO, " FPF:MULTIPLESCTAS ", who.fpf.MULTIPLESCTAS);
        } else if (step == Step::AtBank && !selection().admits(who.emp.EMPLEADO)) {
            log.add("empleado no encontrado  ", who.emp.EMPLEADO);
        } else if (step == Step::Net) {
            log.add("Neto a transferir  ", padLeft(who.net.grouped(2), 14));
        }
    }

    // Shows the values by which a share is matched with glo.BCO, in capitals: bank and branch
    // joined when TOMA_SUC is on, the bank alone when it is off.
    void traceShares(const Payments& shares) {
        if (shares.empty()) return log.add("O_multiCtas no genero registros  ");
        log.add("glo:toma_suc  ", glo.TOMA_SUC, " UPPER(GLO:BCO) ", upper(glo.BCO));
        for (const Payment& share : shares) {
            if (glo.TOMA_SUC) {
                log.add("UPPER(QEMPT:Banco & QEmpT:sucursal) ",
                        upper(share.qempt().BANCO + share.qempt().SUCURSAL));
            } else {
                log.add("uPPER(CLIP(QEMPT:Banco)) ", upper(share.qempt().BANCO));
            }
        }
    }

    // Without a value nothing has been read in this run; an empty map means that it was read and
    // nobody has the variables.
    std::optional<std::map<std::pair<std::string, std::string>, std::string>> variables_;  // by employee and name
};

const Exported bofa{"QVBC0:BCOBOFA@F", entryOf<Bofa>};

}  // namespace
}  // namespace qvbc::international
