#pragma once

#include "common/help.h"

#include <QKeySequence>
#include <QString>
#include <initializer_list>
#include <vector>

// The one shape of every menu table of the program: the menu bar's menus and the status
// window's context menu alike are a tree of entries, written with the builders below as
// help(name, caption, lines), opens(name, caption, effect), separator(name), submenu(...).
namespace menus {

// What choosing an entry does. Nearly every entry only explains itself; the others open a window,
// arrange the MDI children, end the program or (the status window's menu) empty its log.
enum class Effect {
    None,             // separators and submenu heads
    Help,             // the entry's help text: in the info window, or below the log
    OptionsDialog,    // Form12
    ColoursDialog,    // Form5
    AboutWindow,      // Form6
    GraphicPanel,     // Form8
    ConnectionDialog, // Form13
    InputRequest,     // Form7 as it was last left
    InputPrompt,      // Form7 emptied and given the entry's prompt
    Tile,
    Cascade,
    Exit,        // closes the main window, which ends the program
    ClearWindow, // empties the text of the window the menu belongs to (a context menu)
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

// Short ways to write the rows of the menu tables. Texts are UTF-8.
namespace rows {

inline QString text(const char *utf8) { return QString::fromUtf8(utf8); }

inline Entry help(const char *name, const char *caption, std::initializer_list<const char *> lines,
                  QKeySequence shortcut = {})
{
    Entry e;
    e.name = text(name);
    e.caption = text(caption);
    e.effect = Effect::Help;
    for (const char *line : lines)
        e.help.append(text(line));
    e.shortcut = shortcut;
    return e;
}

// A help entry whose check mark is always on.
inline Entry checkedHelp(const char *name, const char *caption,
                         std::initializer_list<const char *> lines)
{
    Entry e = help(name, caption, lines);
    e.checked = true;
    return e;
}

inline Entry opens(const char *name, const char *caption, Effect effect, QKeySequence shortcut = {})
{
    Entry e;
    e.name = text(name);
    e.caption = text(caption);
    e.effect = effect;
    e.shortcut = shortcut;
    return e;
}

// Shows the input request dialog with its field emptied and this prompt.
inline Entry asks(const char *name, const char *caption, const char *prompt)
{
    Entry e = opens(name, caption, Effect::InputPrompt);
    e.prompt = text(prompt);
    return e;
}

inline Entry separator(const char *name)
{
    Entry e;
    e.kind = Kind::Separator;
    e.name = text(name);
    e.caption = QStringLiteral("-");
    return e;
}

inline Entry submenu(const char *name, const char *caption, std::vector<Entry> items)
{
    Entry e;
    e.kind = Kind::Submenu;
    e.name = text(name);
    e.caption = text(caption);
    e.items = std::move(items);
    return e;
}

} // namespace rows

} // namespace menus
