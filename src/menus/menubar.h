#pragma once

#include <functional>

namespace tk {
class Form;
}

namespace menus {

// What the File and Window menus ask of the main window that owns the menu bar; the main
// window decides how it is done.
struct MainWindowCommands
{
    std::function<void()> tile;    // Window > Tile
    std::function<void()> cascade; // Window > Cascade
    std::function<void()> exit;    // File > Exit
};

// Builds the main window's menu bar, MainMenu1, from the menu tables.
void buildMenuBar(tk::Form *mainWindow, MainWindowCommands commands);

} // namespace menus
