#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class QMimeData;

namespace tk {

// A multi-line text area the user can type into, as a Windows edit control: it takes at most
// 32 767 UTF-16 units of typing, each half of a character beyond the first plane and each
// combining mark counted (a key or an input method's text that would pass the limit is
// refused, a paste is cut at it, never inside a character); what the program writes with
// appendLine() is not limited. Alt+Backspace undoes, as on Windows.
// Whatever is pasted or dropped comes in as plain text, through pastedText(), whatever the
// clipboard's owner offers or has stopped offering.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 32767;

    explicit Memo(QWidget *parent = nullptr);

    // The plain text a paste or a drop brings, copied out of the data; empty when it brings
    // none (also when the data has no formats any more, as a clipboard whose owner has ended).
    // Windows line ends become line breaks. At most at_most characters, when not negative.
    static QString pastedText(const QMimeData *source, qsizetype at_most = -1);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // How many characters the user may still add in place of the selection.
    qsizetype room() const;
    void contentsChanged(int position, int removed, int added);
};

// Qt lays out a line without a break opportunity again from its start for each line it wraps
// into, which costs the square of its length. A text area that holds such a run longer than
// this wraps anywhere, as the run itself is wrapped; without one it wraps at word boundaries.
constexpr int kLongRun = 1024;

// Makes the text area wrap anywhere before text with a long run goes in (any text area, also
// a read-only one that the program fills).
void prepareWrapFor(QPlainTextEdit *memo, QStringView incoming);
// Whether the text area now wraps anywhere for a long run.
bool wrapsAnywhere(const QPlainTextEdit *memo);

// Adds text as the new last line of a memo: it always starts a line of its own (a line break
// goes first when the text ends inside a line) and is followed by a line break. The caret moves
// to the end and the view follows it. Costs the same however long the memo already is.
void appendLine(QPlainTextEdit *memo, const QString &line);
void appendLines(QPlainTextEdit *memo, const QStringList &lines);

// Who hears of each line appendLine() writes (the screen reader's side, which stands above the
// text areas): one listener, or none.
using AppendedLineListener = void (*)(QPlainTextEdit *memo, const QString &line);
void listenToAppendedLines(AppendedLineListener listener);

// Empties the memo and fills it with the lines.
void setLines(QPlainTextEdit *memo, const QStringList &lines);

// The lines a memo is created with: the memo opens showing its first line. The caret waits
// after the last line; only typing there or lines appended later move the view to the end.
void setInitialLines(QPlainTextEdit *memo, const QStringList &lines);

// The memo's lines as the user sees them; the empty line after a final line break is not one.
QStringList lines(const QPlainTextEdit *memo);

} // namespace tk
