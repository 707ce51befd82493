// The demonstration company, on which every bank can be tried.
#pragma once

#include <filesystem>

namespace qvbc::host::shell {

// Gives a home folder without settings the company's database and the settings that open it.
// It never replaces a file.
void createDemoOnFirstUse(const std::filesystem::path& home);

}  // namespace qvbc::host::shell
