// The desktop's menus: the exported windows and reports that the menu tree does not list.
#pragma once

#include <string>
#include <vector>

namespace qvbc::host {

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

// What the rows of the tree, its button of the users' processes and the menus start, by their exports: what one of
// those processes may start, under the rights of the window that it starts. The help rows come apart, since the
// tree lists them as the clerk's rights go.
std::vector<std::string> startedFromTheTreeOrTheMenus();

}  // namespace qvbc::host
