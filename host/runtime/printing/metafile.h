#pragma once

#include "runtime/printing/composed_pages.h"

namespace qvbc::host {

// The page as a placeable Windows metafile, in which its text stays text.
std::string metafileOf(const TypesetPage& page, Box paper);

}  // namespace qvbc::host
