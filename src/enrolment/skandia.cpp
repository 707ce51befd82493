/*
 * Runs the production of a Skandia file: generate() opens the log, takes the lines from the
 * derived class's records(), saves them, and then shows either the log or a message that nothing
 * was produced. The input fields and the header line draw on the tax id and key that
 * readCompanyParameters() loads beforehand. Employees read in bulk are kept in a map for one run,
 * and readEmployee() answers from it.
 */
#include "enrolment/skandia.h"

namespace qvbc::enrolment {
namespace {

// "3:05PM"
std::string twelveHourTime(Time time) {
    const long hour = toNumber(time.format("HH"));
    // Hour 0 gives (0 + 11) % 12 + 1 = 12, shown as 12AM, and hour 15 gives 3, shown as PM.
    return cat((hour + 11) % 12 + 1, time.format(":MM"), hour < 12 ? "AM" : "PM");
}

}  // namespace

SkandiaWindow::SkandiaWindow(Session& on, std::string identifier, std::string title, std::string subject)
    : FundWindow(on, std::move(identifier), std::move(title)), subject_(std::move(subject)) {}

void SkandiaWindow::readCompanyParameters() {
    taxId_ = parameter({"SKAN:NIT", "Nit para Skandia", clip(glo.NIT)});
    key_ = parameter({"SKAN:CLAVE", "Clave de Identificación Skandia"});
}

void SkandiaWindow::taxIdField() {
    field("Nit del Empleador :", {"LOC:NIT", taxId_}, 11).tip("Nit");
    require(taxId_);
}

void SkandiaWindow::keyField() {
    field("Clave Identificación :", {"LOC:CLAVE", key_}, 6);
    require(key_);
}

Record SkandiaWindow::headerLine(std::string_view type) const {
    return line(type).code("CLAVE", 6, key_).code("NIT", 11, taxId_);
}

EMP SkandiaWindow::readEmployee(const std::string& code) {
    EMP emp;
    // Once readEmployees() has run, a code missing from its map stays blank without another query.
    if (!employees_) {
        emp = db.get<EMP>(code);
    } else if (const auto read = employees_->find(clip(code)); read != employees_->end()) {
        emp = read->second;
    }
    trace(" EMP:EMPLEADO ", emp.EMPLEADO, " NOMBRE ", emp.NOMBRE, " ", emp.APELLIDO);
    return emp;
}

const std::map<std::string, EMP, std::less<>>& SkandiaWindow::readEmployees(const std::vector<std::string>& codes) {
    std::map<std::string, EMP, std::less<>>& read = employees_.emplace();
    db.eachWith<EMP>("EMPLEADO", codes, [&](const EMP& emp) { read.try_emplace(emp.EMPLEADO, emp); });
    return read;
}

void SkandiaWindow::generate() {
    // Must precede records(): a repeated run could otherwise answer with rows of the previous one.
    employees_.reset();
    const Moment now = session.now();
    log.start(cat(" Para el Archivo de ", subject_, " Skandia - El proceso ", identifier(), " ", now.date.shown(),
                  " ", twelveHourTime(now.time)));
    const std::vector<Record> lines = records();
    save(fileName, lines);
    if (lines.empty()) {
        session.show({cat("Archivo de ", subject_, " Skandia no generado"), "revise", Icon::Question});
    } else {
        log.show();
    }
}

}  // namespace qvbc::enrolment
