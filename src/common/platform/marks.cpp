/*
 * Names the marks that runs leave in folders, and builds and reads their text. A mark's name joins
 * company, run and folder digest with hyphens. Its text is a heading line, then a line for each
 * copy with a tab between identity and file, and mayBeOf() takes a text without its final line
 * break for one cut short.
 */
#include "common/platform/marks.h"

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
    // Without the cast a negative char would be sign-extended and change the upper bits, so
    // accented names would depend on the platform. The product wraps at 64 bits, as the hash
    // expects.
    for (const char c : text) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    std::array<char, 16> hex{};
    const auto end = std::to_chars(hex.begin(), hex.end(), digest, 16).ptr;
    // to_chars writes no leading zeros: a digest of 0xab gets fourteen in front, so the length
    // stays 16.
    return cat(std::string(16 - (end - hex.begin()), '0'), std::string_view(hex.begin(), end));
}

bool isWord(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

Mark Mark::of(std::string company, std::string run, std::string_view listedFolder) {
    return {std::move(company), std::move(run), digestOf(listedFolder)};
}

std::optional<Mark> Mark::named(std::string_view name) {
    const std::vector<std::string> parts = split(name, '-');
    // No part may be empty or hold anything but letters and digits, so a stray file such as
    // "a-b-c.txt" is no mark.
    if (parts.size() != 3 || !std::ranges::all_of(parts, isWord)) return std::nullopt;
    return Mark{parts[0], parts[1], parts[2]};
}

std::string Mark::name() const {
    return cat(company, "-", run, "-", folder);
}

std::string markHeading(std::string_view company) {
    return cat(company, "\n");
}

void addToMark(std::string& text, const MarkedCopy& copy) {
    text.append(copy.identity).append("\t").append(copy.file) += '\n';
}

bool mayBeOf(const std::optional<std::string>& text, std::string_view file) {
    // Cut short, as a crash may leave it, it may have named the file further on.
    if (!text || !text->ends_with('\n')) return true;
    const std::vector<std::string> lines = split(*text, '\n');
    if (lines.size() < 2) return true;
    return std::ranges::any_of(lines.begin() + 1, lines.end(), [&](std::string_view line) {
        const std::size_t tab = line.find('\t');
        // The heading is skipped, and a line without a tab names no file.
        return tab != std::string_view::npos && line.substr(tab + 1) == file;
    });
}

bool isOf(const std::optional<std::string>& text, const MarkedCopy& copy) {
    if (!text) return false;
    const std::vector<std::string> lines = split(*text, '\n');
    const std::string line = cat(copy.identity, "\t", copy.file);
    // Identity and file must both match, unlike in mayBeOf(), and a missing text is no match here.
    return lines.size() > 1 && std::ranges::find(lines.begin() + 1, lines.end(), line) != lines.end();
}

std::string companyIn(const std::optional<std::string>& text) {
    if (!text || text->empty()) return "?";
    return split(*text, '\n').front();
}

void unmark(Files& machine, const std::vector<Emptied>& emptied) noexcept {
    for (const Emptied& each : emptied) {
        // The name is built again from the mark's parts, so its digest must come from the listed
        // name of the folder, even where `folder` is another name for it.
        machine.unmark(each.folder, each.mark.name());
    }
}

}  // namespace qvbc
