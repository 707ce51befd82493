// What the menu tree offers, and which export each row starts.
#pragma once

#include <span>
#include <string_view>

#include "common/platform/module.h"

namespace qvbc {

struct MenuRow {
    int LEVEL;
    std::string_view TEXTO;
    std::string_view PROCEDIMIENTO;  // a procedure's identifier, or the key of a row that only groups others
};

std::span<const MenuRow> transferRows();
std::span<const MenuRow> helpRows();

struct MenuEntry {
    std::string exportName;
    Call call = {};
};

// What a transfer row starts; a blank name for one that only groups others.
MenuEntry entryOfRow(std::string_view key);

}  // namespace qvbc
