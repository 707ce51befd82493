// Stands in for the suite's users' rights and change log.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

// In place of a procedure's identifier, grants them all.
inline constexpr std::string_view everyProcedure = "*";

// What a user may do in a procedure that he may open.
struct Rights {
    bool add = false;
    bool change = false;
    bool remove = false;
    bool consult = false;
};

std::unique_ptr<Security> makeSecurity(Session& session);

std::string currentUser(Session& session);
// Everything while no right is stored. After that, what he and his group were granted; nothing when he may not
// open the procedure.
std::optional<Rights> rightsOn(Session& session, std::string_view procedure);

// The window in which the rights on pwf.PROCESO are defined.
void defineRights(Session& session, const std::vector<std::string>& controls,
                  const std::vector<SecuredField>& fields);

}  // namespace qvbc::host
