// The windows of the report services.
#pragma once

#include "common/platform/printing.h"
#include "common/platform/session.h"

namespace qvbc::host {

// `printers` are the installed ones, the default first.
std::optional<Destination> askDestination(Session& session, const std::vector<std::string>& printers);
bool showPreview(Session& session, std::shared_ptr<const Pages> pages, const PreviewCommands& commands);
std::optional<std::string> exportSheet(Session& session, const Sheet& sheet, const std::string& target);

}  // namespace qvbc::host
