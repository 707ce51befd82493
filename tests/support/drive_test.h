// The fixture of the acceptance tests: a company in a scratch folder, and a user who works through qvbc-drive.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qvbc {
class Database;
}

namespace qvbc::test {

using Lines = std::vector<std::string>;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// What the user saw.
struct Seen {
    int status = 0;
    std::string output;
    std::string errors;

    // The lines of one kind ("window", "closed", "stop", "open" …), without that first field.
    [[nodiscard]] Lines lines(const std::string& kind) const;
    // Each as "CAPTION\tTEXT".
    [[nodiscard]] Lines messages() const { return lines("message"); }
    // From the last dump that has the control: its shown value, and "", "hidden" or "disabled".
    [[nodiscard]] std::string value(const std::string& control) const;
    [[nodiscard]] std::string state(const std::string& control) const;
    // The rows of the first list of the last dump, cells separated by |.
    [[nodiscard]] Lines rows() const;
};

// A value that another program has stored in a column of an employee's row where this one cannot read it, of the
// kinds that the engine the tests run on lets be stored: on SQLite a text in a date or a number column, on the
// server an amount of 28 digits or a date past the year 9999.
struct UnreadableValue {
    std::string column;
    std::string literal;  // as SQL
    std::string shown;    // as the refusal quotes it
    std::string table = "EMP";

    // "UPDATE table SET column = literal WHERE EMPLEADO = 'employee'"
    [[nodiscard]] std::string storedFor(const std::string& employee) const;
    // The refusal that names the employee whose row it is.
    [[nodiscard]] std::string refusalFor(const std::string& employee) const;
};
inline void PrintTo(const UnreadableValue& value, std::ostream* out) {
    *out << value.table << "." << value.column << " = " << value.literal;
}

class DriveTest : public testing::Test {
protected:
    DriveTest();
    ~DriveTest() override;

    // One or more statements separated by ;. Keep to SQL that every engine takes.
    void sql(const std::string& statements);
    // The rows of the answer, columns separated by |, without trailing blanks; dates as YYYYMMDD, amounts plain.
    Lines query(const std::string& select);
    void setParameter(const std::string& id, const std::string& value);
    // From now on the test's connections to the server, and qvbc-drive's, run these statements once connected, as
    // an administrator's connection string may: "SET standard_conforming_strings TO off". Nothing on SQLite.
    void connectWith(const std::string& serverSettings);
    // From now on the database refuses this change ("INSERT", "UPDATE" or "DELETE") of any row of the table, or of
    // those for which `when` holds, a condition on NEW or OLD.
    void refuse(const std::string& change, const std::string& table, const std::string& when = "");

    // Runs the script in the scratch folder, which is also the home folder, on 16.03.2026 at 10:20:30, as the user
    // "ANA" of "Compañía Andina S.A.", NIT "890.123.456-7". A line that cannot be done fails the test.
    Seen drive(const std::string& script);
    // The same, leaving the exit status to the test.
    Seen tryDrive(const std::string& script);

    // A file of the scratch folder, from Windows-1252 to UTF-8; `a:\x.txt` is "a/x.txt". "<missing>" if it is.
    [[nodiscard]] std::string file(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& content) const;
    // The copy that a run left beside that file, NAME.RUN.nuevo, by a name of the same kind, of the scratch folder
    // or full; where none lies there, a name of none. The first in the order of their names where there are more.
    [[nodiscard]] std::string copyOf(const std::string& name) const;
    // What a run of the company killed after it made its copy of the file, before its commit, leaves in that folder
    // of the scratch folder: the copy, and its mark, which names the copy only where the run was killed `whole`,
    // just before its commit. The company must have been opened once, to have a code.
    void leaveAsAKilledRun(const std::string& folder, const std::string& name,
                           const std::string& run = "0123456789abcdef0123456789abcdef", bool whole = false);
    [[nodiscard]] Lines runLog() const;

    [[nodiscard]] const std::string& home() const { return home_; }
    // Whether the tests run on PostgreSQL, under scripts/with-server, rather than on SQLite.
    static bool onServer();
    // Those that the engine lets be stored.
    static std::vector<UnreadableValue> unreadableValues();
    // The same, in his accounts.
    static std::vector<UnreadableValue> unreadableAccountValues();
    // The same, in his payroll movements.
    static std::vector<UnreadableValue> unreadableMovementValues();
    // The same, in the rows of his final settlements, but for the number and the date of retirement that tell
    // which lines are theirs.
    static std::vector<UnreadableValue> unreadableSettlementValues();
    // As qvbc-drive takes it after --db.
    [[nodiscard]] const std::string& database() const { return database_; }
    // The same, of another company, without tables: a SQLite file of that name in the scratch folder, or a schema
    // of its own on the server.
    [[nodiscard]] std::string anotherCompany(const std::string& name) const;
    // The same, in a database of its own, as a company's copy is made from: on the server another database.
    [[nodiscard]] std::string anotherDatabase(const std::string& name) const;
    // A copy of such a database, as a clerk makes one to have another company: the file copied, or on the server
    // a database made with that one as its template. No program may have it open meanwhile.
    [[nodiscard]] std::string copyOfTheCompany(const std::string& database, const std::string& name) const;
    // Such a database moved, as a clerk moves one to another disk or restores it into a new file: the file copied
    // and the old one removed, or on the server the database renamed. No program may have it open meanwhile.
    [[nodiscard]] std::string movedCompany(const std::string& database, const std::string& name) const;

private:
    std::string home_;
    std::string database_;
    std::unique_ptr<Database> db_;
};

// A DriveTest with the small company of payroll.sql, which says who earns what.
class PayrollTest : public DriveTest {
protected:
    PayrollTest();

    // Script lines that choose payroll 01 01 and its period 2026 03 01 through their lookups.
    static const std::string choosePeriod;

    // Empties every table and loads the company again.
    void resetCompany();
    // Another company, as anotherCompany() makes it, with the tables and this one's payroll.
    [[nodiscard]] std::string anotherPayrollCompany(const std::string& name) const;
    // The same, in a database of its own, as anotherDatabase() makes it.
    [[nodiscard]] std::string anotherPayrollDatabase(const std::string& name) const;

    // The company of that database, given the tables and the payroll.
    static std::string withPayroll(const std::string& other);

    // These columns of the ledger's rows, by employee, period and amount.
    Lines ledger(const std::string& columns = "EMPLEADO, BANCO_G, VALOR");
};

// Runs qvbc-drive on the database with the script, in the folder `home`, which is also its home folder.
Seen runDrive(const std::string& home, const std::string& database, const std::string& script);

// Another clerk at another program on the same company, who looks at what it shows before he types on.
class OtherProgram {
public:
    OtherProgram(const std::string& home, const std::string& database, const std::string& clerk);
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() { end(); }

    void type(const std::string& lines) const;
    // Types the lines, and waits until the program shows a line that holds `awaited`, for as long as `patience`.
    void typeAndAwait(const std::string& lines, const std::string& awaited,
                      std::chrono::seconds patience = std::chrono::seconds(60));
    // The end of his script: what the program showed, once it has closed its windows.
    Seen end();

private:
    [[nodiscard]] std::string shown() const;

    std::string shown_;
    std::string errors_;
    pid_t program_ = 0;
    int script_ = -1;
    int status_ = 0;
    std::size_t seen_ = 0;
};

// For expected records, field by field.
std::string blanks(std::size_t count);
std::string zeros(std::size_t count);
std::string padded(const std::string& text, std::size_t width);
// Each line followed by CR LF.
std::string crlf(const Lines& lines);

}  // namespace qvbc::test
