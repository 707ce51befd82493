// Which company a database is. Its code, kept in the database itself (`QVBCCIA`), names what a program keeps of it
// outside the database: a run's mark in a folder of payment files, a run whose commit it could not confirm.
//
// What it promises, and how it is kept:
// - The same database is the same company under any spelling of the connection that reaches it (another driver,
//   other options, a link to its folder), since the code is read from the database itself.
// - A copy of a company's database is a company of its own from its first opening, and never takes the original's
//   code for its own: the code is bound to where the database lives, as the engine knows it (a SQLite file by its
//   number on its disk, the same under any name or link and across a rename within that disk; on the server, its
//   database and schema). A program that finds the row naming another place, or a code of another form than
//   letters and digits, or no row, gives the company a new code and its place, in one statement that only one
//   program at once can win, so that two programs that open a fresh copy together end with one code.
// - A code is given at the first opening of a copy, of a database moved to another disk or restored into a new
//   file, and of one whose row was changed or removed by hand: what programs left outside the database under the
//   earlier code is then no longer known by the code (marks.h, unconfirmed_commits.h say what becomes of it).
#pragma once

#include <string>

#include "common/platform/session.h"

namespace qvbc {

// The company's code: letters and digits, 1 to 40 of them. Asked outside any transaction, since giving a code
// commits it. A Failure, in the clerk's words, when the database neither gives a code nor takes one: the refusal,
// or the give-up after waiting for another program; nothing has been changed then.
std::string companyCode(Session& session);

// Gives the company its code where the database has none of its own, and answers it: at the start of every program,
// once the module's tables are there. Any refusal is thrown as it came.
std::string giveTheCompanyACode(Database& db);

}  // namespace qvbc
