// The funds and the card issuer want surnames, and given names, in two fields.
#pragma once

#include <string>

#include "common/text.h"

namespace qvbc::enrolment {

struct TwoNames {
    std::string first;
    std::string second;
};

// Parted at the first blank: "DE LA TORRE" gives "DE" and "LA TORRE". A tab parts them as a blank does.
inline TwoNames splitNames(const std::string& given) {
    const std::string names = blankControls(given);
    const std::size_t blank = names.find(' ');
    if (blank == std::string::npos) return {names, ""};
    return {names.substr(0, blank), names.substr(blank + 1)};
}

}  // namespace qvbc::enrolment
