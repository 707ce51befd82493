#include "common/ini_file.h"

#include <algorithm>

#include "common/failure.h"
#include "common/text.h"

namespace qvbc {

IniFile::IniFile(std::string_view name, std::string_view content) {
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    std::string current;
    long number = 0;
    for (const std::string& bytes : split(content, '\n')) {
        ++number;
        // A stray byte shows as a '?' that was not there; then the line is not UTF-8. A control character, which
        // becomes a blank, may take two bytes in UTF-8.
        const bool utf8 = std::ranges::count(blankControls(bytes), '?') == std::ranges::count(bytes, '?');
        const std::string line = trim(blankControls(utf8 ? bytes : fromWindows1252(bytes)));
        const std::size_t equals = line.find('=');
        if (line.empty() || line.starts_with(';') || line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            current = trim(line.substr(1, line.size() - 2));
        } else if (equals != std::string::npos && equals > 0) {
            settings_.push_back({current, trim(line.substr(0, equals)), settingValue(line.substr(equals + 1))});
        } else {
            // The line itself is not shown: it may hold a password.
            throw Failure(cat("No se entiende la línea ", number, " de ", name, ": se esperaba clave=valor."));
        }
    }
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
    for (const Setting& setting : settings_) {
        if (sameCode(setting.section, section) && sameCode(setting.key, key)) return setting.value;
    }
    return std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> IniFile::section(std::string_view name) const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const Setting& setting : settings_) {
        if (sameCode(setting.section, name)) found.emplace_back(setting.key, setting.value);
    }
    return found;
}

std::string settingValue(std::string_view text) {
    return trim(blankControls(text));
}

}  // namespace qvbc
