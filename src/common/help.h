#pragma once

#include <QStringList>

// A help text: the fixed lines that explain one element; "-" alone separates paragraphs.
using HelpText = QStringList;

// Shows the info window in front, empties it and writes the help text's lines into it.
void showHelp(const HelpText &text);

// Show help for a control explaining itself: asked for with the keyboard, the info window comes
// in front with the text but the focus stays on the control; asked for with the mouse, it is
// show help.
void explainInInfoWindow(const HelpText &text);

// The help text that the last show help put into the info window, and how many times show help
// has run: what the info window should hold now unless the user edited it since.
const HelpText &lastShownHelp();
quint64 helpShownCount();
