#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tk {

// What a Windows edit field holds and does, without the widget: one line of text, the caret
// and the selection, one level of undo, and the steps of the caret by characters (whole
// graphemes: a letter with all its marks, a surrogate pair) and by words. tk::LineEdit draws it
// and routes events to it. Every step looks only at the text around the place it starts from,
// so that it costs the same at the thousandth character and at the limit.
class TextLine
{
public:
    static constexpr int kLimit = 32767; // a Windows edit field's default limit

    // What a run of edits was, so that a run of keys undoes at once.
    enum class Step { None, Typing, Backspace, Delete };

    // One change of the text: at pos, removed went and inserted came.
    struct Change
    {
        qsizetype pos = 0;
        QString removed;
        QString inserted;
    };

    // Text that arrives with line breaks is kept up to the first of them.
    static QString firstLine(const QString &text);
    static bool isLineBreak(QChar c);

    const QString &text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    qsizetype cursor() const { return m_cursor; }
    qsizetype anchor() const { return m_anchor; }
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    bool hasSelection() const { return m_cursor != m_anchor; }
    QString selectedText() const;

    // Whether any character of the text is written right to left (kept as the text changes).
    bool hasRightToLeft() const { return m_rightToLeft > 0; }
    // The same of any text (what an input method is composing).
    static bool anyRightToLeft(QStringView text);

    // The text as a program sets it: up to its first line break and within the limit, the
    // caret at its end, nothing to undo.
    void setText(const QString &text);

    // Moves the caret; with mark the selection follows it from its anchor. Ends a run of edits.
    void moveTo(qsizetype pos, bool mark);
    void select(qsizetype anchor, qsizetype cursor);

    // Puts inserted in place of the text from `from` to `to`, as the user edits: not when
    // read-only, within the limit, up to the first line break, with one level of undo. The
    // caret goes after what came in. Nothing when nothing would change.
    std::optional<Change> edit(qsizetype from, qsizetype to, QString inserted, Step step);
    // The same over the selection, or at the caret.
    std::optional<Change> typeOver(const QString &inserted, Step step);
    // Ends a run of edits: the next edit is undone on its own.
    void endRun() { m_lastStep = Step::None; }
    Step lastStep() const { return m_lastStep; }

    bool isUndoAvailable() const { return !m_readOnly && m_undo.has_value(); }
    // Takes back the last edit and selects what it brings back; the inverse becomes the undo,
    // so a second undo takes the first back.
    std::optional<Change> undo();

    // The caret's steps.
    qsizetype nextGrapheme(qsizetype pos) const;
    qsizetype previousGrapheme(qsizetype pos) const;
    // Where Backspace erases from: one character, a surrogate pair whole.
    qsizetype previousCharacter(qsizetype pos) const;
    // The start of the next word, as Ctrl+Right goes: past the rest of this one and the
    // blanks after it. Signs that open a word ("¿Qué", "«hola") belong to it; signs after a
    // word are a stop of their own ("tal," stops before the comma).
    qsizetype nextWord(qsizetype pos) const;
    qsizetype previousWord(qsizetype pos) const;
    // The word, run of blanks or run of signs that holds pos, as a double click selects it.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype pos) const;

private:
    // The whole run of non-blank characters around pos and the positions where a word move
    // stops inside it.
    struct Piece
    {
        qsizetype start = 0, end = 0;
        QList<qsizetype> stops;
    };
    Piece pieceAt(qsizetype pos) const;
    void apply(qsizetype from, qsizetype to, const QString &inserted);
    void remember(qsizetype from, qsizetype to, const QString &inserted, Step step);

    QString m_text;
    int m_maxLength = kLimit;
    bool m_readOnly = false;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0; // the other end of the selection; equal to the caret without one
    qsizetype m_rightToLeft = 0;
    std::optional<Change> m_undo;
    Step m_lastStep = Step::None;
};

} // namespace tk
