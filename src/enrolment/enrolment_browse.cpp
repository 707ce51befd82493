/*
 * Lets the clerk pick employees of one bank and writes a line for each into a file. refilter()
 * fills the list from the bank and the conditions a derived window supplies. The choosing methods
 * keep chosen_, glo.QBCE and the ticks in step, so a change to one must reach the others. enrol()
 * takes its codes from chosen_ alone, and writeFile() turns them into records, logging whoever is
 * left out.
 */
#include "enrolment/enrolment_browse.h"

#include "common/platform/patience.h"
#include "frame/lifecycle.h"
#include "frame/shell_open.h"
#include "selection/chosen.h"
#include "transfer/document_type.h"
#include "transfer/output.h"

namespace qvbc::enrolment {
namespace {

Message attention(std::string text) {
    return {std::move(text), "Atencion", Icon::Information};
}

}  // namespace

// The base copies identifier and title before options is moved from, because bases are initialised
// first. list_ keeps a reference to chosen_, which is why chosen_ is declared ahead of it.
EnrolmentBrowse::EnrolmentBrowse(Session& on, Options options)
    : Procedure(on, options.identifier, options.title), options_(std::move(options)), list_(db, chosen_) {}

void EnrolmentBrowse::open() {
    // Emptied to agree with chosen_, which starts empty. The fields must come before refilter(),
    // since describeFields() reads the bank the first query uses.
    glo.QBCE.clear();
    describeFields();
    describeList();
    describeActions();
    refilter();
}

Response EnrolmentBrowse::closed(Response response) {
    // The bank is remembered when somebody is still chosen at closing, whatever the response. The
    // statement is an UPDATE, so a parameter without a row in VSV stays unwritten.
    if (!chosen_.empty()) {
        ChangeTransaction remembering(session,
                                      {"Configuración en espera", "guardar el banco elegido en la ventana"});
        db.execute(
            Sql("UPDATE VSV SET DATO = ? WHERE UPPER(RTRIM(IDVARIABLE)) = ?", bank, upper(options_.bankParameter)));
        remembering.commit();
    }
    return response;
}

void EnrolmentBrowse::bankField(Handler lookedUp) {
    const Variable code{"LOC:BANCO", bank};
    const Handler filter = [this] { refilter(); };
    window.line("Banco :");
    codeEntry(code, 20, codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO)).tip("Banco ").onAccept(filter);
    codeButton("?CallLookup", code, codeIn(buffers.bco, buffers.bco.BANCO, Lookup::BRWBCO, std::move(lookedUp)))
        .onAccept(filter);
}

void EnrolmentBrowse::fileField() {
    field("Archivo :", {"GLO:OUPUT", glo.OUPUT}, 255);
}

void EnrolmentBrowse::describeList() {
    window.tab("Por &Apellido");
    window.entry({"EMP:APELLIDO", surname_}, 25).tip("Apellido");
    describeFieldsAfterSurname();
    window.button("?Button6", "Todos", [this] { chooseAll(); });
    // The button and the check box show only while somebody is chosen.
    window.visibleWhen([this] { return !chosen_.empty(); },
                       [this] {
                           window.button("?Button9", "Matricular",
                                         [this] { session.exclusively([this] { enrol(); }); });
                           window.check({"LOC:VER", showsFile_}, "Editar Archivo ?");
                       });
    list_.describe(window);
    list_.describeFoot(window, "EMP:EMPLEADO", 12, glo).named("?EMP:EMPLEADO:2");
}

void EnrolmentBrowse::describeActions() {
    window.action("?Button7", "DesMarcar", [this] { chooseNobody(); }).icon("MARK4.ICO");
    window.action("?Button8", "Invertir Marcas", [this] { invertMarks(); }).icon("MARK.ico");
    window.action("?Procesar", "Procesar Marcados", [this] { chooseMarked(); });
    window.action("?Button10", "Clases de Documentos", [this] { suite.lookUp(Lookup::BRWDCT, Request::View); })
        .icon("buscar.ico");
    window.cancelAction("?Close", "Salir").icon("Exits.ico");
    helpAction();
}

Sql EnrolmentBrowse::ofBank() const {
    // narrowing() starts with " AND", so it can follow the bank's condition directly, and the
    // leading blank lets the whole follow a WHERE.
    return Sql(" BANCO = ?", bank).add(narrowing());
}

void EnrolmentBrowse::refilter() {
    buffers.bco = db.get<BCO>(bank);
    // The full condition is tried first. If the database refuses it, the loop goes round again
    // without criterionRange(), and only a second refusal reaches halt().
    for (const Sql& condition : {ofBank().add(criterionRange()), ofBank()}) {
        try {
            return list_.filter(condition);
        } catch (const SqlError&) {
            continue;
        }
    }
    session.halt(ofBank().text());
}

void EnrolmentBrowse::chooseAll() {
    // Reads the table rather than the list, and has no second attempt without criterionRange() as
    // refilter() has.
    Sql matching(" SELECT * FROM EMP  WHERE ");
    matching.add(ofBank()).add(criterionRange()).onRefusal({"{error} - EMP - {reason}"});
    choose(chosenEntries(db, std::move(matching)));
}

void EnrolmentBrowse::chooseMarked() {
    choose(takeMarkedEmployees(session, list_));
}

void EnrolmentBrowse::choose(const std::vector<QBCE>& entries) {
    std::vector<QBCE> added;
    for (const QBCE& entry : entries) {
        // insert() tells whether the code is new. With 12 chosen already and entries 12 and 15,
        // only 15 goes on to glo.QBCE, so nobody is there twice.
        if (chosen_.insert(entry.EMPLEADO).second) added.push_back(entry);
    }
    addChosen(glo, std::move(added));
    list_.showChosen();
}

void EnrolmentBrowse::chooseNobody() {
    chosen_.clear();
    glo.QBCE.clear();
    list_.showChosen();
}

void EnrolmentBrowse::invertMarks() {
    // Marks are inverted only while nobody is chosen; otherwise the same button just drops the
    // whole choice.
    if (chosen_.empty()) return list_.invert();
    chooseNobody();
}

void EnrolmentBrowse::enrol() {
    if (chosen_.empty()) return session.show(attention("No existen Registro para exportar"));
    if (isBlank(glo.OUPUT)) return session.show(attention("Debe Indicar el Archivo"));
    if (options_.writesFile && !mayReplaceFile()) {
        session.show({cat("No Borro el archivo | ", clip(glo.OUPUT)), "Proceso No realizado", Icon::Information});
        return showFile();
    }
    // writeFile() runs only after the checks above and only if the options allow it. On failure
    // the window stays open with chosen_ intact, so the clerk can correct the data and try again.
    if (!options_.writesFile || !writeFile()) {
        return session.show(attention("No se genero al Archivo - Revise matricula de Empleados"));
    }
    log.show();
    window.close(Response::Completed);
    showFile();
}

bool EnrolmentBrowse::mayReplaceFile() {
    const Message question{"Archivo de Matricula Existe | Desea Borrarlo | Confirme ?",
                           cat("Borrar Archivo ", clip(glo.OUPUT)), Icon::Exclamation};
    // The question is asked only when the file exists; a new name passes at once.
    return !session.files().exists(clip(glo.OUPUT)) || session.question(question, {"&Si", "&No"}, "&No") == "&Si";
}

bool EnrolmentBrowse::writeFile() {
    log.start(cat("Para El Proceso de Matricula de Empleados ", identifier(), " - ", options_.inLog, " ",
                  session.today().shown()));
    // A Halt raised in here leaves before output.commit(), is reported, and makes the result
    // false. Other exceptions pass through to the caller.
    try {
        Output output(session);
        OutputFile& file = output.file({.name = clip(glo.OUPUT), .refusal = "{error} {reason}"});
        // The classes of document and the cities each in a statement, and those chosen a list of them at a time,
        // so that no more of their rows are held at once.
        DocumentTypes documentTypes(db);
        std::set<std::string, std::less<>> cities;
        db.each<CIU>(Sql("SELECT * FROM CIU"), [&](const CIU& city) { cities.insert(city.CIUDAD); });

        // Copied to a vector so that it can be cut by position. The set is sorted as text, so the
        // lines follow that order: "10" comes before "9".
        const std::vector<std::string> codes(chosen_.begin(), chosen_.end());
        std::vector<std::string> written;
        // If a list took 100 values, 250 codes would give slices from 0, 100 and 200, and std::min
        // would end the last one at 250.
        for (std::size_t from = 0; from < codes.size(); from += Database::valuesInList) {
            std::map<std::string, EMP, std::less<>> employees;
            db.each<EMP>(Database::listed(EMP::table(), "EMPLEADO", codes, from),
                         [&](const EMP& emp) { employees.try_emplace(emp.EMPLEADO, emp); });
            for (std::size_t i = from; i < std::min(codes.size(), from + Database::valuesInList); ++i) {
                const std::string& employee = codes[i];
                const auto found = employees.find(clip(employee));
                const std::optional<EMP> emp = readEnrollable(
                    employee, found == employees.end() ? std::nullopt : std::optional(found->second));
                // Somebody who cannot be enrolled is skipped, not fatal: readEnrollable() has
                // logged why, and the run goes on.
                if (!emp) continue;
                const std::string documentType = documentTypes.of(*emp, log);
                // An unknown city is only logged; the employee still gets his line.
                if (!cities.contains(emp->CIUDAD_TRABAJA)) {
                    log.add(" Para el Empleado ", employee, " Revise Ciudad de Trabajo ", emp->CIUDAD_TRABAJA);
                }
                file.add(forEmployee(employee, [&] { return line(*emp, documentType); }));
                // Added after the line is, so enrolled() hears of nobody who was skipped. The list
                // may be empty if all were.
                written.push_back(emp->EMPLEADO);
            }
        }
        // Must stay ahead of commit(): an exception here then keeps the file from being committed
        // as well.
        enrolled(written);
        output.commit();
        return true;
    } catch (const Halt& refusal) {
        errorManager().report(session, refusal, identifier());
        return false;
    }
}

// Nothing, and the reason in the run log, for somebody who has no account to enrol.
std::optional<EMP> EnrolmentBrowse::readEnrollable(const std::string& employee, std::optional<EMP> emp) {
    // Only the first reason found is logged. Somebody with neither bank nor account is reported
    // for the bank alone.
    if (!emp) {
        log.add(" El Empleado ", employee, " No ubicado ");
    } else if (isBlank(emp->BANCO)) {
        log.add(" Para el Empleado ", employee, " El Banco No esta definido ");
    } else if (isBlank(emp->CTA_BCO)) {
        log.add(" Para el Empleado ", employee, " La cuenta Bancaria No esta definida ");
    } else {
        return emp;
    }
    return std::nullopt;
}

void EnrolmentBrowse::showFile() {
    if (showsFile_) ShellOpen(session, glo.OUPUT);
}

}  // namespace qvbc::enrolment
