#include "common/help.h"

#include "common/Unit4.h"
#include "common/startup.h"
#include "toolkit/kernel/events.h"
#include "toolkit/widgets/memo.h"

namespace {
HelpText g_lastShown;
quint64 g_shownCount = 0;
} // namespace

namespace {

void show(const HelpText &text, bool takeFocus)
{
    common::ensureWindowsBuilt();
    Form4->bringUp(takeFocus);
    tk::setLines(Form4->memo1(), text);
    g_lastShown = text;
    ++g_shownCount;
}

} // namespace

void showHelp(const HelpText &text) { show(text, true); }

void explainInInfoWindow(const HelpText &text) { show(text, !tk::lastInputWasKeyboard()); }

const HelpText &lastShownHelp() { return g_lastShown; }

quint64 helpShownCount() { return g_shownCount; }
