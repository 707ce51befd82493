/*
 * Builds and reads the marks that runs leave beside payment files. A mark's name joins company
 * code, run and a digest of the folder with hyphens, and named() takes it apart again. Its text is
 * made in one order: markHeading(), addToMark() for each copy, endMark(). The functions that read
 * a text accept that there may be none, and each decides what that means for its own question.
 */
#include "common/placing/marks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "common/text.h"

namespace qvbc {
namespace {

// FNV-1a: the same digest for the same name in every program and version.
std::string digestOf(std::string_view text) {
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the digest. The product wraps at 64 bits, as the algorithm expects.
    for (const char c : text) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    std::array<char, 16> hex{};
    const auto end = std::to_chars(hex.begin(), hex.end(), digest, 16).ptr;
    // to_chars writes no leading zeros: a digest of 0x1f comes out as "1f" and gets 14 zeros
    // before it, so the length is 16 for any folder.
    return cat(std::string(16 - (end - hex.begin()), '0'), std::string_view(hex.begin(), end));
}

bool isWord(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A mark's text is whole once its last line, an empty one, is there: a crash may cut it at any line's end.
bool isWhole(std::string_view text) {
    return text.ends_with("\n\n") || text == "\n";
}

// The copies that the text names, each by a whole line: the first line is the heading, the last one the end.
std::vector<MarkedCopy> copiesIn(std::string_view text) {
    std::vector<MarkedCopy> copies;
    const std::size_t headingEnds = text.find('\n');
    if (headingEnds == std::string_view::npos) return copies;
    // A last line without its line break is not taken, since it may be cut short. The empty end
    // line has no tab, so it adds no copy.
    for (std::size_t at = headingEnds + 1, end = text.find('\n', at); end != std::string_view::npos;
         at = end + 1, end = text.find('\n', at)) {
        const std::string_view line = text.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            copies.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
        }
    }
    return copies;
}

}  // namespace

Mark Mark::of(std::string company, std::string run, std::string_view listedFolder) {
    return {std::move(company), std::move(run), digestOf(listedFolder)};
}

std::optional<Mark> Mark::named(std::string_view name) {
    const std::vector<std::string> parts = split(name, '-');
    // "a-b" has too few parts and "a-b-c.txt" a part with a dot, so neither passes for a mark.
    if (parts.size() != 3 || !std::ranges::all_of(parts, isWord)) return std::nullopt;
    return Mark{parts[0], parts[1], parts[2]};
}

// The company is not compared. The folder must be spelled just as it was for of(), since the
// digest is of its bytes.
std::optional<Mark> Mark::ofListedRun(const std::vector<std::string>& names, std::string_view run,
                                      std::string_view listedFolder) {
    const std::string folder = digestOf(listedFolder);
    for (const std::string& name : names) {
        std::optional<Mark> mark = named(name);
        if (mark && mark->run == run && mark->folder == folder) return mark;
    }
    return std::nullopt;
}

std::string Mark::name() const {
    return cat(company, "-", run, "-", folder);
}

std::string markHeading(std::string_view company, std::string_view where) {
    std::string heading = cat(company, "\t", where);
    // A line break inside the heading would make copiesIn() read the rest of it as a copy's line.
    std::ranges::replace(heading, '\n', ' ');
    return heading + '\n';
}

void addToMark(std::string& text, const MarkedCopy& copy) {
    text.append(copy.identity).append("\t").append(copy.file) += '\n';
}

void endMark(std::string& text) {
    text += '\n';
}

// The end line is on disk before the commit, so a run whose mark lacks it never got as far as
// committing.
bool mayHaveCommitted(const std::optional<std::string>& text) {
    return text && isWhole(*text);
}

bool sameName(std::string_view one, std::string_view other) {
    return one.size() == other.size() && upper(one) == upper(other);
}

// In doubt the answer is yes, the opposite of isOf(), which needs a complete line with both
// identity and file.
bool mayBeOf(const std::optional<std::string>& text, std::string_view file) {
    // Cut short, as a crash may leave it, it may have named the file further on.
    if (!text || !isWhole(*text)) return true;
    return std::ranges::any_of(copiesIn(*text), [&](const MarkedCopy& copy) { return sameName(copy.file, file); });
}

bool isOf(const std::optional<std::string>& text, const MarkedCopy& copy) {
    if (!text) return false;
    return std::ranges::any_of(copiesIn(*text), [&](const MarkedCopy& each) {
        return each.identity == copy.identity && sameName(each.file, copy.file);
    });
}

std::vector<std::string> filesIn(const std::optional<std::string>& text) {
    std::vector<std::string> files;
    if (!text) return files;
    for (MarkedCopy& copy : copiesIn(*text)) files.push_back(std::move(copy.file));
    return files;
}

std::string companyIn(const std::optional<std::string>& text) {
    const std::string heading = text ? split(*text, '\n').front() : std::string();
    const std::size_t tab = heading.find('\t');
    const std::string name = clip(heading.substr(0, tab));
    const std::string where = tab == std::string::npos ? std::string() : heading.substr(tab + 1);
    if (where.empty()) return name.empty() ? "una compañía que no se puede saber" : name;
    if (name.empty()) return cat("la de la base de datos ", where);
    return cat(name, ", de la base de datos ", where);
}

// Compares from the tab through the line break, whatever the company's name: in "AB\tsrv\n" the
// tab is at 2 and the break at 6, so the five characters "\tsrv\n" must match. A heading cut
// before its break matches nothing.
bool madeIn(const std::optional<std::string>& text, std::string_view where) {
    if (!text) return false;
    const std::string heading = markHeading("", where);
    const std::size_t end = text->find('\n');
    const std::size_t tab = text->find('\t');
    return end != std::string::npos && tab < end &&
           std::string_view(*text).substr(tab, end - tab + 1) == std::string_view(heading);
}

void unmark(Files& machine, const std::vector<Emptied>& emptied) noexcept {
    for (const Emptied& each : emptied) machine.unmark(each.folder, each.mark.name());
}

}  // namespace qvbc
