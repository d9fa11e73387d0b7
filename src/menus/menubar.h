#pragma once

class TForm1;

namespace menus {

// Builds the main window's menu bar, MainMenu1, from the menu tables.
void buildMenuBar(TForm1 *mainWindow);

} // namespace menus
