// The cities and departments, read at the first that a run asks for, in one statement each, for a run of thousands.
#pragma once

#include <map>

#include "common/platform/database.h"
#include "common/tables.h"

namespace qvbc {

class Places {
public:
    explicit Places(Database& db) : db_(db) {}

    // None for a code that is not on file.
    const CIU* city(const std::string& code);
    // Its name, blank for a code that is not on file.
    const std::string& departmentName(const std::string& code);

private:
    Database& db_;
    std::optional<std::map<std::string, CIU, std::less<>>> cities_;
    std::optional<std::map<std::string, std::string, std::less<>>> departments_;
};

}  // namespace qvbc
