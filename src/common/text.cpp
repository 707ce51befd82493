/*
 * Reads UTF-8 one character at a time, and builds on that the counting, cutting, padding, capitals
 * and conversion of text. characterAt() is the decoder: the loops over characters step forward by
 * the byte count it returns, which is at least 1, so they end. Searches for blanks, digits and
 * other ASCII go by bytes, since no byte of a longer character is below 0x80. Nothing here keeps
 * state between calls.
 */
#include "common/text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace qvbc {
namespace {

constexpr char32_t invalid = 0xFFFD;

// What Windows-1252 has at 0x80 to 0x9F; everywhere else it agrees with Unicode.
constexpr std::array<char32_t, 32> windowsExtras = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Character {
    char32_t code;
    std::size_t bytes;
};

// `at` must be less than text.size(). The lead byte gives the length, and each following byte adds
// six bits: C3 91 gives 3, then 3 << 6 | 0x11 = 0xD1, which is Ñ. Whatever fails a test takes up
// one byte alone, so that reading resumes at the very next byte and a good character there is not
// lost.
Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    // 80 to BF can only continue a character, C0 and C1 could only begin an overlong one, and F5
    // onwards lies past 10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return {invalid, 1};
    const std::size_t bytes = 2 + (lead >= 0xE0 ? 1 : 0) + (lead >= 0xF0 ? 1 : 0);
    if (at + bytes > text.size()) return {invalid, 1};
    char32_t code = lead & (0x7FU >> bytes);
    for (std::size_t i = 1; i < bytes; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0U) != 0x80) return {invalid, 1};
        code = code << 6U | (next & 0x3FU);
    }
    // E0 80 AF would give 2F, which has a form of one byte. Two bytes need no test, as C0 and C1
    // are refused above.
    const bool overlong = (bytes == 3 && code < 0x800) || (bytes == 4 && code < 0x10000);
    // Half of a UTF-16 pair is no character of its own, and Unicode ends at 10FFFF.
    const bool unassignable = (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
    return overlong || unassignable ? Character{invalid, 1} : Character{code, bytes};
}

// Calls `visit` with each character's code and its bytes.
template <typename Visit>
void eachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const Character character = characterAt(text, at);
        visit(character.code, text.substr(at, character.bytes));
        at += character.bytes;
    }
}

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    unsigned following = 1 + (code >= 0x800 ? 1 : 0) + (code >= 0x10000 ? 1 : 0);
    // The shift leaves the lead's mark in the low byte: C0, E0 or F0 for one, two or three
    // following bytes. ñ, F1, becomes C0 | 3 = C3 and then 80 | 31 = B1.
    text += static_cast<char>(0xFF80U >> following | code >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80U | (code >> 6 * following & 0x3FU));
}

std::size_t offsetAfter(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    // Stops at the end of the text, so substr() can take the result however large the count was.
    for (; characters > 0 && at < text.size(); --characters) at += characterAt(text, at).bytes;
    return at;
}

char32_t capital(char32_t code) {
    // In both ranges the capital lies 0x20 lower: é, E9, gives C9. F7 is the division sign and has
    // none, and the capital of ÿ, FF, is far off at 178.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7)) return code - 0x20;
    if (code == 0x153 || code == 0x161 || code == 0x17E) return code - 1;
    return code == 0xFF ? 0x178 : code;
}

// A byte that is no part of a character, as opposed to a U+FFFD that was there already.
bool isBroken(Character character) {
    return character.code == invalid && character.bytes == 1;
}

std::size_t firstBroken(std::string_view text) {
    std::size_t at = 0;
    // The test comes before the step, so `at` stays on the broken byte; a text without one gives
    // text.size().
    for (Character character{}; at < text.size() && !isBroken(character = characterAt(text, at));) {
        at += character.bytes;
    }
    return at;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view clipped(std::string_view text) {
    // For blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty view.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterAt(text, at).bytes) ++count;
    return count;
}

std::string left(std::string_view text, std::size_t count) {
    // A text never has more characters than bytes, so one of at most `count` bytes is whole
    // without counting.
    return std::string(text.size() <= count ? text : text.substr(0, offsetAfter(text, count)));
}

std::string right(std::string_view text, std::size_t count) {
    const std::size_t all = length(text);
    // Skips what comes before: of 5 characters, a count of 2 skips 3. The min() keeps a larger
    // count from wrapping below zero.
    return std::string(text.substr(offsetAfter(text, all - std::min(all, count))));
}

std::string slice(std::string_view text, std::size_t first, std::size_t last) {
    if (last < first) return {};
    // `first` starts at 1: characters 3 to 5 skip 2 and take 3.
    return left(text.substr(offsetAfter(text, first - 1)), last - first + 1);
}

std::string padRight(std::string_view text, std::size_t width, char fill) {
    // Without the min() a text longer than `width` would ask for a huge unsigned number of fills.
    return std::string(text).append(width - std::min(width, length(text)), fill);
}

std::string padLeft(std::string_view text, std::size_t width, char fill) {
    return std::string(width - std::min(width, length(text)), fill).append(text);
}

std::string clip(std::string_view text) {
    return std::string(clipped(text));
}

std::string trim(std::string_view text) {
    // For blanks alone the search gives npos, and substr() throws beyond the end, so it is brought
    // back to the size.
    return clip(text.substr(std::min(text.size(), text.find_first_not_of(' '))));
}

std::string upper(std::string_view text) {
    std::string capitals;
    eachCharacter(text, [&](char32_t code, std::string_view bytes) {
        // An unchanged character keeps its own bytes, so a stray byte passes through as it was and
        // does not turn into U+FFFD.
        if (capital(code) == code) {
            capitals += bytes;
        } else {
            appendUtf8(capitals, capital(code));
        }
    });
    return capitals;
}

bool isBlank(std::string_view text) {
    return clipped(text).empty();
}

bool looksBlank(std::string_view text) {
    const auto unseen = [](char32_t code) {
        return code <= 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0x1680 ||
               (code >= 0x2000 && code <= 0x200D) || code == 0x202F || code == 0x205F || code == 0x2060 ||
               code == 0x3000 || code == 0xFEFF;
    };
    bool blank = true;
    // An empty text counts as blank; a stray byte, read as U+FFFD, does not.
    eachCharacter(text, [&](char32_t code, std::string_view) { blank = blank && unseen(code); });
    return blank;
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

bool sameCode(std::string_view a, std::string_view b) {
    // Equal texts are spared the conversion. Leading blanks still count, so " A" and "A" differ.
    return a == b || upper(clipped(a)) == upper(clipped(b));
}

std::string orElse(std::string_view text, std::string_view fallback) {
    return std::string(isBlank(text) ? fallback : text);
}

std::string digitsOf(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return !isDigit(c); });
    return digits;
}

std::string without(std::string_view text, std::string_view asciiCharacters) {
    std::string rest(text);
    // Goes by bytes, so a character beyond ASCII in the list would tear pieces out of others.
    std::erase_if(rest, [&](char c) { return asciiCharacters.find(c) != std::string_view::npos; });
    return rest;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string replaced;
    // An empty `what` would be found at 0 for ever, so the text then comes back as it is. What was
    // put in is not searched again: "aaa" with "a" for "aa" gives "aa".
    for (std::size_t at = text.find(what); !what.empty() && at != std::string_view::npos; at = text.find(what)) {
        replaced.append(text.substr(0, at)).append(with);
        text.remove_prefix(at + what.size());
    }
    return replaced.append(text);
}

std::string blankControls(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    eachCharacter(text, [&](char32_t code, std::string_view bytes) {
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            clean += ' ';
        } else {
            // A stray byte must not join the next field's into one character.
            clean += code == invalid ? "?" : bytes;
        }
    });
    return clean;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // The rest is a part too, even when empty: "a," gives two parts and an empty text gives one.
    parts.emplace_back(text);
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // The first part is known by its address, not its value, so equal or empty parts still get
        // their separators.
        if (&part != parts.data()) joined += separator;
        joined += part;
    }
    return joined;
}

long toNumber(std::string_view text) {
    const std::string bare = trim(text);
    long number = 0;
    // Reads as far as the digits go, and leaves the 0 when it fails: "12A" gives 12, but "A12",
    // "+5" and a number too large for a long give 0.
    std::from_chars(bare.data(), bare.data() + bare.size(), number);
    return number;
}

std::optional<long> wholeNumber(std::string_view text) {
    const std::string bare = trim(text);
    long number = 0;
    const auto [end, error] = std::from_chars(bare.data(), bare.data() + bare.size(), number);
    // A blank text is an error to from_chars(), so it is let through by name with the 0 set above.
    // Otherwise the number must reach the end: "12A" gives nothing, and neither does one that
    // overflows.
    if (bare.empty() || (error == std::errc() && end == bare.data() + bare.size())) return number;
    return std::nullopt;
}

std::string toWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    appendWindows1252(bytes, utf8);
    return bytes;
}

void appendWindows1252(std::string& bytes, std::string_view utf8) {
    while (!utf8.empty()) {
        // A file's lines are mostly ASCII, which is the same in both.
        const auto ascii = std::ranges::find_if(utf8, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        const auto plain = static_cast<std::size_t>(ascii - utf8.begin());
        bytes.append(utf8.substr(0, plain));
        utf8.remove_prefix(plain);
        if (utf8.empty()) return;
        const Character character = characterAt(utf8, 0);
        const char32_t code = character.code;
        if (code >= 0xA0 && code <= 0xFF) {
            bytes += static_cast<char>(code);
        } else {
            // The place in the table gives the byte: € is at 0 and becomes 0x80. The table's zeros
            // cannot match, because code 0 is ASCII and was copied above. What is not found,
            // U+FFFD included, becomes '?'.
            const auto* extra = std::ranges::find(windowsExtras, code);
            bytes += extra == windowsExtras.end() ? '?' : static_cast<char>(0x80 + (extra - windowsExtras.begin()));
        }
        utf8.remove_prefix(character.bytes);
    }
}

std::string fromWindows1252(std::string_view bytes) {
    std::string utf8;
    for (const char byte : bytes) {
        const char32_t code = static_cast<unsigned char>(byte);
        // A byte whose place in the table holds 0, such as 0x81, keeps its own number as the code.
        const bool extra = code >= 0x80 && code < 0xA0 && windowsExtras.at(code - 0x80) != 0;
        appendUtf8(utf8, extra ? windowsExtras.at(code - 0x80) : code);
    }
    return utf8;
}

void appendValidUtf8(std::string& utf8, std::string_view text) {
    std::size_t at = firstBroken(text);
    utf8.append(text.substr(0, at));
    while (at < text.size()) {
        const Character character = characterAt(text, at);
        if (isBroken(character)) {
            appendUtf8(utf8, invalid);
        } else {
            utf8.append(text.substr(at, character.bytes));
        }
        at += character.bytes;
    }
}

void makeValidUtf8(std::string& text) {
    if (firstBroken(text) == text.size()) return;
    std::string valid;
    appendValidUtf8(valid, text);
    // Built apart, because appendValidUtf8() still reads `text` while it writes.
    text = std::move(valid);
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string units;
    eachCharacter(utf8, [&](char32_t code, std::string_view) {
        // Beyond FFFF a character takes two units: 1F600 less 10000 is F600, whose upper bits give
        // D83D and whose lower ten give DE00.
        if (code >= 0x10000) units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10U));
        units += static_cast<char16_t>(code >= 0x10000 ? 0xDC00 + (code & 0x3FFU) : code);
    });
    return units;
}

std::string fromUtf16(std::u16string_view units) {
    std::string utf8;
    assignFromUtf16(utf8, units);
    return utf8;
}

void assignFromUtf16(std::string& utf8, std::u16string_view units) {
    utf8.clear();
    for (std::size_t at = 0; at < units.size(); ++at) {
        char32_t code = units[at];
        const bool pair = (code & 0xFC00U) == 0xD800 && at + 1 < units.size();
        if (pair) code = 0x10000 + ((code & 0x3FFU) << 10U) + (units[++at] & 0x3FFU);
        appendUtf8(utf8, code);
    }
}

}  // namespace qvbc
