#pragma once

#include "common/menutable.h"

#include <vector>

// The menu bar as data: one table per menu, one row per entry. The menu bar is built from these
// tables once and never changes while the program runs.
namespace menus {

// The client's menus and the script's menu, each a submenu row with its entries.
const Entry &fileMenu();
const Entry &viewMenu();
const Entry &favoritesMenu();
const Entry &toolsMenu();
const Entry &scriptMenu();
const Entry &windowMenu();
const Entry &helpMenu();

// The menus of the menu bar, left to right.
std::vector<const Entry *> menuBarMenus();

// Runs what choosing the entry does.
void perform(const Entry &entry);

} // namespace menus
