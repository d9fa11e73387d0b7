#pragma once

#include <QString>
#include <functional>
#include <span>

class QMenu;
class QWidget;

namespace chat {

// One item of the status window's context menu. The tree is written flat: a submenu head is
// followed by its own items, each one level deeper.
struct StatusMenuItem
{
    enum Kind { Command, Submenu, Separator };

    int level;
    Kind kind;
    const char *caption;     // UTF-8; none for a separator
    const char *name;        // the component name, used as the object name
    const char *explanation; // UTF-8 line that follows "-"; none for the entry that clears
};

// The 54 items in menu order.
std::span<const StatusMenuItem> statusMenuItems();

// Builds the menu tree as a child of parent. Every command entry calls chosen with its row.
QMenu *buildStatusMenu(QWidget *parent, std::function<void(const StatusMenuItem &)> chosen);

} // namespace chat
