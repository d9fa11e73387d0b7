#include "common/help.h"

#include "common/Unit4.h"
#include "common/startup.h"
#include "toolkit/events.h"
#include "toolkit/memo.h"
#include "toolkit/windowkeys.h"

#include <QApplication>

namespace {
HelpText g_lastShown;
quint64 g_shownCount = 0;
// Where the info window stood before an explanation asked for with the keyboard moved it off
// the focused control; an explanation asked for with the mouse puts it back there.
QPoint g_home;
bool g_movedForKeyboard = false;
} // namespace

namespace {

void show(const HelpText &text, bool takeFocus)
{
    common::ensureWindowsBuilt();
    QWidget *focus = QApplication::focusWidget();
    if (takeFocus && g_movedForKeyboard) {
        g_movedForKeyboard = false;
        Form4->move(g_home);
    }
    Form4->bringUp(takeFocus);
    const QPoint shownAt = Form4->pos();
    if (!takeFocus && tk::keepFocusInSight(Form4, focus) && !g_movedForKeyboard) {
        g_home = shownAt;
        g_movedForKeyboard = true;
    }
    tk::setLines(Form4->memo1(), text);
    g_lastShown = text;
    ++g_shownCount;
}

} // namespace

void showHelp(const HelpText &text) { show(text, true); }

void explainInInfoWindow(const HelpText &text) { show(text, !tk::lastInputWasKeyboard()); }

const HelpText &lastShownHelp() { return g_lastShown; }

quint64 helpShownCount() { return g_shownCount; }
