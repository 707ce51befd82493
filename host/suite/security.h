// Stands in for the suite's users' rights and change log.
#pragma once

#include "common/platform/session.h"
#include "suite/suite_tables.h"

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
// The rights stored for the application at hand: another application's open and close nothing here.
std::vector<SPR> storedRights(Session& session);
// Everything while no right of the application is stored. After that, what he and his group were granted; nothing
// when he may not open the procedure.
std::optional<Rights> rightsOn(Session& session, std::string_view procedure);
// What these grants give together on the procedure; nothing when none of them opens it.
std::optional<Rights> rightsIn(const std::vector<SPR>& grants, std::string_view procedure);

// The window in which the rights on pwf.PROCESO are defined.
void defineRights(Session& session, const std::vector<std::string>& controls,
                  const std::vector<SecuredField>& fields);

}  // namespace qvbc::host
