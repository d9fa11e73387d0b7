#pragma once

#include <QStringList>

// A help text: the fixed lines that explain one element; "-" alone separates paragraphs.
using HelpText = QStringList;

// Shows the info window in front, empties it and writes the help text's lines into it.
void showHelp(const HelpText &text);
