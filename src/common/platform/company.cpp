#include "common/platform/company.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "common/platform/patience.h"
#include "common/platform/waiting_list.h"
#include "common/platform/waiting_messages.h"
#include "common/text.h"

namespace qvbc {
namespace {

// The codes that this program has read, by the connection's setting: a program goes on with the code that it
// began with, and a run asks for it without a statement.
std::mutex knownMutex;
std::map<std::string, std::string, std::less<>> known;

// As a mark's name and the name of a run's note take it, and as the column keeps it whole.
bool isCode(std::string_view code) {
    return !code.empty() && code.size() <= QVBCCIA::table().column("CODIGO")->width &&
           std::ranges::all_of(code, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

struct Row {
    std::string code;
    std::string place;
};

// The company's row as the database holds it, without trailing blanks; nothing when it has none. The one place
// where the code is read.
std::optional<Row> stored(Database& db) {
    const std::vector<std::vector<std::string>> rows =
        db.texts(Sql("SELECT CODIGO, LUGAR FROM QVBCCIA WHERE CLAVE = '1'"));
    if (rows.empty()) return std::nullopt;
    return Row{rows.front().at(0), rows.front().at(1)};
}

// "COLUMN = ?" with the value that was read, where an empty one may have been read from a NULL.
Sql& asRead(Sql& sql, std::string_view column, const std::string& value) {
    if (value.empty()) return sql.add(cat(" AND (", column, " IS NULL OR ", column, " = '')"));
    return sql.add(cat(" AND ", column, " = ?"), value);
}

std::string withoutACode(std::string_view reason) {
    return cat(
        "No se pudo leer en la base de datos de la compañía el código que la distingue de las otras (tabla"
        " QVBCCIA): ",
        reason,
        ". Sin él, este programa no genera archivos de pagos ni borra pagos registrados, no pone en su lugar"
        " los archivos de pagos ya registrados que esperan, ni dice si quedó registrado un pago cuyo registro"
        " no pudo confirmar.|No se cambió nada.");
}

}  // namespace

std::string giveTheCompanyACode(Database& db) {
    // As the column keeps it.
    const std::string here = clip(left(db.place(), QVBCCIA::table().column("LUGAR")->width));
    // Once to read the row, and to give it a code if need be; once more to read what the one program that won
    // gave it. A program that gives a code meanwhile at once again makes one turn more.
    for (int turn = 0; turn < 4; ++turn) {
        const std::optional<Row> row = stored(db);
        if (row && isCode(row->code) && row->place == here) return row->code;
        const std::string code = newRunNumber();
        if (!row) {
            QVBCCIA given;
            given.CLAVE = "1";
            given.CODIGO = code;
            given.LUGAR = here;
            // The row's key is one for all: of programs that give it at once, one gives the only code there is.
            db.insertIfAbsent(given);
            continue;
        }
        // Only while the row is as this program read it: of programs that open a copy at once, one changes it.
        Sql change("UPDATE QVBCCIA SET CODIGO = ?, LUGAR = ? WHERE CLAVE = '1'", code, here);
        asRead(change, "CODIGO", row->code);
        asRead(change, "LUGAR", row->place);
        db.execute(change);
    }
    throw Failure(withoutACode(
        "el que tiene no es de letras y dígitos, o es el de otra base de datos, y no se pudo cambiar por uno suyo"));
}

std::string companyCode(Session& session) {
    Database& db = session.db();
    {
        const std::scoped_lock lock(knownMutex);
        if (const auto found = known.find(db.company()); found != known.end()) return found->second;
    }
    std::string code;
    try {
        code = giveTheCompanyACode(db);
    } catch (const GaveUp&) {
        // Already in the clerk's words: another program went on writing for too long.
        throw;
    } catch (const SqlError& refusal) {
        throw Failure(withoutACode(reasonOf(refusal)));
    }
    const std::scoped_lock lock(knownMutex);
    return known.try_emplace(db.company(), code).first->second;
}

}  // namespace qvbc
