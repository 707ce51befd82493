// Which company a database is, whatever the spelling of the connection that reaches it: the same database reached
// through another driver, with other options, or through a link to its folder, is the same company, and two
// companies whose programs share a home folder or a folder of payment files are never taken for one.
#pragma once

#include <string>

#include "common/platform/session.h"

namespace qvbc {

// The company's code, as its database keeps it: letters and digits. Asked outside any transaction, since giving the
// code, where the database has none yet, commits it. Where the database lets the clerk's user neither read nor
// give one, a code made from the connection's setting, so that the program still pays.
std::string companyCode(Session& session);

// Gives the company a code, unless it has one: at the start of every program, once the module's tables are there.
void giveTheCompanyACode(Database& db);

// The code that a program gave the company where the database let it give none: a program of another version, or
// of a user with fewer rights, may have left marks under it.
std::string codeOfTheSetting(Session& session);

}  // namespace qvbc
