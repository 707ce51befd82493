/*
 * Words, in Spanish, why a registered payment's file is not in its place and what the clerk can do
 * about it. paymentOf() turns a run's receipt into the phrase that missing() sets at the end of
 * its sentence. stopsTheRun() puts a reason before a remedy to make a whole message, while
 * anotherCompanysCopy() is complete by itself.
 */
#include "common/platform/waiting_messages.h"

#include "common/tables.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Why a run stops on a file that waits.
const std::string_view untilThen =
    "|Es de un pago ya registrado: hasta que esté en su lugar, ningún otro pago puede escribir ese archivo.";

}  // namespace

// The answers are literals, so the view outlives the refusal. They are clauses without a full
// stop, to be set within a sentence.
std::string_view reasonOf(const SqlError& refusal) {
    if (refusal.forLackOfRights()) return "la base de datos no le permite hacerlo al usuario con que se conecta";
    return "la base de datos no respondió";
}

// The answers begin with `de` or `del`, so that they read on after the comma in missing().
std::string paymentOf(Database& db, const std::string& run) {
    const std::optional<QVBCCOR> receipt = db.first<QVBCCOR>(Sql("SELECT * FROM QVBCCOR WHERE CORRIDA = ?", run));
    if (!receipt) return "de un pago ya registrado";
    return cat("del pago ya registrado de la nómina ", clip(receipt->TIPO_NOM), " ", clip(receipt->CLASE_NOM),
               ", período ", clip(receipt->ANO), " ", clip(receipt->MES), " ", clip(receipt->PERIODO), ", banco ",
               clip(receipt->BANCO));
}

std::string missing(const std::string& target, std::string_view payment) {
    return cat("No se encuentra la copia terminada del archivo ", target, ", ", target, ".nuevo, ", payment, ".");
}

std::string noFolder(const std::string& target) {
    return cat("No se pudo poner en su lugar el archivo ", target,
               ": la carpeta no existe.|El archivo terminado"
               " quedó en ",
               target, ".nuevo");
}

// A const at namespace scope is local to its file unless it was declared extern before, so this
// one and the next depend on the header's declarations.
const std::string_view whatToDoWhenMissing =
    "Si su carpeta está en un disco o en la red y no está conectada, conéctela y abra de nuevo el programa. Si la"
    " copia se perdió, borre los pagos registrados de ese período (Herramientas, Borrar los pagos registrados de un"
    " período) y haga de nuevo la transferencia.";

const std::string_view whatToDoWhenRefused =
    "Haga que se pueda escribir en su carpeta y abra de nuevo el programa, que lo pondrá en su lugar; o borre los"
    " pagos registrados de ese período (Herramientas, Borrar los pagos registrados de un período) y haga de nuevo la"
    " transferencia.";

// `why` comes without a closing `|`, as untilThen begins with one.
std::string stopsTheRun(std::string_view why, std::string_view whatToDo) {
    return cat(why, untilThen, "|No se generó el archivo. ", whatToDo);
}

// Neither remedy above fits here: the company that left the copy has to place it, or this payment
// has to go to another file.
std::string anotherCompanysCopy(const std::string& target, std::string_view company) {
    return cat(
        "No se puede escribir el archivo ", target, ": a su lado espera su copia ", target,
        ".nuevo, que dejó un pago de otra compañía, la de ", company,
        ".|Hasta que esa compañía la ponga en su lugar, ningún pago de esta puede escribir ese archivo.|No se"
        " generó el archivo. Abra el programa en esa compañía, que la pondrá en su lugar, y haga de nuevo"
        " esta transferencia; o escriba este pago en otro archivo.");
}

}  // namespace qvbc
