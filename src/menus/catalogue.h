#pragma once

#include "common/help.h"

#include <QKeySequence>
#include <QString>
#include <vector>

// The menu bar as data: one table per menu, one row per entry. The menu bar is built from these
// tables once and never changes while the program runs.
namespace menus {

// What choosing an entry does. Nearly every entry only explains itself; the others open a window,
// arrange the MDI children or end the program.
enum class Effect {
    None,             // separators and submenu heads
    Help,             // the entry's help text in the info window
    OptionsDialog,    // Form12
    ColoursDialog,    // Form5
    AboutWindow,      // Form6
    GraphicPanel,     // Form8
    ConnectionDialog, // Form13
    InputRequest,     // Form7 as it was last left
    InputPrompt,      // Form7 emptied and given the entry's prompt
    Tile,
    Cascade,
    Exit, // closes the main window, which ends the program
};

enum class Kind { Entry, Separator, Submenu };

struct Entry
{
    Kind kind = Kind::Entry;
    QString name;    // component name, the objectName of the entry's QAction (and QMenu)
    QString caption; // "&" before the mnemonic; key names written in it are text only
    Effect effect = Effect::None;
    HelpText help;            // for Effect::Help
    QString prompt;           // for Effect::InputPrompt
    QKeySequence shortcut;    // acts from every window of the program
    bool checked = false;     // a check mark that is on from the start and never goes off
    std::vector<Entry> items; // a submenu's entries, in menu order
};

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
