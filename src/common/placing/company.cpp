#include "common/placing/company.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "common/placing/waiting_list.h"
#include "common/placing/waiting_messages.h"
#include "common/platform/patience.h"
#include "common/text.h"

namespace qvbc {
namespace {

// What this program has read of each company, by the connection's setting: a program goes on with the code that
// it began with, and a run asks for it without a statement.
std::mutex knownMutex;
std::map<std::string, Company, std::less<>> known;

// As a mark's name and the name of a run's note take it, and as the column keeps it whole.
bool isCode(std::string_view code) {
    return !code.empty() && code.size() <= QVBCCIA::table().column("CODIGO")->width &&
           std::ranges::all_of(code, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// As the column keeps it.
std::string asKept(std::string_view column, std::string_view value) {
    return clip(left(value, QVBCCIA::table().column(column)->width));
}

struct Row {
    std::string code;
    std::string place;
    std::string name;
    std::string former;
    std::string word;
};

// The company's row as the database holds it, without trailing blanks; nothing when it has none. The one place
// where the code is read.
std::optional<Row> stored(Database& db) {
    const std::vector<std::vector<std::string>> rows =
        db.texts(Sql("SELECT CODIGO, LUGAR, RUTA, ANTERIORES, AVISO FROM QVBCCIA WHERE CLAVE = '1'"));
    if (rows.empty()) return std::nullopt;
    const std::vector<std::string>& row = rows.front();
    return Row{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4)};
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

// What the clerk of a company found elsewhere is told of the files that waited for their places there: nothing
// where none did.
std::string wordOf(Connection::AtPlace at, const std::string& where, const std::vector<QVBCPEN>& lists) {
    std::size_t files = 0;
    std::optional<ListedFile> first;
    std::string run;
    for (const QVBCPEN& row : lists) {
        const std::vector<ListedFile> listed = filesOf(row);
        if (!first && !listed.empty()) {
            first = listed.front();
            run = row.CORRIDA;
        }
        files += listed.size();
    }
    if (!first) return {};
    const std::string there = where.empty() ? std::string("otro lugar") : where;
    const bool one = files == 1;
    const std::string waited =
        one ? cat("Un archivo de un pago ya registrado esperaba su lugar cuando estaba allí: ", first->target)
            : cat(files, " archivos de pagos ya registrados esperaban su lugar cuando estaba allí; el primero es ",
                  first->target);
    if (at == Connection::AtPlace::Company) {
        return cat("Esta base de datos es una copia de la de ", there, ", cuya compañía sigue allí. ", waited,
                   one ? ". Es de esa compañía, cuyo programa lo pondrá en su lugar: esta copia no lo toca."
                       : ". Son de esa compañía, cuyo programa los pondrá en su lugar: esta copia no los toca.");
    }
    return cat(
        "Esta base de datos estaba en ", there,
        ", y no se puede saber desde aquí si es una copia de la de allí o la misma compañía, traída de allí. ",
        waited, ", cuya copia terminada es ", copyOf(first->target, run),
        one ? ". Este programa lo deja como está, para que nadie lo pague dos veces."
            : ". Este programa los deja como están, para que nadie los pague dos veces.",
        "|Si la compañía de allí sigue allí, su programa ", one ? "lo" : "los",
        " pondrá en su lugar. Si esta es la misma compañía, ponga a mano cada copia terminada en su lugar,"
        " dándole el nombre de su archivo.");
}

Company keptIn(const Row& row) {
    Company company{row.code, {}, row.word};
    for (const std::string& code : split(row.former, ' ')) {
        if (isCode(code)) company.former.push_back(code);
    }
    return company;
}

}  // namespace

Company giveTheCompanyACode(Database& db) {
    const std::string here = asKept("LUGAR", db.place());
    // Once to read the row, once to give it a code if need be, and once more to read what the one program that
    // won gave it. A program that gives a code meanwhile at once again makes one turn more.
    for (int turn = 0; turn < 4; ++turn) {
        const std::optional<Row> row = stored(db);
        if (row && isCode(row->code) && row->place == here) return keptIn(*row);
        const std::string name = asKept("RUTA", db.placeName());
        if (!row) {
            QVBCCIA given;
            given.CLAVE = "1";
            given.CODIGO = newRunNumber();
            given.LUGAR = here;
            given.RUTA = name;
            // The row's key is one for all: of programs that give it at once, one gives the only code there is.
            db.insertIfAbsent(given);
            continue;
        }
        // Found somewhere new: what is there now tells whether this is the company itself or a copy of it. A code
        // of another form is no code: the row was changed by hand, and the company is the same.
        const Connection::AtPlace at =
            isCode(row->code) ? db.at(row->place, row->name, row->code) : Connection::AtPlace::Other;
        // Only while the row is as this program read it: of programs that open a copy at once, one changes it.
        const auto asItWas = [&](Sql& change) {
            asRead(change, "CODIGO", row->code);
            asRead(change, "LUGAR", row->place);
        };
        if (at == Connection::AtPlace::Itself) {
            Sql change("UPDATE QVBCCIA SET LUGAR = ?, RUTA = ? WHERE CLAVE = '1'", here, name);
            asItWas(change);
            db.execute(change);
            continue;
        }
        const bool same = at == Connection::AtPlace::Other;
        const std::string former = same ? trim(cat(row->former, isCode(row->code) ? " " + row->code : "")) : "";
        Database::Transaction giving(db);
        // What waited where the company was copied from is that company's: the copy's list of it goes.
        const std::string word =
            same ? row->word : wordOf(at, row->name, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN")));
        Sql change(
            "UPDATE QVBCCIA SET CODIGO = ?, LUGAR = ?, RUTA = ?, ANTERIORES = ?, AVISO = ? WHERE CLAVE = '1'",
            newRunNumber(), here, name, asKept("ANTERIORES", former), asKept("AVISO", word));
        asItWas(change);
        if (db.execute(change) == 1 && !same) db.execute(Sql("DELETE FROM QVBCPEN"));
        giving.commit();
    }
    throw Failure(withoutACode(
        "el que tiene no es de letras y dígitos, o es el de otra base de datos, y no se pudo cambiar por uno suyo"));
}

namespace {

const Company& companyOf(Session& session) {
    Database& db = session.db();
    {
        const std::scoped_lock lock(knownMutex);
        if (const auto found = known.find(db.company()); found != known.end()) return found->second;
    }
    Company company;
    try {
        company = giveTheCompanyACode(db);
    } catch (const GaveUp&) {
        // Already in the clerk's words: another program went on writing for too long.
        throw;
    } catch (const SqlError& refusal) {
        throw Failure(withoutACode(reasonOf(refusal)));
    }
    const std::scoped_lock lock(knownMutex);
    return known.try_emplace(db.company(), std::move(company)).first->second;
}

}  // namespace

std::string companyCode(Session& session) {
    return companyOf(session).code;
}

std::vector<std::string> codesOfTheCompany(Session& session) {
    const Company& company = companyOf(session);
    std::vector<std::string> codes{company.code};
    codes.insert(codes.end(), company.former.begin(), company.former.end());
    return codes;
}

std::optional<std::string> takeTheWordOfItsPlace(Session& session) {
    companyOf(session);
    std::string word;
    {
        const std::scoped_lock lock(knownMutex);
        word = std::exchange(known.at(session.db().company()).word, {});
    }
    if (word.empty()) return std::nullopt;
    // Told by the program that takes it, and by no other.
    try {
        Sql taking("UPDATE QVBCCIA SET AVISO = '' WHERE CLAVE = '1'");
        asRead(taking, "AVISO", word);
        if (session.db().execute(taking) != 1) return std::nullopt;
    } catch (const SqlError&) {
        // Told again at the next start, which is no harm.
    }
    return word;
}

}  // namespace qvbc
