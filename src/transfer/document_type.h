// The type of an identity document, as the banks number them.
#pragma once

#include <map>

#include "frame/run_log.h"

namespace qvbc {

// The classes of document, read at the first employee's, in one statement for a run of thousands.
class DocumentTypes {
public:
    explicit DocumentTypes(Database& db) : db_(db) {}

    // The second alternative code of the employee's class of document. Without one it is "1", a cédula, and the run
    // log says so.
    std::string of(const EMP& emp, RunLog& log);

private:
    Database& db_;
    std::optional<std::map<std::string, std::string, std::less<>>> classes_;  // their second codes
};

}  // namespace qvbc
