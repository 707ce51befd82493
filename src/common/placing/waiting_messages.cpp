/*
 * Turns a run's receipt and ledger rows into the Spanish sentences that tell a clerk which payment
 * a waiting file belongs to and what to do about it. paymentOf() reads the database once and
 * gathers what it finds in a RegisteredPayment; the other functions only join text from their
 * arguments. An empty `periods` marks a run without a receipt, and the wording falls back to "un
 * pago ya registrado" or a like phrase. The advice is worded apart from the statement of what
 * happened, and stopsTheRun() joins the two.
 */
#include "common/placing/waiting_messages.h"

#include "common/platform/files.h"
#include "common/tables.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Why a run stops on a file that waits.
const std::string_view untilThen =
    "|Es de un pago ya registrado: hasta que esté en su lugar, ningún otro pago puede escribir ese archivo.";

}  // namespace

// The left join gives one row for each QVBCPER row of the run, or a single row with those columns
// empty when it has none. The ORDER BY is needed by payrollsAndPeriods(), which groups only
// neighbouring rows of one payroll.
RegisteredPayment paymentOf(Database& db, const std::string& run) {
    // The receipt's own period, unless the run has rows of the periods that it paid.
    const std::vector<std::vector<std::string>> rows = db.texts(
        Sql("SELECT QVBCCOR.BANCO, QVBCCOR.TIPO_NOM, QVBCCOR.CLASE_NOM, QVBCCOR.ANO, QVBCCOR.MES, QVBCCOR.PERIODO,"
            " QVBCPER.CORRIDA, QVBCPER.TIPO_NOM, QVBCPER.CLASE_NOM, QVBCPER.ANO, QVBCPER.MES, QVBCPER.PERIODO"
            " FROM QVBCCOR LEFT JOIN QVBCPER ON QVBCPER.CORRIDA = QVBCCOR.CORRIDA WHERE QVBCCOR.CORRIDA = ?"
            " ORDER BY QVBCPER.TIPO_NOM, QVBCPER.CLASE_NOM, QVBCPER.ANO, QVBCPER.MES, QVBCPER.PERIODO",
            run));
    if (rows.empty()) return {};
    // Column 6 is QVBCPER.CORRIDA, which a joined row holds and an unmatched receipt leaves empty,
    // so the first row settles it for all of them.
    const bool byPeriods = !rows.front().at(6).empty();
    std::vector<PayrollKey> periods;
    for (const std::vector<std::string>& row : rows) {
        // Columns 7 to 11 hold the period from QVBCPER and 1 to 5 the receipt's own, in the same
        // order, so that one offset serves both. A change to the SELECT list must keep these
        // positions.
        const std::size_t from = byPeriods ? 7 : 1;
        periods.push_back({row.at(from), row.at(from + 1), row.at(from + 2), row.at(from + 3), row.at(from + 4)});
    }
    return {payrollsAndPeriods(periods), clip(rows.front().at(0)), periods.size() > 1};
}

std::string described(const RegisteredPayment& payment) {
    if (payment.periods.empty()) return "de un pago ya registrado";
    return cat("del pago ya registrado de ", payment.periods, ", banco ", payment.bank);
}

std::string named(const RegisteredPayment& payment) {
    if (payment.periods.empty()) return "un pago ya registrado";
    return cat("el pago ya registrado de ", payment.periods, ", banco ", payment.bank);
}

// Walks the periods in stretches of neighbours with the same TIPO_NOM and CLASE_NOM, and makes one
// phrase of each stretch. A payroll whose periods did not stand together would be named twice, so
// callers pass them sorted. No periods give an empty text.
std::string payrollsAndPeriods(const std::vector<PayrollKey>& periods) {
    // "a", "a y b", "a, b y c", with `last` before the last of several.
    const auto listed = [](const std::vector<std::string>& each, std::string_view last) {
        // Also keeps each.back() below from being asked of an empty list.
        if (each.size() < 2) return join(each, "");
        return cat(join(std::vector(each.begin(), each.end() - 1), ", "), last, each.back());
    };
    std::vector<std::string> payrolls;
    for (auto from = periods.begin(); from != periods.end();) {
        std::vector<std::string> ofPayroll;
        auto to = from;
        // The first turn compares an element with itself, so `to` moves on at least once and the
        // outer loop always ends.
        for (; to != periods.end() && to->TIPO_NOM == from->TIPO_NOM && to->CLASE_NOM == from->CLASE_NOM; ++to) {
            ofPayroll.push_back(cat(clip(to->ANO), " ", clip(to->MES), " ", clip(to->PERIODO)));
        }
        payrolls.push_back(cat("la nómina ", clip(from->TIPO_NOM), " ", clip(from->CLASE_NOM),
                               ofPayroll.size() == 1 ? ", período " : ", períodos ", listed(ofPayroll, " y ")));
        from = to;
    }
    // The comma before "y" sets payrolls apart, since the periods within one may already be joined
    // by " y ".
    return listed(payrolls, ", y ");
}

std::string missing(const std::string& target, std::string_view run, const RegisteredPayment& payment) {
    return cat("No se encuentra la copia terminada del archivo ", target, ", ", copyOf(target, run), ", ",
               described(payment), ".");
}

std::string cannotTell(const std::string& target, std::string_view run, const RegisteredPayment& payment) {
    return cat(missing(target, run, payment),
               " El archivo ya no es el que ese pago leyó: no se puede saber si tiene sus líneas.");
}

std::string ownLinesOnly(const std::string& target, const RegisteredPayment& payment) {
    return cat("Se puso en su lugar el archivo ", target, " ", described(payment),
               ", pero con solo las líneas de ese pago después de lo que el archivo tiene ahora: otro programa lo"
               " cambió después de que ese pago lo leyó.");
}

std::string noFolder(const std::string& target, std::string_view run) {
    return cat("No se pudo poner en su lugar el archivo ", target,
               ": la carpeta no existe.|El archivo terminado quedó en ", copyOf(target, run));
}

namespace {

// What the clerk clears to take the payment's files off the list: any one of its periods clears them all.
std::string clearing(const RegisteredPayment& payment) {
    // The answer is a fragment, begun in lower case and without a full stop, because the callers
    // put it inside a sentence and go on with " y haga de nuevo la transferencia".
    const std::string_view where = "(Herramientas, Borrar los pagos registrados de un período)";
    if (payment.periods.empty()) return cat("borre los pagos registrados de ese período ", where);
    if (!payment.several) {
        return cat("borre los pagos registrados del período de ese pago, ", payment.periods, ", banco ",
                   payment.bank, " ", where);
    }
    return cat("borre los pagos registrados de uno de los períodos de ese pago, ", payment.periods, ", banco ",
               payment.bank, " ", where, ", que borra los de todos ellos,");
}

}  // namespace

std::string whatToDoWhenMissing(const RegisteredPayment& payment) {
    return cat(
        "Si su carpeta está en un disco o en la red y no está conectada, conéctela y abra de nuevo el programa. Si la"
        " copia se perdió, ",
        clearing(payment), " y haga de nuevo la transferencia.");
}

std::string whatToDoWhenItCannotTell(const RegisteredPayment& payment) {
    return cat(
        "Si su carpeta está en un disco o en la red y no está conectada, conéctela y abra de nuevo el"
        " programa. Si no, revise si el archivo, o lo que de él se envió al banco, tiene las líneas de ",
        payment.periods.empty() ? std::string("ese pago") : cat(payment.periods, ", banco ", payment.bank),
        ": si las tiene, ese pago ya está hecho y no debe hacerse de nuevo.");
}

// Chooses the advice by looking for known Spanish phrases inside `why`. The phrases must stay
// letter for letter as the reasons are worded where they arise: one reworded there alone would
// fall through to the general advice.
std::string whatToDoWhenRefused(const RegisteredPayment& payment, std::string_view why) {
    // The copy holds what the file held when its run read it, which has changed since: it never reached the file,
    // so the payment made again adds its lines to what the file holds now.
    if (why.find("no puede ponerse sobre lo que tiene ahora") != std::string_view::npos) {
        return cat("Sus líneas no están en el archivo: ", clearing(payment),
                   " y haga de nuevo la transferencia, que las agregará a lo que el archivo tiene ahora. No envíe"
                   " esa copia al banco.");
    }
    // What lets the folder take the file, by the reason that it gave.
    static constexpr std::pair<std::string_view, std::string_view> remedies[] = {
        {"el archivo está en uso", "Cierre el programa que tiene abierto ese archivo"},
        {"en su lugar hay una carpeta", "Quite de su lugar esa carpeta"},
        {"el disco está lleno", "Libere espacio en su disco"},
        {"el disco es de solo lectura", "Haga que se pueda escribir en su disco"},
        {"no hay permiso para escribir", "Haga que se pueda escribir en su carpeta"},
        {"el disco no respondió bien", "Revise su disco"},
    };
    // The comma at the end is read below: with it the sentence goes on "lo dejen, abra de nuevo",
    // while a remedy without one goes on "Libere espacio en su disco y abra de nuevo".
    std::string_view remedy = "Cuando su carpeta y su disco lo dejen,";
    // The first phrase found wins, so the order of the table counts where a reason holds more than
    // one.
    for (const auto& [reason, fits] : remedies) {
        if (why.find(reason) != std::string_view::npos) {
            remedy = fits;
            break;
        }
    }
    // One way: the payment is registered, and its file is to go in its place.
    return cat(remedy, remedy.ends_with(',') ? " abra" : " y abra",
               " de nuevo el programa, que lo pondrá en su lugar.");
}

std::string stopsTheRun(std::string_view why, std::string_view whatToDo) {
    return cat(why, untilThen, "|No se generó el archivo. ", whatToDo);
}

std::string anotherCompanysCopy(const std::string& target, std::string_view run, std::string_view company) {
    return cat(
        "No se puede escribir el archivo ", target, ": a su lado espera su copia ", copyOf(target, run),
        ", que dejó un pago de otra compañía: ", company,
        ".|Ningún pago de esta compañía puede escribir ese archivo mientras esa copia esté ahí.|No se generó el"
        " archivo. Si ese pago quedó registrado, el programa de esa compañía pondrá la copia en su lugar la"
        " próxima vez que se abra; si no, la quitará su próxima transferencia a esa carpeta."
        " Luego haga de nuevo esta transferencia; o escriba este pago en otro archivo.");
}

std::string anotherCompanysRunGoesOn(const std::string& target, std::string_view run, std::string_view company) {
    return cat("No se puede escribir el archivo ", target, ": a su lado está su copia ", copyOf(target, run),
               ", que dejó un pago de otra compañía que otro programa está haciendo en este momento: ", company,
               ".|No se generó el archivo. Intente de nuevo cuando ese pago termine.");
}

}  // namespace qvbc
