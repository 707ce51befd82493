#pragma once

#include "common/platform/files.h"

namespace qvbc::host {

// The files of this machine. Where it has no drives, a:\Ach.txt is Ach.txt in the folder `a` of `home`.
// A staged file lies beside its place, under its name followed by its run's number and ".nuevo". `database` is the path of the
// company's SQLite file, if it is one: no output may replace it or its journals.
std::shared_ptr<Files> localFiles(const std::string& home, const std::string& database = {});

}  // namespace qvbc::host
