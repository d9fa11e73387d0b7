#include "menus/menubar.h"

#include "common/startup.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "menus/catalogue.h"
#include "toolkit/kernel/form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>

namespace menus {

namespace {

// The commands of the main window whose menu bar was built last: there is one menu bar.
MainWindowCommands g_mainWindow;

void run(const std::function<void()> &command)
{
    if (command)
        command();
}

QAction *addEntry(QMenu *menu, const Entry &entry)
{
    auto *action = new QAction(entry.caption, menu);
    action->setObjectName(entry.name);
    // Captions such as "Options..." or "About mIRC..." stay where they are on every desktop.
    action->setMenuRole(QAction::NoRole);
    if (!entry.shortcut.isEmpty()) {
        action->setShortcut(entry.shortcut);
        // As in the Windows program, short-cuts act from every window, dialogs included.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    if (entry.checked) {
        action->setCheckable(true);
        action->setChecked(true);
        // Choosing the entry toggles a checkable action; the mark must stay on regardless.
        QObject::connect(action, &QAction::toggled, action, [action](bool on) {
            if (!on)
                action->setChecked(true);
        });
    }
    QObject::connect(action, &QAction::triggered, action, [&entry] { perform(entry); });
    menu->addAction(action);
    return action;
}

void addEntries(QMenu *menu, const std::vector<Entry> &entries)
{
    for (const Entry &entry : entries) {
        switch (entry.kind) {
        case Kind::Separator:
            menu->addSeparator()->setObjectName(entry.name);
            break;
        case Kind::Submenu: {
            QMenu *sub = menu->addMenu(entry.caption);
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            addEntries(sub, entry.items);
            break;
        }
        case Kind::Entry:
            addEntry(menu, entry);
            break;
        }
    }
}

} // namespace

void perform(const Entry &entry)
{
    common::ensureWindowsBuilt();
    switch (entry.effect) {
    case Effect::None:
    case Effect::ClearWindow: // a context menu's own: no entry of the menu bar has it
        break;
    case Effect::Help:
        showHelp(entry.help);
        break;
    case Effect::OptionsDialog:
        Form12->showForm();
        break;
    case Effect::ColoursDialog:
        Form5->showForm();
        break;
    case Effect::AboutWindow:
        Form6->showForm();
        break;
    case Effect::GraphicPanel:
        Form8->showForm();
        break;
    case Effect::ConnectionDialog:
        Form13->showForm();
        break;
    case Effect::InputRequest:
        Form7->showForm();
        break;
    case Effect::InputPrompt:
        Form7->showWithPrompt(entry.prompt);
        break;
    case Effect::Tile:
        run(g_mainWindow.tile);
        break;
    case Effect::Cascade:
        run(g_mainWindow.cascade);
        break;
    case Effect::Exit:
        run(g_mainWindow.exit);
        break;
    }
}

void buildMenuBar(tk::Form *mainWindow, MainWindowCommands commands)
{
    g_mainWindow = std::move(commands);
    auto *bar = new QMenuBar(mainWindow);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QObject::connect(bar, &QObject::destroyed, [] { g_mainWindow = {}; });
    // The menus belong inside the window, as in the depicted client, not in a desktop's global
    // menu bar.
    bar->setNativeMenuBar(false);
    for (const Entry *top : menuBarMenus()) {
        QMenu *menu = bar->addMenu(top->caption);
        menu->setObjectName(top->name);
        menu->menuAction()->setObjectName(top->name);
        addEntries(menu, top->items);
    }
    mainWindow->setMenuBar(bar);
}

} // namespace menus
