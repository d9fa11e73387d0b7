#pragma once

#include "common/menutable.h"

#include <functional>

class QMenu;
class QWidget;

namespace chat {

// The status window's context menu "menu1" in the shape of every menu table: 35 entries that
// explain themselves below the log (Effect::Help) or empty it (Effect::ClearWindow), 7
// submenus and 12 separators, in menu order.
const menus::Entry &statusMenu();

// Builds the menu tree as a child of parent. Every entry calls chosen with its row.
QMenu *buildStatusMenu(QWidget *parent, std::function<void(const menus::Entry &)> chosen);

} // namespace chat
