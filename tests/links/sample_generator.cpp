// A bank's own generator at its smallest: it clears the bank's ledger rows and lists the payroll's employees who
// bank there. A second procedure shows how one refuses.
#include "common/platform/session.h"

namespace {

using namespace qvbc;

int generate(Session& session, const Call& /*call*/) {
    const Glo& glo = session.glo();
    session.call("QVBC0:O_VERFCHQT@FsbsbOsbOsb", {{session.buffers().bco.BANCO, "0"}});
    const std::string name = "Siete.txt";
    std::string bytes = glo.BORRA == "S" ? "" : session.files().read(name).value_or("");
    const Sql employees("SELECT * FROM EMP WHERE TIPO_NOM = ? AND CLASE_NOM = ? AND BANCO = ? ORDER BY EMPLEADO",
                        glo.TIPO_NOM, glo.CLASE_NOM, session.buffers().bco.BANCO);
    session.db().each<EMP>(employees, [&](const EMP& emp) {
        bytes += toWindows1252(cat(glo.ANO, glo.MES, glo.PRD, " ", emp.APELLIDO, "\r\n"));
    });
    session.files().stage(name, bytes)->publish();
    return 0;
}

// What a generator does when it cannot go on: the window tells the clerk why.
int refuse(Session& session, const Call& /*call*/) {
    session.glo().TREG = 50;
    session.display();
    throw Failure("El banco no recibe pagos de este período.");
}

constexpr Export exports[] = {{"SIETE@F", generate}, {"FALLA@F", refuse}};

}  // namespace

const qvbc::ExportTable* qvbc_exports() {
    static const ExportTable table{.exports = exports, .count = std::size(exports)};
    return &table;
}
