// Text is UTF-8. Widths, cuts, padding and capitals count characters, so Ñ and á are one each.
// A byte that is not valid UTF-8 counts as one character and reaches a file as '?'.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvbc {

std::size_t length(std::string_view text);

// The first or the last `count` characters; all of a shorter text.
std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);
// Characters `first` to `last`, counted from 1 as the banks' manuals do; what there is of them.
std::string slice(std::string_view text, std::size_t first, std::size_t last = std::string_view::npos);

// Filled up to `width`; a longer text comes back whole.
std::string padRight(std::string_view text, std::size_t width, char fill = ' ');
std::string padLeft(std::string_view text, std::size_t width, char fill = ' ');

std::string clip(std::string_view text);  // without trailing blanks
std::string trim(std::string_view text);  // without outer blanks
std::string upper(std::string_view text);

bool isBlank(std::string_view text);
// Shows nothing: blanks and controls, or the spaces and marks of no width that a text pasted from elsewhere brings,
// which a clerk cannot tell from blanks.
bool looksBlank(std::string_view text);
bool isDigits(std::string_view text);  // false for an empty text
// Equal but for letter case and trailing blanks, which is how the suite compares most codes.
bool sameCode(std::string_view a, std::string_view b);
// `text`, or `fallback` when it is blank.
std::string orElse(std::string_view text, std::string_view fallback);

std::string digitsOf(std::string_view text);
std::string without(std::string_view text, std::string_view asciiCharacters);
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
std::string blankControls(std::string_view text);
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// The whole number that a switch or a parameter holds; 0 when it holds none.
long toNumber(std::string_view text);
// The whole number that a text holds, 0 for a blank one; nothing for any other text.
std::optional<long> wholeNumber(std::string_view text);

std::string toWindows1252(std::string_view utf8);
// The same after what `bytes` holds.
void appendWindows1252(std::string& bytes, std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);
// `text` after what `utf8` holds, each byte of it that is no part of a character as U+FFFD, which is what a
// server makes of it too.
void appendValidUtf8(std::string& utf8, std::string_view text);
// The same in place.
void makeValidUtf8(std::string& text);
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view units);
// The same into `utf8`, whose room is kept for the next value.
void assignFromUtf16(std::string& utf8, std::u16string_view units);

inline std::string_view toText(std::string_view text) {
    return text;
}
std::string toText(std::integral auto number) {
    return std::to_string(number);
}

// Joins texts, whole numbers, switches (as 1 or 0) and amounts.
template <typename... Pieces>
std::string cat(const Pieces&... pieces) {
    std::string joined;
    ((joined += toText(pieces)), ...);
    return joined;
}

// A variable of at most `Width` characters: what is stored in it is cut there and loses its trailing blanks.
// Never for a file name, which is a plain std::string: a cut name is another file.
template <std::size_t Width>
class Text : public std::string {
public:
    Text() = default;
    explicit Text(std::string_view value) { *this = value; }
    Text& operator=(std::string_view value) {
        assign(clip(left(value, Width)));
        return *this;
    }
};

}  // namespace qvbc
