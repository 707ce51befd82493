// The funds and the card issuer want surnames, and given names, in two fields.
#pragma once

#include <string>

namespace qvbc::enrolment {

struct TwoNames {
    std::string first;
    std::string second;
};

// Parted at the first blank: "DE LA TORRE" gives "DE" and "LA TORRE".
inline TwoNames splitNames(const std::string& names) {
    const std::size_t blank = names.find(' ');
    if (blank == std::string::npos) return {names, ""};
    return {names.substr(0, blank), names.substr(blank + 1)};
}

}  // namespace qvbc::enrolment
