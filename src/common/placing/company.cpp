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

// The files that wait for their places, as the company's list names them: how many, the first and its run.
struct Waited {
    std::size_t files = 0;
    std::optional<ListedFile> first;
    std::string run;
};
Waited waitedIn(const std::vector<QVBCPEN>& lists) {
    Waited waited;
    for (const QVBCPEN& row : lists) {
        const std::vector<ListedFile> listed = filesOf(row);
        if (!waited.first && !listed.empty()) {
            waited.first = listed.front();
            waited.run = row.CORRIDA;
        }
        waited.files += listed.size();
    }
    return waited;
}

// What the clerk of a copy of the company is told of the files that waited for their places where it was copied
// from: nothing where none did.
std::string wordOf(const std::string& where, const std::vector<QVBCPEN>& lists) {
    const Waited waited = waitedIn(lists);
    if (!waited.first) return {};
    const std::string there = where.empty() ? std::string("otro lugar") : where;
    const bool one = waited.files == 1;
    return cat("Esta base de datos es una copia de la de ", there, ", cuya compañía sigue allí. ",
               one ? cat("Un archivo de un pago ya registrado esperaba su lugar cuando estaba allí: ",
                         waited.first->target)
                   : cat(waited.files,
                         " archivos de pagos ya registrados esperaban su lugar cuando estaba allí; el primero es ",
                         waited.first->target),
               one ? ". Es de esa compañía, cuyo programa lo pondrá en su lugar: esta copia no lo toca."
                   : ". Son de esa compañía, cuyo programa los pondrá en su lugar: esta copia no los toca.");
}

// What the clerk is told, at every start, of a database found where the place of its code cannot be looked into.
std::string uncertainWord(const std::string& there, const std::string& here, const std::vector<QVBCPEN>& lists) {
    const Waited waited = waitedIn(lists);
    const bool one = waited.files == 1;
    return cat(
        "Esta base de datos se abrió antes en ", there.empty() ? std::string("otro lugar") : there,
        here.empty() ? std::string() : cat(", y ahora en ", here),
        ", que no se puede revisar desde aquí: no se sabe si es la misma base de datos, abierta desde otra máquina"
        " u otro servidor, o una copia de ella. No se cambió nada de lo que tiene.",
        !waited.first ? std::string()
        : one
            ? cat("|Un archivo de un pago ya registrado espera su lugar: ", waited.first->target,
                  ". Se pondrá en su lugar solo sobre el archivo en que se hizo, así que nadie lo pagará dos veces.")
            : cat("|", waited.files, " archivos de pagos ya registrados esperan su lugar; el primero es ",
                  waited.first->target,
                  ". Cada uno se pondrá en su lugar solo sobre el archivo en que se hizo, así que nadie los pagará"
                  " dos veces."));
}

// Found at its place under another name, as after a rename within its disk: the row names it so from now on, so
// that a copy finds the company there. Where it cannot be written, the next start tries again.
void keepTheName(Database& db, const Row& row, const std::string& name) {
    try {
        Sql change("UPDATE QVBCCIA SET RUTA = ? WHERE CLAVE = '1'", name);
        asRead(change, "CODIGO", row.code);
        asRead(change, "LUGAR", row.place);
        db.execute(change);
    } catch (const SqlError&) {
    }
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
        const std::string name = asKept("RUTA", db.placeName());
        if (row && isCode(row->code) && row->place == here) {
            if (row->name != name) keepTheName(db, *row, name);
            return keptIn(*row);
        }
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
        // A place of the form that this program gives, which the engine cannot look into: another machine's or
        // server's, or a database out of reach. A row without one was made or changed otherwise.
        if (at == Connection::AtPlace::Unknown && split(row->place, ' ').size() == 3) {
            // Nothing tells whether it is that database or a copy of it: nothing is changed, and the clerk is told.
            Company company = keptIn(*row);
            company.uncertain = true;
            company.word = uncertainWord(row->name, name, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN")));
            return company;
        }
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
            same ? row->word : wordOf(row->name, db.all<QVBCPEN>(Sql("SELECT * FROM QVBCPEN")));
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

bool isUncertain(Session& session) {
    return companyOf(session).uncertain;
}

std::optional<std::string> takeTheWordOfItsPlace(Session& session) {
    companyOf(session);
    std::string word;
    bool uncertain = false;
    {
        const std::scoped_lock lock(knownMutex);
        Company& company = known.at(session.db().company());
        word = std::exchange(company.word, {});
        uncertain = company.uncertain;
    }
    if (word.empty()) return std::nullopt;
    // Kept nowhere: told at every start.
    if (uncertain) return word;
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
