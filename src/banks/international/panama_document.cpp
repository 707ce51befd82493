/*
 * Rewrites an identity document of three parts between hyphens into fixed widths, or hands it back
 * unchanged. The two hyphens are found first, then each part is converted by itself, and an empty
 * result marks a part that does not fit. The parts are joined only when none of them is empty, so
 * a half-converted document never comes out.
 */
#include "banks/international/panama_document.h"

#include <algorithm>

namespace qvbc::international {
namespace {

// Each part is empty when it does not fit the form. Its own leading zeros do not count: a document stored as
// "08-0123-000456" is the same as "8-123-456". A tab is a blank, here too.
std::string numberIn(std::string_view part, std::size_t width) {
    const std::string bare = trim(blankControls(part));
    if (!isDigits(bare)) return "";
    // The minimum keeps the last digit when there are only zeros: "000" becomes "0" and is then
    // filled again to the width.
    const std::string number = bare.substr(std::min(bare.find_first_not_of('0'), bare.size() - 1));
    // A number that is too long is refused, not cut: "1234" for a width of 3 gives an empty text.
    return number.size() <= width ? padLeft(number, width, '0') : "";
}

std::string provinceIn(std::string_view part) {
    const std::string bare = clip(blankControls(part));
    if (bare == "PE") return "PE";
    if (bare == "E") return "0E";
    // An empty part passes this test as well, so "-123-456" gets province "00", as does any other
    // word of plain letters.
    const bool onlyLetters = std::ranges::all_of(upper(bare), [](char c) { return c >= 'A' && c <= 'Z'; });
    return onlyLetters ? "00" : numberIn(bare, 2);
}

// Counted from 1; 0 when there is none.
std::size_t hyphenIn(std::string_view text) {
    // For "8-123-456" this gives 2, so left() takes 1 character and slice() goes on from 3.
    const std::size_t at = text.find('-');
    return at == std::string_view::npos ? 0 : length(text.substr(0, at)) + 1;
}

}  // namespace

std::string normalizeIdentityDocument(const std::string& document, RunLog* trace) {
    const auto tell = [trace](const auto&... pieces) {
        if (trace != nullptr) trace->add(" CEDULA ", pieces...);
    };

    const std::size_t first = hyphenIn(document);
    tell(document, " I# ", first);
    if (first == 0) return document;
    const std::string province = provinceIn(left(document, first - 1));
    // Six characters here, four for the book with its hyphen and five for the entry make the 15.
    // "PE-1-2" gives "PE--  001-00002".
    const std::string ARG1 = padRight(province + "--", 6);
    tell(document, " I# ", first, " LOC:ARG1 ", ARG1);

    const std::string afterProvince = slice(document, first + 1);
    const std::size_t second = hyphenIn(afterProvince);
    tell(afterProvince, " Y# ", second);
    if (second == 0) return document;
    const std::string book = numberIn(left(afterProvince, second - 1), 3);
    const std::string ARG2 = book + "-";
    const std::string afterBook = slice(afterProvince, second + 1);
    tell(afterBook, " Y# ", second, " LOC:ARG1 ", ARG1, " LOC:ARG2 ", padRight(ARG2, 4));

    // Takes all that follows the second hyphen, so a third hyphen is no digit and sends the
    // document back as it came.
    const std::string ARG3 = numberIn(afterBook, 5);
    if (province.empty() || book.empty() || ARG3.empty()) return document;
    tell(afterBook, " LOC:ARG1 ", clip(ARG1), " LOC:ARG2 ", ARG2, " LOC:ARG3 ", ARG3, " CEDULA ", ARG1, ARG2, ARG3);
    return ARG1 + ARG2 + ARG3;
}

}  // namespace qvbc::international
