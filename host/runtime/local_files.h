#pragma once

#include "common/platform/files.h"

namespace qvbc::host {

// The files of this machine. Where it has no drives, a:\Ach.txt is Ach.txt in the folder `a` of `home`.
// A staged file lies beside its place, under its name followed by ".nuevo".
std::shared_ptr<Files> localFiles(const std::string& home);

}  // namespace qvbc::host
