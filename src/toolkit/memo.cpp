#include "toolkit/memo.h"

#include "toolkit/access.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tk {

void appendLine(QPlainTextEdit *memo, const QString &line)
{
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    const bool endsInsideLine = cursor.block().length() > 1;
    QString text;
    text.reserve(line.size() + 2);
    if (endsInsideLine)
        text += QLatin1Char('\n');
    text += line;
    text += QLatin1Char('\n');
    // Lines the program writes are not the user's edits: Ctrl+Z must not take them back.
    QTextDocument *doc = memo->document();
    doc->setUndoRedoEnabled(false);
    cursor.insertText(text);
    doc->setUndoRedoEnabled(true);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    lineAppended(memo, line);
}

void appendLines(QPlainTextEdit *memo, const QStringList &lines)
{
    for (const QString &line : lines)
        appendLine(memo, line);
}

void setLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->clear();
    appendLines(memo, lines);
}

void setInitialLines(QPlainTextEdit *memo, const QStringList &lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty())
        text += QLatin1Char('\n');
    // Also forgets the undo history, and leaves the view at the first line.
    memo->setPlainText(text);
    // What the user types goes after these lines; the view stays at the top until then.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    memo->setTextCursor(end);
    memo->verticalScrollBar()->setValue(0);
}

QStringList lines(const QPlainTextEdit *memo)
{
    QStringList result = memo->toPlainText().split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

} // namespace tk
