/*
 * Runs a driver program on scripts against a scratch company and turns what it prints into values
 * that tests compare. Each fixture makes a temporary folder; its database is a file there or, when
 * QVBC_TEST_SERVER is set, a schema named after the folder. A script then passes through runDrive,
 * which leaves the output in that folder, and Seen picks its tab-separated lines apart by their
 * first word. OtherProgram keeps a second driver running beside the test and feeds it through a
 * named pipe, so the two can take turns on one database.
 */
#include "support/drive_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/placing/marks.h"
#include "common/text.h"
#include "runtime/database/engines.h"
#include "suite/suite.h"

namespace qvbc::test {
namespace {

namespace fs = std::filesystem;

// A file that is missing and one that is empty both give "". Where the difference matters, check
// first, as DriveTest::file does.
std::string contentOf(const fs::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

// The newline that ends the last line would leave an empty line behind it, so one is dropped:
// "a\r\nb\r\n" gives a and b, while "a\n\n" still keeps its blank second line.
Lines linesOf(const std::string& text) {
    Lines lines = split(without(text, "\r"), '\n');
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string scratchFolder() {
    std::string name = (fs::temp_directory_path() / "qvbc-XXXXXX").string();
    // mkdtemp writes over the six X's in place and creates the folder, so the name is unique from
    // here on and can also serve to name schemas.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no scratch folder");
    return name;
}

// Set by scripts/with-server. Each test has a schema of its own there, which goes with the server.
const char* server() {
    return std::getenv("QVBC_TEST_SERVER");
}

// The last six characters are those that mkdtemp chose: /tmp/qvbc-aB3dE9 in process 412 gives
// test_412_aB3dE9. Its capitals do no harm, as the statements that use it leave it unquoted.
std::string schemaIn(const std::string& home) {
    return cat("test_", getpid(), "_", right(home, 6));
}

// As the server keeps a name that is not quoted.
std::string databaseNamed(std::string name) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Splits at the semicolons that are outside literals and comments.
Lines statementsOf(const std::string& text) {
    // Starts with one empty statement, so that back() is valid from the first character.
    Lines statements(1);
    bool inLiteral = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Jumps to the newline that ends the comment, which is then added as usual and keeps the
        // words around it apart. Without a newline find gives npos, and min keeps the index inside
        // the text.
        if (!inLiteral && text.compare(at, 2, "--") == 0) at = std::min(text.find('\n', at), text.size() - 1);
        // A doubled quote turns the flag off and on again, so 'a''b;c' stays one literal and its
        // semicolon does not split.
        if (text[at] == '\'') inLiteral = !inLiteral;
        if (text[at] == ';' && !inLiteral) {
            statements.emplace_back();
        } else {
            statements.back() += text[at];
        }
    }
    // Drops pieces with nothing to execute, such as the newline after the last semicolon.
    std::erase_if(statements, [](const std::string& each) { return isBlank(blankControls(each)); });
    return statements;
}

// Fields count from the control's name as 0, because lines() has taken the word "control" off.
// Later lines win over earlier ones, so the result is the control's last state in the output; a
// control that never appears gives a text that explains itself in a failed comparison.
std::string controlField(const Seen& seen, const std::string& control, std::size_t field) {
    std::string last = "<no " + control + ">";
    for (const std::string& line : seen.lines("control")) {
        const Lines fields = split(line, '\t');
        if (sameCode(fields.at(0), control)) last = fields.at(field);
    }
    return last;
}

}  // namespace

Lines Seen::lines(const std::string& kind) const {
    Lines found;
    for (const std::string& line : linesOf(output)) {
        // The tab is part of the match, so a kind that merely begins with the same letters is not
        // taken.
        if (line.starts_with(kind + "\t")) found.push_back(line.substr(kind.size() + 1));
    }
    return found;
}

std::string Seen::value(const std::string& control) const {
    return controlField(*this, control, 2);
}

std::string Seen::state(const std::string& control) const {
    return controlField(*this, control, 3);
}

// Gives the rows of the first list printed after the last control line. For control, list, row 1
// and 2, list, row 3, the result is the single line "1|2"; rows before a list has begun are
// skipped.
Lines Seen::rows() const {
    Lines found;
    int lists = 0;
    for (const std::string& line : linesOf(output)) {
        if (line.starts_with("control\t")) {
            // A control line starts a new picture of the screen, so rows gathered from an earlier
            // one are forgotten.
            lists = 0;
            found.clear();
        }
        if (line.starts_with("list\t")) ++lists;
        if (line.starts_with("row\t") && lists == 1) found.push_back(replaceAll(line.substr(4), "\t", "|"));
    }
    return found;
}

// database_ is built from home_, so home_ has to be initialised first.
DriveTest::DriveTest() : home_(scratchFolder()), database_(home_ + "/company.db") {
    if (onServer()) {
        database_ = cat(server(), ";ConnSettings=SET search_path TO ", schemaIn(home_));
        // This connection already has the new schema as its search path; PostgreSQL accepts a path
        // to a schema that does not exist yet.
        host::connect(database_)->execute(Sql("CREATE SCHEMA " + schemaIn(home_)));
    }
    host::ensureSchema(database_, host::suiteTables());
    // The lambda reads database_ whenever it connects, instead of keeping a copy, and it holds
    // this, so the fixture must outlive db_.
    db_ = std::make_unique<Database>([this] { return host::connect(database_); });
}

DriveTest::~DriveTest() {
    // Let go of the database before the folder that may hold its file is deleted.
    db_.reset();
    fs::remove_all(home_);
}

// Without a server this only names a file and creates nothing; on the server the schema is created
// at once, still without tables.
std::string DriveTest::anotherCompany(const std::string& name) const {
    if (!onServer()) return cat(home_, "/", name, ".db");
    const std::string schema = cat(schemaIn(home_), "_", name);
    host::connect(database_)->execute(Sql("CREATE SCHEMA " + schema));
    return cat(server(), ";ConnSettings=SET search_path TO ", schema);
}

std::string DriveTest::anotherDatabase(const std::string& name) const {
    if (!onServer()) return cat(home_, "/", name, ".db");
    const std::string database = databaseNamed(cat(schemaIn(home_), "_", name));
    host::connect(database_)->execute(Sql("CREATE DATABASE " + database));
    // Works by replacing text, so the server's connection string must contain
    // ";Database=postgres;" with both semicolons. No search path is set here, unlike in
    // anotherCompany.
    return replaceAll(server(), ";Database=postgres;", cat(";Database=", database, ";"));
}

std::string DriveTest::copyOfTheCompany(const std::string& database, const std::string& name) const {
    if (!onServer()) {
        const std::string copy = anotherCompany(name);
        fs::copy_file(database, copy);
        return copy;
    }
    // Ten is the length of ";Database=". What follows is cut at the next semicolon below, so
    // "…;Database=test_1_x;…" gives test_1_x. On the server, database must therefore be a string
    // that names its database this way.
    const std::string original = database.substr(database.find(";Database=") + 10);
    const std::string made = databaseNamed(cat(schemaIn(home_), "_", name));
    // PostgreSQL refuses to use a database as a template while other sessions are connected to it,
    // so close those first.
    host::connect(database_)->execute(
        Sql(cat("CREATE DATABASE ", made, " TEMPLATE ", original.substr(0, original.find(';')))));
    return replaceAll(server(), ";Database=postgres;", cat(";Database=", made, ";"));
}

// Afterwards the old connection string no longer leads to the company; use the one returned. On
// the server the rename fails while sessions are connected to the database.
std::string DriveTest::movedCompany(const std::string& database, const std::string& name) const {
    if (!onServer()) {
        const std::string moved = anotherCompany(name);
        fs::copy_file(database, moved);
        fs::remove(database);
        return moved;
    }
    const std::string original = database.substr(database.find(";Database=") + 10);
    const std::string made = databaseNamed(cat(schemaIn(home_), "_", name));
    host::connect(database_)->execute(
        Sql(cat("ALTER DATABASE ", original.substr(0, original.find(';')), " RENAME TO ", made)));
    return replaceAll(server(), ";Database=postgres;", cat(";Database=", made, ";"));
}

bool DriveTest::onServer() {
    return server() != nullptr;
}

void DriveTest::sql(const std::string& statements) {
    Database::Transaction transaction(*db_);
    // The commit follows the last statement, so the statements take effect together.
    for (const std::string& statement : statementsOf(statements)) db_->execute(Sql().addVerbatim(statement));
    transaction.commit();
}

void DriveTest::connectWith(const std::string& serverSettings) {
    if (!onServer()) return;
    // The braces let the ConnSettings value hold semicolons, which would otherwise end it in an
    // ODBC connection string.
    database_ = cat(server(), ";ConnSettings={SET search_path TO ", schemaIn(home_), ";", serverSettings, "}");
    // Made anew after database_ has changed, so that its connections get the new settings.
    db_ = std::make_unique<Database>([this] { return host::connect(database_); });
}

// Makes each matching INSERT, UPDATE or DELETE on the table fail, to test how a program copes. The
// condition in when is SQL for the trigger, and an empty one refuses every row. The trigger's name
// comes from change and table, so a second call with the same pair in one schema collides.
void DriveTest::refuse(const std::string& change, const std::string& table, const std::string& when) {
    if (onServer()) {
        // The function's body is a quoted literal, so the semicolon inside it does not split the
        // statement.
        sql("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE ''refused''; END'");
    }
    // Executed directly and not through sql(), which would split the SQLite trigger at the
    // semicolon inside its body.
    db_->execute(Sql(cat("CREATE TRIGGER NO_", change, "_", table, " BEFORE ", change, " ON ", table,
                         " FOR EACH ROW ", when.empty() ? "" : cat("WHEN (", when, ") "),
                         onServer() ? "EXECUTE FUNCTION refuse()" : "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
}

Lines DriveTest::query(const std::string& select) {
    Lines rows;
    for (const Lines& row : db_->texts(Sql().addVerbatim(select))) rows.push_back(join(row, "|"));
    return rows;
}

void DriveTest::setParameter(const std::string& id, const std::string& value) {
    // Deleting first makes this work whether or not the parameter is there already.
    db_->execute(Sql("DELETE FROM VSV WHERE IDVARIABLE = ?", id));
    db_->execute(Sql("INSERT INTO VSV (IDVARIABLE, DATO) VALUES (?, ?)", id, value));
}

// Fixes the clock, clerk and company ahead of the test's own lines, so that dates and headings
// come out the same each day. The exit status is left to the caller, which suits scripts that are
// meant to fail.
Seen DriveTest::tryDrive(const std::string& script) {
    return runDrive(home_, database_,
                    cat("clock 2026-03-16 10:20:30\n"
                        "global GLO:USUARIO ANA\n"
                        "global PWF:USUARIO ANA\n"
                        "global GLO:EMPRESA Compañía Andina S.A.\n"
                        "global GLO:NIT 890.123.456-7\n",
                        script));
}

Seen DriveTest::drive(const std::string& script) {
    Seen seen = tryDrive(script);
    EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
    // Checked apart from the status, so that an internal error shown on the way fails the test
    // even when the program ends with 0.
    EXPECT_THAT(seen.output, Not(HasSubstr("Error interno")));
    return seen;
}

// Files are kept in Windows-1252 and converted here, and back in writeFile, so tests can write
// accented text as in their sources.
std::string DriveTest::file(const std::string& name) const {
    const fs::path path = fs::path(home_) / name;
    return fs::is_regular_file(path) ? fromWindows1252(contentOf(path)) : "<missing>";
}

void DriveTest::writeFile(const std::string& name, const std::string& content) const {
    const fs::path path = fs::path(home_) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << toWindows1252(content);
}

// Finds the unfinished copy of a file, named as the file, a dot, some run and ".nuevo". The answer
// takes the form of the question: a full path for a name under home_, otherwise a path relative to
// it.
std::string DriveTest::copyOf(const std::string& name) const {
    const bool full = name.starts_with(home_ + "/");
    const fs::path path = full ? fs::path(name) : fs::path(home_) / name;
    const std::string own = path.filename().string() + ".";
    std::vector<std::string> copies;
    std::error_code error;
    // A folder that does not exist sets error and ends the loop, so it counts as having no copies.
    for (fs::directory_iterator each(path.parent_path(), error), end; !error && each != end;
         each.increment(error)) {
        const std::string found = each->path().filename().string();
        // Six is the length of ".nuevo", and something must stand between the two dots. For
        // RRU.txt, "RRU.txt.12.nuevo" has 16 characters, more than 8 + 6, and matches;
        // "RRU.txt.nuevo" has 13 and does not.
        if (found.starts_with(own) && found.ends_with(".nuevo") && found.size() > own.size() + 6) {
            copies.push_back(found);
        }
    }
    // Directory order is unspecified; sorting makes the choice repeatable when there are several.
    std::ranges::sort(copies);
    // With no copy, a made-up name is returned, for which file() can answer "<missing>".
    const std::string copy = copies.empty() ? own + "ninguna.nuevo" : copies.front();
    return full ? (path.parent_path() / copy).string() : (fs::path(name).parent_path() / copy).string();
}

// Leaves behind what a run stopped midway would: a mark and a half-written copy that copyOf can
// find. With whole false the mark has its heading but neither the entry for the file nor its
// ending.
void DriveTest::leaveAsAKilledRun(const std::string& folder, const std::string& name, const std::string& run,
                                  bool whole) {
    // As its program names the database, for another company's clerk.
    std::string text = markHeading("Compañía Andina", db_->placeName());
    if (whole) {
        addToMark(text, {"10:0123456789abcdef", name});
        endMark(text);
    }
    // The mark's name depends on the company's code, the run and the full folder, so QVBCCIA must
    // have a row; at(0) throws otherwise.
    const Mark mark = Mark::of(query("SELECT CODIGO FROM QVBCCIA").at(0), run, home_ + "/" + folder);
    writeFile(folder + "/.corrida-" + mark.name(), text);
    writeFile(folder + "/" + name + "." + run + ".nuevo", "half a file");
}

Lines DriveTest::runLog() const {
    return linesOf(file("RRU.txt"));
}

const std::string PayrollTest::choosePeriod =
    "lookup GLO:TIPO_NOM\n"
    "pick 01 01\n"
    "lookup GLO:ANO\n"
    "pick 2026 03 01\n";

PayrollTest::PayrollTest() {
    sql(contentOf(QVBC_TEST_SOURCES "/support/payroll.sql"));
}

void PayrollTest::resetCompany() {
    std::string statements;
    for (const Table* table : host::suiteTables()) {
        // Views hold no rows of their own, so only real tables are emptied.
        if (table->view.empty()) statements += cat("DELETE FROM ", table->name, ";");
    }
    // Deleting and refilling go through one sql() call and thus one transaction.
    sql(statements + contentOf(QVBC_TEST_SOURCES "/support/payroll.sql"));
}

std::string PayrollTest::anotherPayrollCompany(const std::string& name) const {
    return withPayroll(anotherCompany(name));
}

std::string PayrollTest::anotherPayrollDatabase(const std::string& name) const {
    return withPayroll(anotherDatabase(name));
}

// Uses nothing of the fixture, and opens a connection of its own that is gone on return. The
// tables must exist before the payroll statements run, hence ensureSchema first.
std::string PayrollTest::withPayroll(const std::string& other) {
    host::ensureSchema(other, host::suiteTables());
    Database db([&] { return host::connect(other); });
    Database::Transaction transaction(db);
    for (const std::string& statement : statementsOf(contentOf(QVBC_TEST_SOURCES "/support/payroll.sql"))) {
        db.execute(Sql().addVerbatim(statement));
    }
    transaction.commit();
    return other;
}

Lines PayrollTest::ledger(const std::string& columns) {
    // The fixed order keeps comparisons stable whichever columns are asked for.
    return query(cat("SELECT ", columns, " FROM CHQT ORDER BY EMPLEADO, ANO, MES, PERIODO, VALOR, BANCO_G"));
}

Seen runDrive(const std::string& home, const std::string& database, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the command reads it.
    std::ofstream(home + "/.script") << script << '\n';
    // Connection strings contain semicolons and spaces, so the shell gets them in single quotes,
    // with each inner quote written as '\''. Changing folder first puts .out, .err and files with
    // relative names in home.
    const std::string command = cat("cd '", home, "' && '" QVBC_DRIVE "' --db '",
                                    replaceAll(database, "'", R"('\'')"), "' .script >.out 2>.err");
    const int status = std::system(command.c_str());
    // A status of -1 means that the command did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(home + "/.out"), contentOf(home + "/.err")};
}

OtherProgram::OtherProgram(const std::string& home, const std::string& database, const std::string& clerk)
    : shown_(cat(home, "/", clerk, ".out")), errors_(cat(home, "/", clerk, ".err")) {
    const std::string script = cat(home, "/", clerk, ".in");
    // Made before the fork, so that the pipe exists for both sides; the program then reads lines
    // as they are typed instead of a finished script.
    mkfifo(script.c_str(), 0600);
    // What his program showed an earlier time is not what it shows now.
    unlink(shown_.c_str());
    program_ = fork();
    if (program_ == 0) {
        if (chdir(home.c_str()) != 0 || !freopen(shown_.c_str(), "w", stdout) ||
            !freopen(errors_.c_str(), "w", stderr)) {
            // _exit, because exit would run the test program's own exit handlers and flush its
            // copied buffers in the child.
            _exit(1);
        }
        // No shell comes between here, so the connection string needs no quoting.
        execl(QVBC_DRIVE, "qvbc-drive", "--db", database.c_str(), script.c_str(), nullptr);
        _exit(1);
    }
    // Also open for reading, so that it never waits for the program to open it; and by this program only, or
    // another clerk's program would keep his script from ending.
    script_ = open(script.c_str(), O_RDWR | O_CLOEXEC);
    type(cat("global GLO:USUARIO ", clerk, "\nglobal PWF:USUARIO ", clerk, "\n"));
}

void OtherProgram::type(const std::string& lines) const {
    EXPECT_EQ(write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
}

// Polls the output file every 50 ms. Each find moves seen_ past the text, so awaiting the same
// words twice needs them shown twice. Running out of patience records a failure but does not stop
// the test.
void OtherProgram::typeAndAwait(const std::string& lines, const std::string& awaited,
                                std::chrono::seconds patience) {
    type(lines);
    for (const auto giveUp = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < giveUp;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        const std::string output = shown();
        if (const std::size_t found = output.find(awaited, seen_); found != std::string::npos) {
            seen_ = found + awaited.size();
            return;
        }
    }
    ADD_FAILURE() << "the program never showed " << awaited << ":\n" << shown();
}

Seen OtherProgram::end() {
    // Closing comes before waiting: the program reaches the end of its script only when the pipe's
    // last writer closes, and waiting first would never return. The exchanges let end() be called
    // again, which then reports the stored status.
    if (script_ >= 0) close(std::exchange(script_, -1));
    if (program_ > 0) waitpid(std::exchange(program_, 0), &status_, 0);
    return {WIFEXITED(status_) ? WEXITSTATUS(status_) : -1, shown(), contentOf(errors_)};
}

std::string OtherProgram::shown() const {
    return contentOf(shown_);
}

// literal goes in as written, so text values bring their own quotes: 'mil' for VALOR in EMPT gives
// UPDATE EMPT SET VALOR = 'mil' and so on.
std::string UnreadableValue::storedFor(const std::string& employee) const {
    return cat("UPDATE ", table, " SET ", column, " = ", literal, " WHERE EMPLEADO = '", employee, "'");
}

std::string UnreadableValue::refusalFor(const std::string& employee) const {
    // The column's prefix decides the message: F_LIQ is reported as a bad date, CES_CON as a bad
    // number.
    return cat("El valor \"", shown, "\" de ", table, ".", column, " del empleado ", employee,
               column.starts_with("F_") ? " no es una fecha." : " no es un número con el que se pueda calcular.");
}

std::vector<UnreadableValue> DriveTest::unreadableValues() {
    if (onServer()) {
        // A typed server column refuses words, so these are values it can store but the program is
        // expected to reject. The third field is the text expected in the message: 1e27 is written
        // out with all its zeros.
        return {{"PORC_RFTE", "1e27", "1000000000000000000000000000"},
                {"F_ANTIGUEDAD", "'10000-01-01'", "10000-01-01"},
                {"F_ANTIGUEDAD", "'4713-06-15 BC'", "4713-06-15 BC"}};
    }
    // SQLite keeps text that does not convert, even in a numeric column, so plain words do here.
    return {{"F_ANTIGUEDAD", "'notadate'", "notadate"}, {"PORC_RFTE", "'mil'", "mil"}};
}

std::vector<UnreadableValue> DriveTest::unreadableAccountValues() {
    if (onServer()) return {{"VALOR", "1e27", "1000000000000000000000000000", "EMPT"}};
    return {{"VALOR", "'mil'", "mil", "EMPT"}, {"PRIORIDAD", "'mil'", "mil", "EMPT"}};
}

std::vector<UnreadableValue> DriveTest::unreadableMovementValues() {
    if (onServer()) return {{"VALOR", "1e27", "1000000000000000000000000000", "MLQ"}};
    return {{"VALOR", "'mil'", "mil", "MLQ"}};
}

std::vector<UnreadableValue> DriveTest::unreadableSettlementValues() {
    if (onServer()) {
        return {{"CES_CON", "1e27", "1000000000000000000000000000", "LQE"},
                {"F_LIQ", "'10000-01-01'", "10000-01-01", "LQE"}};
    }
    return {{"CES_CON", "'mil'", "mil", "LQE"}, {"F_LIQ", "'notadate'", "notadate", "LQE"}};
}

std::string blanks(std::size_t count) {
    return padRight("", count);
}

std::string zeros(std::size_t count) {
    return padRight("", count, '0');
}

std::string padded(const std::string& text, std::size_t width) {
    return padRight(text, width);
}

// Ends every line, the last one too, so no lines give an empty text.
std::string crlf(const Lines& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\r\n";
    return joined;
}

}  // namespace qvbc::test
