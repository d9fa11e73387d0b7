#include "toolkit/widgets/memo.h"

#include "toolkit/widgets/clipboard.h"
#include "toolkit/widgets/typing.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tk {

namespace {

AppendedLineListener g_appendedLineListener = nullptr;

const char kAnywhereProperty[] = "tkWrapsAnywhere";

// The longest stretch of the text without a blank, the only place Qt may break it at a word.
qsizetype longestRun(QStringView text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > longest) {
            longest = run;
        }
    }
    return longest;
}

bool hasLongRun(QStringView text) { return longestRun(text) > kLongRun; }

void setWrapsAnywhere(QPlainTextEdit *memo, bool anywhere)
{
    if (wrapsAnywhere(memo) == anywhere)
        return;
    memo->setProperty(kAnywhereProperty, anywhere);
    memo->setWordWrapMode(anywhere ? QTextOption::WrapAnywhere
                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Whether any line of the text area holds a long run.
bool holdsLongRun(const QPlainTextEdit *memo)
{
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        if (b.length() > kLongRun && hasLongRun(b.text()))
            return true;
    }
    return false;
}

} // namespace

bool wrapsAnywhere(const QPlainTextEdit *memo)
{
    return memo->property(kAnywhereProperty).toBool();
}

void prepareWrapFor(QPlainTextEdit *memo, QStringView incoming)
{
    // The run the text joins at the caret counts too; a caret inside a long line is rare, and
    // its block is looked at whole only then.
    if (wrapsAnywhere(memo))
        return;
    if (incoming.size() > kLongRun / 4 || memo->textCursor().block().length() > kLongRun) {
        const QTextCursor cursor = memo->textCursor();
        const QString block = cursor.block().text();
        const qsizetype at = cursor.positionInBlock();
        QString joined = block.left(at);
        joined += incoming;
        joined += QStringView(block).mid(at);
        if (hasLongRun(joined))
            setWrapsAnywhere(memo, true);
    }
}

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &Memo::contentsChanged);
}

QString Memo::pastedText(const QMimeData *source, qsizetype at_most)
{
    if (!source || at_most == 0)
        return {};
    // Asked through the list of formats, which is empty when the data's owner is gone.
    const QStringList formats = source->formats();
    if (!formats.contains(QLatin1String("text/plain")))
        return {};
    const QString offered = source->text();
    // A copy of our own, of no more than can be used (a line end of two characters becomes one):
    // nothing of the data is kept.
    const qsizetype take = at_most < 0 ? offered.size() : std::min(offered.size(), 2 * at_most);
    QString text(offered.constData(), take);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (at_most >= 0 && text.size() > at_most) {
        text.truncate(at_most);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

qsizetype Memo::room() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype held = document()->characterCount() - 1;
    const qsizetype kept = held - (cursor.selectionEnd() - cursor.selectionStart());
    return std::max<qsizetype>(0, kMaxTyped - kept);
}

bool Memo::canInsertFromMimeData(const QMimeData *source) const
{
    if (isReadOnly())
        return false;
    // Asked for the context menu's Paste: of the clipboard, whether it offers text is enough.
    if (const auto mode = clipboardModeOf(source)) {
        const ClipboardOffer offer = clipboardOffer(*mode);
        if (offer != ClipboardOffer::AskQt)
            return offer == ClipboardOffer::Text;
    }
    return !pastedText(source, 1).isEmpty();
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    // The clipboard is read only from an owner that answers in time.
    if (const auto mode = clipboardModeOf(source); mode && !clipboardToPaste(*mode))
        return;
    const QString text = pastedText(source, room());
    if (text.isEmpty())
        return;
    prepareWrapFor(this, text);
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        if (isAltBackspace(event)) {
            undo();
            event->accept();
            return;
        }
        // Every unit of what the key types counts, the two halves of a character beyond the
        // first plane and each combining mark included.
        qsizetype adds = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            adds = 1;
        else if (typesText(event, true))
            adds = event->text().size();
        if (adds > room()) {
            // As at the limit of a Windows edit control: the key is taken and nothing changes.
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const qsizetype room = this->room();
    if (isReadOnly() || event->commitString().size() <= room) {
        prepareWrapFor(this, event->commitString());
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QString commit = event->commitString().left(room);
    if (!commit.isEmpty() && commit.back().isHighSurrogate())
        commit.chop(1);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
    prepareWrapFor(this, commit);
    QPlainTextEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
}

void Memo::contentsChanged(int position, int removed, int added)
{
    // What came in by a way not looked at before (a key, undo): its lines are looked at now.
    if (!wrapsAnywhere(this)) {
        if (added <= 0)
            return;
        QTextBlock b = document()->findBlock(position);
        const QTextBlock last = document()->findBlock(position + added);
        for (; b.isValid(); b = b.next()) {
            if (b.length() > kLongRun && hasLongRun(b.text())) {
                setWrapsAnywhere(this, true);
                return;
            }
            if (b == last)
                break;
        }
        return;
    }
    // A long run taken away: back to word wrapping when none is left.
    if (removed > 0 && !holdsLongRun(this))
        setWrapsAnywhere(this, false);
}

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
    prepareWrapFor(memo, text);
    QTextDocument *doc = memo->document();
    doc->setUndoRedoEnabled(false);
    cursor.insertText(text);
    doc->setUndoRedoEnabled(true);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    if (g_appendedLineListener)
        g_appendedLineListener(memo, line);
}

void listenToAppendedLines(AppendedLineListener listener) { g_appendedLineListener = listener; }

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
    prepareWrapFor(memo, text);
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
