/*
 * Builds, inserts, looks up and deletes the CHQT rows of a payroll period. A clean-up first takes
 * a lock on the rows it is about to replace, then deletes them; the new rows follow, either one by
 * one or in batches through enter(). Payroll and settlement rows share one base row and differ in
 * where the account and the organisation come from. The employees already paid are cached by
 * period, so each method that changes the table empties that cache first. The bank and period of
 * the inserted rows are collected for the run's receipt.
 */
#include "frame/ledger.h"

#include <algorithm>

#include "common/platform/patience.h"

namespace qvbc {
namespace {

// `start` is the statement up to its conditions.
Sql ofPeriod(std::string_view start, const PayrollKey& period) {
    // The statement ends inside its WHERE clause, so whatever a caller adds has to begin with "
    // AND".
    return Sql(start)
        .add(
            " FROM CHQT  WHERE  CHQT.TIPO_NOM  = ? AND  CHQT.CLASE_NOM  = ? AND  CHQT.ANO  = ? AND  CHQT.MES  = ?"
            " AND  CHQT.PERIODO  = ?",
            period.TIPO_NOM, period.CLASE_NOM, period.ANO, period.MES, period.PERIODO)
        .onRefusal(refusalWithStatement);
}

// Where the employee worked when he was paid; a settlement keeps its own copy of that.
template <typename Source>
void copyOrganisation(const Source& from, CHQT& to) {
    // A template because the employee and the settlement are different record types that share
    // these field names.
    to.REL_LABORAL = from.REL_LABORAL;
    to.REL_SINDICA = from.REL_SINDICA;
    to.GRUPO = from.GRUPO;
    to.SUBGRUPO = from.SUBGRUPO;
    to.AREA = from.AREA;
    to.OFICIO = from.OFICIO;
    to.DPTO = from.DPTO;
    to.CCOSTO = from.CCOSTO;
    to.UBICACION = from.UBICACION;
    to.NIVEL = from.NIVEL;
    to.SECCION = from.SECCION;
    to.CLASE_EMP = from.CLASE_EMP;
    to.DIVISION = from.DIVISION;
    to.SUBDIVISION = from.SUBDIVISION;
    to.PROYECTO = from.PROYECTO;
}

template <typename Source>
void copyAccount(const Source& from, CHQT& to) {
    // The employee's side of the payment; the paying side is in the fields that end in _G.
    to.EMPLEADO = from.EMPLEADO;
    to.BANCO = from.BANCO;
    to.SUCURSAL = from.SUCURSAL;
    to.CTA_BCO = from.CTA_BCO;
    to.TIPO_CTA = from.TIPO_CTA;
}

}  // namespace

std::string bankInLedger(std::string_view bank) {
    return left(bank, 4);
}

std::string nineDigitReference(const std::string& account) {
    // " 12345 " gives "000012345" and a blank account gives nine zeros, while "12-345" comes back
    // exactly as it was passed, spaces included.
    const std::string bare = trim(account);
    return bare.empty() || isDigits(bare) ? padLeft(bare, 9, '0') : account;
}

Ledger::Ledger(Session& on) : Context(on), log_(on) {}

std::string Ledger::payingBank(const std::string& bank, bool byAchCode, const std::string& branch) {
    // Without translation there is nothing to look up, and the cache stays untouched.
    if (!byAchCode) return clip(bank);
    // Bank and branch together are the key, since the same bank can have one code of its own and
    // another for each branch. A new key gets an empty slot, which the lookup below fills through
    // the reference.
    const auto [known, isNew] = payingBanks_.try_emplace({bank, branch});
    if (!isNew) return known->second;
    std::string& code = known->second;
    if (!isBlank(branch)) {
        const auto bcu =
            db.first<BCU>(Sql(" SELECT * FROM BCU  WHERE  BCU.BANCO  = ? AND  BCU.SUCURSAL = ?", bank, branch)
                              .onRefusal(refusalWithStatement));
        // A branch that is not in BCU falls back to the bank as given, not to the bank's code in
        // BCO.
        return code = bcu ? bcu->COD_ENT : bank;
    }
    const auto bco =
        db.first<BCO>(Sql(" SELECT * FROM BCO  WHERE  BCO.BANCO  = ?", bank).onRefusal(refusalWithStatement));
    // A bank that is not in BCO is likewise used as given, and that answer is remembered too.
    return code = bco ? bco->CDGACH : bank;
}

const std::string& Ledger::defaultCurrency(const PayrollKey& period) {
    // The parameter is kept for each payroll, not for each period: the two codes joined form both
    // the cache key and the end of the parameter's name.
    const std::string payroll = period.TIPO_NOM + period.CLASE_NOM;
    if (const auto known = currencies_.find(payroll); known != currencies_.end()) return known->second;
    // The reference handed out stays valid when other payrolls are added, because a map does not
    // move its elements.
    return currencies_[payroll] =
               suite.liquidation().LEERVSV({"Qvlg:CodMoneda" + payroll, "Codigo de la Moneda Zeva Plain", "1008"});
}

CHQT Ledger::row(const PayrollKey& period, const LedgerEntry& entry, std::string_view currency) {
    // Read once, so that the creation date, the creation time and a number made from the time
    // belong to the same instant.
    const Moment now = session.now();
    CHQT chqt;
    chqt.TIPO_NOM = period.TIPO_NOM;
    chqt.CLASE_NOM = period.CLASE_NOM;
    chqt.ANO = period.ANO;
    chqt.MES = period.MES;
    chqt.PERIODO = period.PERIODO;
    chqt.BANCO_G = payingBank(entry.bank, entry.byAchCode);
    chqt.SUCURSAL_G = clip(entry.branch);
    chqt.CUENTA_G = clip(entry.account);
    // With no number given, the clock supplies one: a hundredths value of 4530000 is stored as
    // "04530000". Rows that must share a number therefore need it in the entry.
    chqt.N_TRANS = orElse(clip(entry.number), padLeft(std::to_string(now.time.hundredths), 8, '0'));
    chqt.VALOR = entry.value;
    chqt.ESTADO = " ";
    // The default is an argument, so the payroll's parameter is read at its first row even when a
    // currency is given.
    chqt.MONEDA = orElse(currency, defaultCurrency(period));
    chqt.FECHA = entry.date;
    chqt.F_CREACION = now.date;
    chqt.H_CREACION = now.time;
    chqt.USUARIO = glo.USUARIO;
    return chqt;
}

void Ledger::O_CREACHQT(const PayrollKey& period, const EMP& emp, const QEMPT& paid, const LedgerEntry& entry,
                        std::string_view agreement) {
    // The cached employees of the period would lack the one entered here, and a later check would
    // miss him.
    paid_.clear();
    const CHQT row = paymentRow(period, emp, paid, entry, agreement);
    db.insert(row);
    // Takes the bank from the finished row, where it may already be translated, and not from the
    // entry.
    entered_.insert({period, row.BANCO_G});
}

CHQT Ledger::paymentRow(const PayrollKey& period, const EMP& emp, const QEMPT& paid, const LedgerEntry& entry,
                        std::string_view agreement) {
    // Only builds the row: nothing is inserted and no cache is emptied. The account, payment
    // method and currency come from the payment, the organisation from the employee's record.
    CHQT chqt = row(period, entry, paid.MND_PAGO);
    copyAccount(paid, chqt);
    chqt.FORMAPAGO = paid.FORMAPAGO;
    chqt.IDTERCERO = paid.IDTERCERO;
    copyOrganisation(emp, chqt);
    chqt.SUC_CIA = emp.SUC_CIA;
    chqt.CONVENIO = agreement;
    return chqt;
}

void Ledger::holdRows(const std::string& rows, std::string_view whatIsPaid) {
    // Another program on the same server paying them now would leave both runs' rows. Its run ends first.
    const std::string waiting =
        cat("Otro programa está pagando ", whatIsPaid, ". Esta transferencia espera a que termine.");
    // The key is the whole agreement between programs: two runs exclude each other only if they
    // build the same text for the same rows. When the wait ends without the lock, the Failure
    // below stops the run before its clean-up deletes anything.
    if (lockPatiently(session, {.title = transferWaits, .why = waiting}, cat("QVBC0 CHQT ", rows))) return;
    throw Failure(cat("Otro programa sigue pagando ", whatIsPaid,
                      ".|No se generó el archivo. Intente de nuevo cuando el otro termine."));
}

void Ledger::holdRowsOf(const PayrollKey& period, std::string_view bank) {
    // The bank is shortened as in the ledger, so that a longer spelling of the same code gives the
    // same key. Runs for different banks in one period do not wait for each other.
    const std::string key = cat(period.TIPO_NOM, " ", period.CLASE_NOM, " ", period.ANO, " ", period.MES, " ",
                                period.PERIODO, " ", bankInLedger(bank));
    holdRows(key, cat("el banco ", clip(bank), " en la nómina ", period.TIPO_NOM, " ", period.CLASE_NOM,
                      " y el período ", period.ANO, " ", period.MES, " ", period.PERIODO));
}

void Ledger::O_VERFCHQT(const PayrollKey& period, const LedgerCleanUp& rows) {
    const std::string bank = payingBank(rows.bank, rows.byAchCode, rows.branch);
    // Both locks come before the DELETE is executed. A failure to get either leaves the rows and
    // the cache as they were.
    holdRowsOf(period, bank);
    if (!isBlank(rows.alsoBank)) holdRowsOf(period, rows.alsoBank);
    Sql sql = ofPeriod(" DELETE", period);
    if (!isBlank(rows.number)) sql.add(" AND  CHQT.N_TRANS  = ?", clip(rows.number));
    sql.add(rows.scope.condition("CHQT.")).add(rows.condition);
    // The list has two places in all cases; without a second bank the first fills both, so bank
    // "1007" alone gives IN ('1007', '1007').
    sql.add(" AND  CHQT.BANCO_G IN (?, ?)", bankInLedger(bank), bankInLedger(orElse(rows.alsoBank, bank)));
    if (!isBlank(rows.branch)) sql.add(" AND  CHQT.SUCURSAL_G = ?", clip(rows.branch));
    // The deleted rows may be the reason why an employee counts as paid, so the next check has to
    // read the period again.
    paid_.clear();
    db.execute(sql);
}

bool Ledger::O_VALIDACHQT(const PayrollKey& period, std::string_view employee, bool logged) {
    // The parameter is read at the first check and kept as long as this ledger lives; a change to
    // it in the meantime has no effect here.
    if (!checksOtherTransfers_) {
        const std::string check = suite.liquidation().LEERVSV(
            {"Qvbc:ValidaChqt", "Validar si existen Otras Transferencia para los Empleados ", "S"});
        checksOtherTransfers_ = sameCode(trim(left(check, 4)), "S");
    }
    // With the check turned off, the ledger's rows are not read at all.
    return *checksOtherTransfers_ && warnIfPaid(period, employee, logged);
}

bool Ledger::warnIfPaid(const PayrollKey& period, std::string_view employee, bool logged) {
    // Only tells the user and answers true; whether the employee is still paid is up to the
    // caller. The text also goes to the clipboard, and to the run's log if asked for.
    if (!paidIn(period).contains(clip(employee))) return false;
    const std::string text = cat("EL EMPLEADO ", clip(employee), " YA TIENE UNA TRANSFERENCIA EN ESTE PERIODO ");
    session.setClipboard(text);
    session.show({text, "REVISE", Icon::Exclamation});
    if (logged) log_.add(text, "REVISE");
    return true;
}

void Ledger::QVLDO_CREACHQT(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                            const LedgerEntry& entry) {
    // Built before anything changes, since translating the bank and reading the default currency
    // may query the database.
    const CHQT chqt = settlementRowOf(period, emp, lqe, currency, entry);
    paid_.clear();
    db.insert(chqt);
    entered_.insert({period, chqt.BANCO_G});
    logSettlementRow(period, chqt, entry.value);
}

CHQT Ledger::settlementRow(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                           const LedgerEntry& entry) {
    // Logs the row when it is built, although it is inserted later by enter(), so the log keeps
    // the order in which the run comes to its employees.
    CHQT chqt = settlementRowOf(period, emp, lqe, currency, entry);
    logSettlementRow(period, chqt, entry.value);
    return chqt;
}

CHQT Ledger::settlementRowOf(const PayrollKey& period, const EMP& emp, const LQE& lqe, std::string_view currency,
                             const LedgerEntry& entry) {
    // The account is the employee's current one and the payment method comes from the globals, but
    // the organisation is the settlement's. IDTERCERO, SUC_CIA and CONVENIO are not filled here,
    // unlike in a payroll payment.
    CHQT chqt = row(period, entry, currency);
    copyAccount(emp, chqt);
    chqt.FORMAPAGO = glo.FORMAPAGO;
    copyOrganisation(lqe, chqt);
    return chqt;
}

void Ledger::logSettlementRow(const PayrollKey& period, const CHQT& chqt, Amount value) {
    log_.add(" CREANDO CHQT NOMINA ", period.TIPO_NOM, period.CLASE_NOM, " PERIODO ", period.ANO, period.MES,
             period.PERIODO, " LOC:BCOACH ", chqt.BANCO_G, " EMP:EMPLEADO ", chqt.EMPLEADO, " IN:VALOR ", value);
}

std::string Ledger::holdSettlementRows(const PayrollKey& period, const LedgerCleanUp& rows) {
    // Shortened here once, so callers can compare the answer directly with BANCO_G.
    std::string bank = bankInLedger(payingBank(rows.bank, rows.byAchCode));
    // The lock follows the reach of the deletion. A clean-up by number is not limited to a period
    // or a bank, so its key names the number alone.
    if (isBlank(rows.number)) {
        holdRowsOf(period, bank);
    } else {
        holdRows(cat("N_TRANS ", clip(rows.number)), cat("la transacción ", clip(rows.number)));
    }
    return bank;
}

Sql Ledger::settlementCleanUp(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows) {
    // What it will delete is held from now on, also where the rows go later, a batch at a time.
    const std::string bank = holdSettlementRows(period, rows);
    // With a number, the period, the employee and the bank do not narrow the deletion; only the
    // number and the further condition do.
    Sql sql =
        isBlank(rows.number)
            ? ofPeriod(" DELETE", period).add(" AND  CHQT.EMPLEADO = ? AND  CHQT.BANCO_G  = ?", employee, bank)
            : Sql(" DELETE FROM CHQT  WHERE  CHQT.N_TRANS  = ?", clip(rows.number));
    return sql.add(rows.condition).onRefusal(refusalWithStatement);
}

void Ledger::QVLDO_VERFCHQT(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows) {
    const Sql sql = settlementCleanUp(period, employee, rows);
    // Logged before it is executed, so the log shows the statement even if the database refuses
    // it.
    log_.add(" FILTRADO CHQT ", sql.text());
    paid_.clear();
    db.execute(sql);
}

void Ledger::clearLater(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows) {
    // The lock is taken now although the deletion waits for enter(); otherwise another program
    // could pay the same rows in between.
    const std::string bank = holdSettlementRows(period, rows);
    const std::string condition = rows.condition.text();
    const auto same = [&](const HeldCleanUp& held) {
        return held.period == period && held.bank == bank && held.condition.text() == condition;
    };
    // Employees with equal period, bank and condition text share one entry: three such employees
    // become one entry with three codes, and later one statement instead of three.
    auto found = std::ranges::find_if(held_, same);
    if (found == held_.end()) found = held_.insert(held_.end(), {period, bank, rows.condition, {}});
    found->employees.emplace_back(employee);
}

void Ledger::logCleanUp(const PayrollKey& period, std::string_view employee, const LedgerCleanUp& rows) {
    // Builds the same statement as QVLDO_VERFCHQT for the log but does not execute it. Building it
    // also asks for the lock.
    log_.add(" FILTRADO CHQT ", settlementCleanUp(period, employee, rows).text());
}

void Ledger::enter(const std::vector<CHQT>& rows) {
    paid_.clear();
    // An employee's rows go as they would one by one; his are the only ones that the statement names. In the order
    // of their codes, which is the ledger's own, each statement looks only through the rows of the period between
    // its first and its last employee: each earlier row once, however the engine goes about it.
    constexpr std::size_t employeesInStatement = 400;
    // Takes the held clean-ups out of the member, so each is carried out once. If they stayed, the
    // next batch would delete the rows that this one is about to insert.
    for (HeldCleanUp& held : std::exchange(held_, {})) {
        // The range conditions below take the first and last code of a slice as its bounds, which
        // is true only of a sorted list.
        std::ranges::sort(held.employees);
        for (std::size_t from = 0; from < held.employees.size(); from += employeesInStatement) {
            // The last slice takes what is left: 950 employees go in statements of 400, 400 and
            // 150.
            const std::size_t count = std::min(employeesInStatement, held.employees.size() - from);
            Sql sql = ofPeriod(" DELETE", held.period)
                          .add(
                              " AND  CHQT.BANCO_G  = ? AND  CHQT.EMPLEADO >= ? AND  CHQT.EMPLEADO <= ?"
                              " AND  CHQT.EMPLEADO IN (",
                              held.bank, held.employees[from], held.employees[from + count - 1]);
            // One placeholder for each employee, with the comma before all but the first. A slice
            // is never empty, so the list is not either.
            for (std::size_t i = 0; i < count; ++i) sql.add(i == 0 ? "?" : ", ?", held.employees[from + i]);
            db.execute(sql.add(")").add(held.condition).onRefusal(refusalWithStatement));
        }
    }
    // Comes after the deletions, which select by period, bank and employee and could not tell the
    // new rows from the old.
    db.insertAll(rows);
    // Those of a payroll's run come period after period.
    const PaidRows* last = nullptr;
    for (const CHQT& row : rows) {
        // Rows that repeat the previous period and bank skip the search in the set. This only
        // saves work, since the set ignores duplicates anyway.
        if (last != nullptr && last->period.PERIODO == row.PERIODO && last->period.MES == row.MES &&
            last->period.ANO == row.ANO && last->period.CLASE_NOM == row.CLASE_NOM &&
            last->period.TIPO_NOM == row.TIPO_NOM && last->bank == row.BANCO_G) {
            continue;
        }
        // insert() points to the existing element when the key is already there, so the pointer is
        // right in both cases, and later insertions do not move it.
        last = &*entered_.insert({{row.TIPO_NOM, row.CLASE_NOM, row.ANO, row.MES, row.PERIODO}, row.BANCO_G}).first;
    }
}

void Ledger::removePeriod(const PayrollKey& period, const std::optional<std::string>& bank) {
    paid_.clear();
    Sql sql = ofPeriod(" DELETE", period);
    // No bank means all of them. A bank that is given is compared as it stands, without
    // shortening, and an empty text still counts as given.
    if (bank) sql.add(" AND  CHQT.BANCO_G = ?", *bank);
    db.execute(sql);
}

const std::set<std::string, std::less<>>& Ledger::paidIn(const PayrollKey& period) {
    // An empty set is an answer too: a period without rows is read once and not again until the
    // cache is emptied.
    const auto [known, isNew] = paid_.try_emplace(period);
    std::set<std::string, std::less<>>& employees = known->second;
    if (isNew) {
        // Only one column is read, so the employee is the first text of each row. The reference
        // returned below lasts until the next change of the ledger clears paid_.
        db.eachText(ofPeriod(" SELECT *", period)
                        .readingOnly("EMPLEADO")
                        .onRefusal({"{error} CHQT VALIDAR {reason} {sql}", true}),
                    [&](const std::vector<std::string>& row) { employees.insert(row[0]); });
    }
    return employees;
}

}  // namespace qvbc
