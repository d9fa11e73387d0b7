#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace tk {

// Adds text as the new last line of a memo: it always starts a line of its own (a line break
// goes first when the text ends inside a line) and is followed by a line break. The caret moves
// to the end and the view follows it. Costs the same however long the memo already is.
void appendLine(QPlainTextEdit *memo, const QString &line);
void appendLines(QPlainTextEdit *memo, const QStringList &lines);

// Empties the memo and fills it with the lines.
void setLines(QPlainTextEdit *memo, const QStringList &lines);

// The lines a memo is created with: the memo opens showing its first line. The caret waits
// after the last line; only typing there or lines appended later move the view to the end.
void setInitialLines(QPlainTextEdit *memo, const QStringList &lines);

// The memo's lines as the user sees them; the empty line after a final line break is not one.
QStringList lines(const QPlainTextEdit *memo);

} // namespace tk
