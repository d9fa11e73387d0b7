#include "common/help.h"

#include "common/Unit4.h"
#include "common/startup.h"
#include "toolkit/kernel/events.h"
#include "toolkit/kernel/windowkeys.h"
#include "toolkit/widgets/memo.h"

#include <QApplication>

namespace {
HelpText g_lastShown;
quint64 g_shownCount = 0;
} // namespace

namespace {

void show(const HelpText &text, bool takeFocus)
{
    common::ensureWindowsBuilt();
    QWidget *focus = QApplication::focusWidget();
    // Asked for with the keyboard, the text never covers the control that has the focus;
    // asked for with the mouse, the window stands where the mouse user knows it.
    if (takeFocus)
        tk::backWhereTheMouseKnowsIt(Form4);
    Form4->bringUp(takeFocus);
    if (!takeFocus)
        tk::keepFocusInSight(Form4, focus);
    tk::setLines(Form4->memo1(), text);
    g_lastShown = text;
    ++g_shownCount;
}

} // namespace

void showHelp(const HelpText &text) { show(text, true); }

void explainInInfoWindow(const HelpText &text) { show(text, !tk::lastInputWasKeyboard()); }

const HelpText &lastShownHelp() { return g_lastShown; }

quint64 helpShownCount() { return g_shownCount; }
