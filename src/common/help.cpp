#include "common/help.h"

#include "common/Unit4.h"
#include "common/startup.h"
#include "toolkit/memo.h"

namespace {
HelpText g_lastShown;
quint64 g_shownCount = 0;
} // namespace

void showHelp(const HelpText &text)
{
    common::ensureWindowsBuilt();
    Form4->showForm();
    tk::setLines(Form4->memo1(), text);
    g_lastShown = text;
    ++g_shownCount;
}

const HelpText &lastShownHelp() { return g_lastShown; }

quint64 helpShownCount() { return g_shownCount; }
