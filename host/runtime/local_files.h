#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/platform/files.h"

namespace qvbc::host {

// The files of this machine. Where it has no drives, a:\Ach.txt is Ach.txt in the folder `a` of `home`.
// A staged file lies beside its place, under its name followed by its run's number and ".nuevo". `database` is the
// path of the company's SQLite file, if it is one: no output may replace it or its journals.
std::shared_ptr<Files> localFiles(const std::string& home, const std::string& database = {});

// The full name of a file that a clerk names as on the suite's own system, with \ or / and perhaps a drive letter:
// where the machine has no drives, a:\Ach.txt is Ach.txt in the folder `a` of `home`, and ".." stops at that folder
// as it stops at the root of a drive. A name without a drive letter is one of `folder`, or of the working folder
// where none is given, looked up only then: a run names thousands of files.
std::filesystem::path fullNameOf(std::string_view name, const std::filesystem::path& home,
                                 const std::optional<std::filesystem::path>& folder = {});

// The folder of the name's drive, on a machine that has none.
std::optional<std::filesystem::path> driveFolderOf(std::string_view name, const std::filesystem::path& home);

}  // namespace qvbc::host
