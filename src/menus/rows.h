#pragma once

#include "menus/catalogue.h"

#include <initializer_list>

// Short ways to write the rows of the menu tables. Texts are UTF-8.
namespace menus::rows {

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

} // namespace menus::rows
