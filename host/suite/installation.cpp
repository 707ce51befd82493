/*
 * Fills in the parts that a runtime is started with: the module, files, database connection,
 * company, suite and printing. The schema is seen to first, so a database that cannot be used
 * stops the start here. Connection and printing are handed over as functions, which are called
 * later.
 */
#include "suite/installation.h"

#include "common/platform/patience.h"
#include "runtime/database/engines.h"
#include "runtime/local_files.h"
#include "runtime/printing/entry.h"
#include "runtime/system.h"
#include "suite/suite.h"

namespace qvbc::host {
namespace {

std::shared_ptr<Printing> loadPrinting(Session& session) {
    void* entry = residentFunction(programFolder() / "../lib/libqvbc_printing.so", "qvbc_printing");
    // The library gives an untyped address, so the cast must match the declaration of
    // `qvbc_printing`. The shared pointer takes over the object that it returns.
    return std::shared_ptr<Printing>(reinterpret_cast<decltype(&qvbc_printing)>(entry)(session));
}

}  // namespace

Machine assemble(const Installation& installation) {
    Machine machine;
    // While another program holds the file, the start sees to the schema once it is free, waiting for it in a
    // window, before anything else.
    bool held = false;
    try {
        ensureSchema(installation.database, suiteTables(), [&held](Connection::Waits, const auto&) {
            held = true;
            return false;
        });
    } catch (const Failure&) {
        // `held` is set only when the wait was asked for and declined. Any other Failure is final
        // and goes on to the caller.
        if (!held) throw;
        // Keeps its own copy of the name, since it runs after this function has returned.
        machine.beforeInit = [database = installation.database](Session& session) {
            ensureSchema(database, suiteTables(), waitingWindow(session));
        };
    }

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
