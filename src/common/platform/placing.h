// The files of a run whose ledger is committed, until they are in their places. The transaction that commits the
// ledger lists them in the company's database, so that whatever stops the program before they are all in place (a
// kill, a crash, a folder that refuses its renames) leaves neither a ledger that pays what no file holds nor a
// reason to run the transfer again, which would add its lines to an appended file a second time: the next start of
// the program puts them in place.
#pragma once

#include "common/platform/database.h"
#include "common/platform/files.h"

namespace qvbc {

class Placing {
public:
    // Lists the staged files, which have passed checkIntact(), in the transaction that is to commit the run.
    Placing(Database& db, const std::vector<std::unique_ptr<StagedFile>>& staged);

    // Once the run is committed: puts every file in place, makes that last, and takes the list away. When a file
    // could not be put in place the list stays, and the Failure says how many wait, the first of them and why, and
    // that the next start puts them in place.
    void finish(Files& machine);

private:
    Database& db_;
    std::string run_;
    const std::vector<std::unique_ptr<StagedFile>>& staged_;
};

// At the start of the program, before its first window: puts in place what committed runs left listed. Answers
// what the clerk is told, nothing when nothing waited.
std::optional<std::string> finishWaitingFiles(Database& db, Files& machine);

}  // namespace qvbc
