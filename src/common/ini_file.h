// Settings in the usual form: [section] lines, key=value lines, and comments after ; or #.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvbc {

class IniFile {
public:
    IniFile() = default;
    // `content` is UTF-8 or Windows-1252. A line that is none of the three is a Failure that names file and line.
    IniFile(std::string_view name, std::string_view content);

    // Sections and keys compare in any letter case.
    [[nodiscard]] std::string get(std::string_view section, std::string_view key,
                                  std::string_view fallback = {}) const;
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> section(std::string_view name) const;

private:
    struct Setting {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Setting> settings_;
};

// A value as the settings give it: each control character a blank, and no blanks around it. So a clerk is signed in
// by the name that his settings give.
std::string settingValue(std::string_view text);

}  // namespace qvbc
