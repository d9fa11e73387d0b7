/*
 * Puts each help text into one shared window, remembering the latest and counting calls.
 */
#include "shell/help.h"

#include "shell/Unit4.h"
#include "shell/program.h"
#include "toolkit/memo.h"
#include "ui_Unit4.h"

namespace {
HelpText g_lastShown;
quint64 g_shownCount = 0;
} // namespace

void showHelp(const HelpText &text)
{
    // Form4 may still be null until this builds the hidden windows.
    shell::Program::ensureComplete();
    Form4->showForm();
    tk::setLines(Form4->ui->Memo1, text);
    g_lastShown = text;
    ++g_shownCount;
}

const HelpText &lastShownHelp() { return g_lastShown; }

quint64 helpShownCount() { return g_shownCount; }
