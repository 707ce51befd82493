// The suite's help: a text for each procedure, and for each window whose "Ayuda" has one of its own, which the
// installation can rewrite.
#pragma once

#include "common/platform/session.h"

namespace qvbc::host {

void showHelp(Session& session, std::string_view topic, std::string_view procedure);
void searchHelp(Session& session);
void editHelp(Session& session);
// Gives each procedure of a menu that has no text yet one that says where it is found.
void generateHelp(Session& session, std::string_view title, const std::vector<HelpTopic>& menu);

}  // namespace qvbc::host
