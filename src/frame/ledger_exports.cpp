// The ledger's functions as other modules call them: the period and the selection are in the globals, the
// employee, his account and his settlement in the caller's record buffers.
#include "frame/exports.h"
#include "frame/ledger.h"

namespace qvbc {
namespace {

// banco, sucursal, cuenta, valor, traducir, fecha, ntrans
LedgerEntry entryIn(const Call& call) {
    // A value that is no number stops the call before a row is written; the message quotes it as
    // it arrived.
    const std::optional<Amount> value = Amount::parse(call.argument(3));
    if (!value) throw Failure(cat("El valor \"", call.argument(3), "\" del pago no es un número."));
    // The arguments are taken by position, in the order listed above. A day number that gives no
    // date leaves the date at its default, and only "1" asks for the ACH code.
    return {.bank = call.argument(0),
            .branch = call.argument(1),
            .account = call.argument(2),
            .value = *value,
            .date = Date::ofDayNumber(toNumber(call.argument(5))).value_or(Date()),
            .number = call.argument(6),
            .byAchCode = clip(call.argument(4)) == "1"};
}

int enterPayment(Session& session, const Call& call) {
    const Glo& glo = session.glo();
    // DESDE is an agreement only while the selection is by "Convenio"; under another
    // classification it holds something else, and the row's agreement stays blank.
    const std::string agreement = sameCode(glo.CLASIFICA, "Convenio") ? clip(glo.DESDE) : "";
    // The Ledger lives for this call alone, so its caches and its list of entered rows do not
    // carry over to the next one.
    Ledger(session).O_CREACHQT(glo.payrollKey(), session.buffers().emp, session.buffers().qempt, entryIn(call),
                               agreement);
    return 0;
}

// banco, traducir, ntrans, sucursal
int cleanUp(Session& session, const Call& call) {
    const Glo& glo = session.glo();
    // The order differs from entryIn(): here the translation flag is second, the number third and
    // the branch last. The selection comes from the globals.
    Ledger(session).O_VERFCHQT(glo.payrollKey(),
                               {.bank = call.argument(0),
                                .branch = call.argument(3),
                                .number = call.argument(2),
                                .byAchCode = clip(call.argument(1)) == "1",
                                .scope = {glo.CLASIFICA, glo.DESDE, glo.HASTA, glo.FILTRO_CLASIF}});
    return 0;
}

// log
int alreadyPaid(Session& session, const Call& call) {
    const bool logged = toNumber(call.argument(0)) != 0;
    // The new Ledger has an empty cache, so each call that gets as far as the check reads the
    // period's rows afresh.
    return Ledger(session).O_VALIDACHQT(session.glo().payrollKey(), session.buffers().emp.EMPLEADO, logged) ? 1 : 0;
}

int enterSettlement(Session& session, const Call& call) {
    const Buffers& buffers = session.buffers();
    // The currency comes from the payment buffer, the other data of the row from the employee and
    // his settlement.
    Ledger(session).QVLDO_CREACHQT(session.glo().payrollKey(), buffers.emp, buffers.lqe, buffers.qempt.MND_PAGO,
                                   entryIn(call));
    return 0;
}

// banco, empleado, traducir, ntrans
int cleanUpSettlement(Session& session, const Call& call) {
    // The employee is an argument here and is not taken from the buffer. With a number, he no
    // longer limits what is deleted.
    Ledger(session).QVLDO_VERFCHQT(
        session.glo().payrollKey(), call.argument(1),
        {.bank = call.argument(0), .number = call.argument(3), .byAchCode = clip(call.argument(2)) == "1"});
    return 0;
}

// The functions above are local to this file and are reached only through these entries. A change
// in the order of a function's arguments concerns its callers in other modules too.
const Exported enterExport{"QVBC0:O_CREACHQT@FsbsbsbdsbOlOsb", enterPayment};
const Exported cleanUpExport{"QVBC0:O_VERFCHQT@FsbsbOsbOsb", cleanUp};
const Exported alreadyPaidExport{"QVBC0:O_VALIDACHQT@FUc", alreadyPaid};
const Exported enterSettlementExport{"QVBC0:QVLDO_CREACHQT@FsbsbsbdsblOsb", enterSettlement};
const Exported cleanUpSettlementExport{"QVBC0:QVLDO_VERFCHQT@FsbsbsbOsb", cleanUpSettlement};

}  // namespace
}  // namespace qvbc
