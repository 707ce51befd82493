// The exported windows and reports that the menu tree does not list.
#pragma once

#include <vector>

namespace qvbc::host::shell {

// One without a text is a separating line.
struct MenuItem {
    const char* text = nullptr;
    const char* exportName = nullptr;
};

struct Menu {
    const char* title;
    std::vector<MenuItem> items;
};

std::vector<Menu> menus();

}  // namespace qvbc::host::shell
