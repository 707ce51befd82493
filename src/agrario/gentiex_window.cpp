/*
 * Runs the Gentiex window for both sources of giros, payrolls and settlements, and leaves what
 * differs to the overrides of the derived windows. describe reads the parameters into loc and glo
 * and lays out the fields. generate asks before it uses a number that the ledger already has,
 * builds the run, lets adapt change it and hands it to pay, which calls back into write. There
 * giroOf makes the giros, with the offices and codes it looked up kept for the length of the run.
 * The two reports go by the same number and debit account, and need a run that was stored before.
 */
#include "agrario/gentiex_window.h"

namespace qvbc::agrario {
namespace {

constexpr const char* runCaption = "Generacion Del Gentiex";

// "Norte|#1111|2222": an entry that begins with # is the value of the one before it.
std::vector<Choice> listedChoices(std::string_view list) {
    // For "Norte|#1111|2222" this gives Norte with the value 1111, and 2222 with itself as value.
    // A # entry with none before it is dropped, as are blank ones; a second # entry in a row
    // replaces the first.
    std::vector<Choice> choices;
    for (const std::string& entry : split(list, '|')) {
        if (entry.starts_with('#')) {
            if (!choices.empty()) choices.back().value = entry.substr(1);
        } else if (!isBlank(entry)) {
            choices.push_back({entry, entry});
        }
    }
    return choices;
}

// Up to the conditions that follow; each engine has its own way to stop at the first row.
const char* firstLedgerRow(std::string_view engine) {
    // Each text ends where the caller's first condition can follow without an AND of its own.
    // Oracle's limit is itself a condition, so its text brings that AND along.
    if (sameCode(engine, "INFORMIX")) return " SELECT FIRST 1 CHQT.EMPLEADO FROM CHQT  WHERE ";
    if (sameCode(engine, "ORACLE")) return " SELECT CHQT.EMPLEADO FROM CHQT  WHERE  ROWNUM = 1  AND ";
    return " SELECT TOP 1 * FROM CHQT WHERE ";
}

}  // namespace

GentiexWindow::GentiexWindow(Session& on, const Kind& kind)
    : AgrarioWindow(on, kind.identifier, "Transferencia Banco Agrario Gentiext"), kind_(kind) {}

void GentiexWindow::describe() {
    // Ahead of the fields, which show the variables that it fills.
    readParameters();
    loc.TIPOTRANS = "Sucursal";
    loc.FECHA_GIRO = session.today();
    glo.BCO.clear();

    window.tab("General");
    describeNumber();
    describeSource();
    payingBankField([this] { shareDebitAccount(); });
    fileField({}, "Archivo a Transferir :", kind_.fileWidth);
    describeGiros();
    describeSelection();
    glo.TPSELECCION = "Clasificado";
    window.group("Información Solicitante", [this] { describeRequester(); });
    describeEmployeeCheck();
    eraseOption();

    window.tab("Visualizacion y Variables");
    describeParameters();

    // The two reports follow the run's own buttons, and the progress bar ends the window.
    button.progressLast = true;
    buttons();
    // Both conditions are worked out at the click, not when the window is described. The strategy
    // list needs a payment date and a city, the authorisation only the date.
    window.action("?Button8", "Generar Estrategia", [this] {
        printReport(!glo.FECHA_PAGO.empty() && !isBlank(glo.CIUDAD), reports::printStrategyList);
    });
    window.action("?Button5", "Generar Soporte Autorizacion",
                  [this] { printReport(!glo.FECHA_PAGO.empty(), reports::printDebitAuthorisation); });
    // The window stays open after a run, so that a report on the giros just made can follow;
    // generate therefore clears what the last run cached.
    button.closesWindow = false;
}

void GentiexWindow::readParameters() {
    // read("OfiExp", "Oficina Expide") asks for the parameter "Qvbc:AgraGentOfiExp" with the
    // description "Oficina Expide Trans Agrario Gentiext".
    const auto read = [this](const char* name, const char* what, const char* defaultValue = "") {
        return parameter({cat("Qvbc:AgraGent", name), cat(what, " Trans Agrario Gentiext"), defaultValue});
    };
    glo.OUPUT =
        orElse(parameter({"Qvbc:AgraGentOuput", "Archivo Salido de Banco", "C:\\Pagos.Dat"}), "C:\\Pagos.TXT");
    loc.DEBUG = numberParameter("Qvbc:AgraGentDebug", "Visualizar transferencia Agrario Gentiext") != 0;
    loc.DEBUGEMP = parameter({"Qvbc:AgraGentDebugEmp", "Visualizar Trans Agrario Gentiext para empleado"});
    loc.OFIEXP = read("OfiExp", "Oficina Expide");
    loc.TIP_DTO_SOL = read("TipDocSol", "Tip Documento solicitante", "1");
    loc.DOCTO_SOL = read("DoctoSol", "Documento solicitante");
    loc.DIG_VR = read("DVSol", "Digito Verificacion solicitante");
    loc.APELLIDO = read("ApelSol", "Apellido Solicitante");
    loc.NOMBRE = read("NomSol", "Nombre Solicitante");
    loc.DIRECCION = read("DirSol", "Dirección Solicitante");
    loc.TELEFONO = read("TelSol", "Télefono Solicitante");
    loc.FORMAPAGO = read("FormPag", "Forma pago", "1");
    loc.COD_CONVENIO = read("CodConv", "Codigo Convenio");
    loc.OFIDES = read("OfiDes", "Oficina Destino");
}

void GentiexWindow::describeNumber() {
    window.line("Nro Gentiex :");
    // The value picked becomes the agreement code as well, over the one read from the parameters;
    // the field for that code can still change it.
    window.dropList({"LOC:NROGENT", loc.NROGENT}, listedChoices(parameter({"Qvbc:NroGent", "Nro Gentiex"})))
        .onAccept([this] { loc.COD_CONVENIO = loc.NROGENT; });

    window.group("Procesos Especiales", [this] {
        dateField("Fecha Inici Pago :", {"GLO:FECHA_PAGO", glo.FECHA_PAGO}, "?Button7");
        const Variable city{"GLO:CIUDAD", glo.CIUDAD};
        const CodeLookup cities = codeIn(buffers.ciu, buffers.ciu.CIUDAD, Lookup::BRWCIU);
        window.line("Ciudad Pago :");
        codeEntry(city, 5, cities);
        codeButton("?CallLookup:4", city, cities);
        field("Observación :", {"GLO:OBSERVACION", glo.OBSERVACION}, 40);
    });
}

void GentiexWindow::describeGiros() {
    window.line("Tipo de Transferencia :");
    window.dropList({"LOC:TIPOTRANS", loc.TIPOTRANS}, choicesOf({"Banco", "Sucursal", "Fija"}));
    field("Oficina Destino :", {"LOC:OFIDES", loc.OFIDES}, 4).visibleWhen([this] {
        return loc.TIPOTRANS == "Fija";
    });
    field("Oficina Expedición :", {"LOC:OFIEXP", loc.OFIEXP}, 4);
    dateField("Fecha de Giro :", {"LOC:FECHA_GIRO", loc.FECHA_GIRO}, "?Button6");
    window.line("Forma de Pago :");
    window.dropList({kind_.paymentFormVariable, loc.FORMAPAGO}, {{"Efectivo", "1"}, {"Consignación", "2"}});
    window.label("Codigo Convenio :");
    window.entry({"LOC:COD_CONVENIO", loc.COD_CONVENIO}, 4);
}

// Two fields to a line, so that the window fits a small screen.
void GentiexWindow::describeRequester() {
    field("Nro Documento :", {"LOC:DOCTO_SOL", loc.DOCTO_SOL}, 11);
    window.entry({"LOC:DIG_VR", loc.DIG_VR}, 1).tip("Dígito de verificación");
    window.label("Tipo Documento:");
    window.dropList({"LOC:TIP_DTO_SOL", loc.TIP_DTO_SOL},
                    {{"CC", "1"}, {"NI", "2"}, {"TI", "3"}, {"CE", "4"}, {"PA", "5"}});
    field("Apellido :", {"LOC:APELLIDO", loc.APELLIDO}, 25);
    window.label("Nombre :");
    window.entry({"LOC:NOMBRE", loc.NOMBRE}, 19);
    field("Dirección :", {"LOC:DIRECCION", loc.DIRECCION}, 30);
    window.label("Télefono :");
    window.entry({"LOC:TELEFONO", loc.TELEFONO}, 10);
}

// The same variables again, each under the name of its parameter. Nothing is written back.
void GentiexWindow::describeParameters() {
    debugFields(loc, "Visualizacion   General ===>  'Qvbc0:AgraGentDebug",
                "Por Empleeado ===> Qvbc0:AgraGentDebugEmp");

    // Bound to the very variables that the run reads, so a value typed here counts for the next
    // file.
    const auto again = [this](const char* prompt, const Variable& variable, std::size_t width) {
        field(prompt, variable, width).secured(false);
    };
    again("Archivo Salido de Banco ==> Qvbc0:AgraGentOuput", {"GLO:OUPUT", glo.OUPUT}, 255);
    again("Oficina Expide ==> Qvbc0:AgraGentOfiExp", {"LOC:OFIEXP", loc.OFIEXP}, 4);
    again("Trans Agrario Gentiext ==> Qvbc0:AgraGentTipDocSol", {"LOC:TIP_DTO_SOL", loc.TIP_DTO_SOL}, 2);
    again("Documento solicitante ==> Qvbc0:AgraGentDoctoSol", {"LOC:DOCTO_SOL", loc.DOCTO_SOL}, 11);
    again("Digito Verificacion solicitante ==> Qvbc0:AgraGentDVSol", {"LOC:DIG_VR", loc.DIG_VR}, 1);
    again("Apellido Solicitante ==> Qvbc0:AgraGentApelSol", {"LOC:APELLIDO", loc.APELLIDO}, 25);
    again("Nombre Solicitante ==> Qvbc0:AgraGentNomSol", {"LOC:NOMBRE", loc.NOMBRE}, 19);
    again("Dirección Solicitante ==> Qvbc0:AgraGentDirSol", {"LOC:DIRECCION", loc.DIRECCION}, 30);
    again("Télefono Solicitante ==> Qvbc0:AgraGentTelSol", {"LOC:TELEFONO", loc.TELEFONO}, 10);
    again("Forma pago ==> Qvbc0:AgraGentFormPag", {kind_.paymentFormVariable, loc.FORMAPAGO}, 1);
    again("Codigo Convenio ==> Qvbc0:AgraGentCodConv", {"LOC:COD_CONVENIO", loc.COD_CONVENIO}, 4);
    again("Oficina Destino ==>Qvbc0:AgraGentOfiDes", {"LOC:OFIDES", loc.OFIDES}, 4);
}

// Another window may have left its own account in these globals, so they are set again before each use.
void GentiexWindow::shareDebitAccount() {
    glo.SUC_EMPRESA = debitAccount().SUCURSAL;
    glo.CTA_EMPRESA = debitAccount().CUENTA;
}

// The prefix, then the giro's month and day, in exactly 8 characters.
std::string GentiexWindow::number() const {
    // Prefix "1111" on 5 March gives "11110305"; prefix "22" gives "220305" and two spaces. Beyond
    // four characters the prefix pushes out the end of the date, since the whole is cut at eight.
    return padRight(left(loc.NROGENT + loc.FECHA_GIRO.format("MMDD"), 8), 8);
}

void GentiexWindow::generate() {
    // Ahead of the run, so that the database is not locked while the user thinks.
    log.start(cat(" Para la Transferencia Agrario - El proceso ", kind_.nameInLog, session.today().shown()));
    // A refusal ends here, before a run is built or anything is handed to pay.
    if (!mayUseNumber()) return;

    shareDebitAccount();
    PaymentRun run = newRun();
    run.file->refusal = "{error} DET {reason}";
    run.layout.rounding = Rounding::Units;
    run.layout.write = [&](OutputFile& file, const Payments& payments) { write(file, payments); };
    run.ledger.entry = {.bank = glo.BCO,
                        .branch = glo.SUC_EMPRESA,
                        .account = glo.CTA_EMPRESA,
                        .date = loc.FECHA_GIRO,
                        .number = number()};
    // The same number as in the entry above, so that the clean-up goes by the number under which
    // an earlier run stored its rows.
    run.ledger.cleanUp.number = number();
    run.paid = [](const Totals&) { return Message{"Proceso Generado ", runCaption, Icon::Information}; };
    run.nobodyPaid = {"ENLACE DE BANCO AGRARIO NO GENERADO", "REVISE", Icon::Question};
    run.debug = loc;
    // The caches are good for one run only. offices_ is keyed by bank and branch alone, so after a
    // change of transfer type or fixed office its values would no longer fit, and sums carried
    // over would count the giros of both runs.
    tracedSums_ = {};
    offices_.clear();
    achCode_.reset();
    branches_.clear();
    // After the common settings, so that the derived window can change them, and before pay, which
    // reads them.
    adapt(run);
    pay(session, run);
    log.show();
}

void GentiexWindow::write(OutputFile& file, const Payments& payments) {
    writeGentiex(file, loc, session.today(), payments.size(),
                 [&](std::size_t i) { return giroOf(payments[i].qempt()); });
}

bool GentiexWindow::mayUseNumber() {
    // An unused number needs no question; for a used one any answer but OK counts as a no.
    if (!numberIsUsed()) return true;
    const Message question{
        cat("Gentiex Numero ", number(), " ya generado, ||Desea continuar (Borrar el anterior) "), runCaption,
        Icon::Exclamation};
    return session.question(question, {"OK", "No"}, "OK") == "OK";
}

bool GentiexWindow::numberIsUsed() {
    Sql sql(firstLedgerRow(glo.MOTOR));
    sql.add(" CHQT.BANCO_G  = ?", bankInLedger(glo.BCO));
    // For a payroll the number counts as used only within the chosen period; for settlements bank
    // and number decide alone.
    if (kind_.source == GiroSource::Payroll) {
        sql.add(
            " AND  CHQT.TIPO_NOM  = ? AND  CHQT.CLASE_NOM  = ? AND  CHQT.ANO  = ? AND  CHQT.MES  = ?"
            " AND  CHQT.PERIODO  = ?",
            glo.TIPO_NOM, glo.CLASE_NOM, glo.ANO, glo.MES, glo.PRD);
    }
    sql.add(" AND  CHQT.N_TRANS  = ?", number()).onRefusal(refusalWithStatement);
    log.add(" FILTRADO CHQT ", sql.text());
    return db.exists(sql);
}

// The window's checks come first, then the report's own fields, then the number, since a report is
// about giros that a run has stored. The number is looked up before missing fields are reported,
// so its statement is in the log either way.
void GentiexWindow::printReport(bool hasItsFields, Response (*print)(Session&, GiroSource)) {
    if (!passesChecks()) return;
    const bool used = numberIsUsed();
    if (!hasItsFields) return session.show(button.incomplete);
    if (!used) {
        return session.show({cat("Gentiex Numero ", number(), " no tiene registros generados "),
                             "Reconstruccion Generacion Del Gentiex", Icon::Information});
    }
    shareDebitAccount();
    reports::handOverGiros(glo, number(), loc.FECHA_GIRO, terms());
    print(session, kind_.source);
    glo.TREG = 0;
}

void GentiexWindow::traceNet(const Candidate& candidate) {
    log.add(" EMPLEADO ", candidate.emp.EMPLEADO, " NOMBRE ", candidate.emp.APELLIDO, " ", candidate.emp.NOMBRE,
            " ", kind_.netVariable, " ", candidate.net);
}

// offices_ keeps the office of each bank and branch, so 500 giros at three branches work it out
// three times. Both lookups are passed as functions, so one that the terms do not call costs no
// query, and the bank's ACH code is read at most once in a run.
Giro GentiexWindow::giroOf(const QEMPT& share) {
    const GiroTerms chosen = terms();
    const auto [office, isNew] = offices_.try_emplace({share.BANCO, share.SUCURSAL});
    if (isNew) {
        office->second =
            chosen.office([&] { return achCode_ ? *achCode_ : achCode_.emplace(db.get<BCO>(chosen.bank).CDGACH); },
                          [&] { return entityCode(share.BANCO, share.SUCURSAL); });
    }
    return Giro::of(share, chosen, office->second);
}

// Sets up a bank's branches on its first use and keeps them under clipped codes, so that padding
// does not part equal ones. The second argument of find looks up a single branch directly, and a
// branch without a result comes back as an empty code.
std::string GentiexWindow::entityCode(const std::string& bank, const std::string& branch) {
    // A branch without its code is none that an account names.
    auto [branches, isNew] = branches_.try_emplace(
        clip(bank), db, Sql("SELECT * FROM BCU WHERE BANCO = ? AND SUCURSAL IS NOT NULL", bank),
        [](const BCU& bcu) { return clip(bcu.SUCURSAL); }, [](const BCU& bcu) { return bcu.COD_ENT; });
    return branches->second.find(clip(branch), [&] { return db.find<BCU>(bank, branch); }).value_or("");
}

// The sums go up before the test, so that a giro which is not logged still counts in the lines
// that follow. They serve the log alone; writeGentiex keeps its own for the control line.
void GentiexWindow::traceGiro(const QEMPT& share, bool traced) {
    const Giro giro = giroOf(share);
    giro.addTo(tracedSums_);
    if (!traced) return;
    const GiroSums& sums = tracedSums_;
    const std::string account = padRight(giro.CTA_BEN, 12);
    log.add(" GRABANDO QAGR EMPLEADO ", giro.DOCUM_BEN, " APELLIDO ", giro.APELL_BEN, " QAGR:NOMBR_BEN ",
            giro.NOMBR_BEN, " VALOR ", giro.VAL_GIRO, " QAGR:CTA_BEN ", account, " LOC:CONT_FEC ", sums.CONT_FEC,
            " LOC:CONT_DES ", sums.CONT_DES, " LOC:CONT_DOC ", sums.CONT_DOC, " LOC:CONT_CTA ", sums.CONT_CTA,
            " LOC:CONT_GIR ", sums.CONT_GIR, " QAGR:OFIDESTIN ", padRight(giro.OFIDESTIN, 4), " LOC:DOCTO_SOL ",
            padRight(loc.DOCTO_SOL, 11), " QAGR:CTA_BEN ", account, " ", kind_.netVariable, " ", giro.VAL_GIRO, " ",
            kind_.paymentFormVariable, " ", padRight(loc.FORMAPAGO, 1));
}

}  // namespace qvbc::agrario
