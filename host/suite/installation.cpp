#include "suite/installation.h"

#include "runtime/database/engines.h"
#include "runtime/local_files.h"
#include "runtime/printing/entry.h"
#include "runtime/system.h"
#include "suite/suite.h"

namespace qvbc::host {
namespace {

std::shared_ptr<Printing> loadPrinting(Session& session) {
    void* entry = residentFunction(programFolder() / "../lib/libqvbc_printing.so", "qvbc_printing");
    return std::shared_ptr<Printing>(reinterpret_cast<decltype(&qvbc_printing)>(entry)(session));
}

}  // namespace

Machine assemble(const Installation& installation) {
    ensureSchema(installation.database, suiteTables());

    Machine machine;
    machine.module = orElse(installation.module, (programFolder() / "../lib/libqvbc0.so").string());
    const bool onServer = installation.database.starts_with("odbc:");
    machine.files = localFiles(installation.home, onServer ? "" : installation.database);
    machine.connect = [database = installation.database] { return connect(database); };
    machine.company = companyOf(installation.database);
    machine.makeSuite = makeSuite;
    machine.makePrinting = loadPrinting;
    machine.siblings = siblingExports();
    return machine;
}

}  // namespace qvbc::host
