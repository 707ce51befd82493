// Which company a database is. Its code, kept in the database itself (`QVBCCIA`), names what a program keeps of it
// outside the database: a run's mark in a folder of payment files, a run whose commit it could not confirm.
//
// How it keeps its part of the promises of all_or_nothing.h:
// - The same database is the same company under any spelling of the connection that reaches it (another driver,
//   other options, a link to its folder), since the code is read from the database itself.
// - The code is bound to where the database lives, as the engine knows it, told apart on every machine, disk and
//   server (a SQLite file by the machine, its disk and its number on that disk, the same under any name or link and
//   across a rename within that disk; on the server, its database and schema, by the server's own identity). A
//   program that finds the row naming another place, or a code of another form than letters and digits, or no
//   row, gives the company a new code and its place, in one statement that only one program at once can win, so
//   that two programs that open a fresh copy together end with one code.
// - A company found somewhere new takes as its own only what it can prove its own. Where the place that its code
//   was bound to still holds the company under that code (that file, or that server's database and schema, looked
//   into by a line of its own), it is a copy: what the original left outside the database is the original's, and
//   the copy's list of the files that waited there when it was copied goes from it, with a word to its clerk, so
//   that it never puts the original's files in place. Where that place holds it no longer (the database moved,
//   restored anew, its disk mounted anew) it is the same company: the code that it had stays its own beside the
//   new one, so that a change of code costs nothing. Where that cannot be told (another machine's or server's
//   place, a database that cannot be looked into), nothing is changed, neither its code nor its list, and every
//   start says so: the same SQLite file reached from another machine loses nothing, and a copy that puts in place
//   a file of the original's does no harm, since each copy goes only over the file that it was built on, and the
//   original's start finds it in place (waiting_list.h).
// - The row keeps the name that the database is found by now, where it is found at its place under another name,
//   as after a rename within its disk: a copy looks for the original there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/platform/session.h"

namespace qvbc {

// What the database keeps of which company it is.
struct Company {
    std::string code;                 // letters and digits, 1 to 40 of them
    std::vector<std::string> former;  // the codes that it had before, where it was moved or restored
    std::string word;                 // what the next start tells the clerk of its being found elsewhere
    // Found where the place of its code cannot be looked into, as another machine's: it may be that database or a
    // copy of it, and nothing of it was changed. Its word is told at every start then, and kept nowhere.
    bool uncertain = false;
};

// Whether the company is found where it cannot tell whether it is a copy (Company::uncertain): then it never takes
// a remembered run for one that was not made because its own database holds no receipt of it.
bool isUncertain(Session& session);

// The company's code. Asked outside any transaction, since giving a code commits it. A Failure, in the clerk's
// words, when the database neither gives a code nor takes one: the refusal, or the give-up after waiting for
// another program; nothing has been changed then.
std::string companyCode(Session& session);
// Its code, and those that it had before: what programs left under any of them is its own.
std::vector<std::string> codesOfTheCompany(Session& session);
// Once, by whichever program's start comes first: what the clerk is told of the company's being found elsewhere.
std::optional<std::string> takeTheWordOfItsPlace(Session& session);

// Gives the company its code where the database has none of its own, and answers what it keeps: at the start of
// every program, once the module's tables are there. Any refusal is thrown as it came.
Company giveTheCompanyACode(Database& db);

}  // namespace qvbc
