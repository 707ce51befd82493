// The files that a list can be exported to. In each of them a text stays a text, whatever it begins with.
#pragma once

#include <span>

#include "common/platform/printing.h"

namespace qvbc::host {

struct SheetFormat {
    const char* code;
    const char* extension;
    std::string (*bytesOf)(const Sheet& sheet);
};

std::span<const SheetFormat> sheetFormats();

}  // namespace qvbc::host
