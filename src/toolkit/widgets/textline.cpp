/*
 * Holds the text, caret, selection and undo state of a one-line field, without any drawing.
 * Changes by the user go through edit(), which trims the new text to one line and to the room
 * left, has remember() record the change and then apply() carry it out. setText() replaces
 * everything and forgets the undo. A single change is kept for undo, and consecutive keystrokes of
 * one kind are merged into it until the caret is moved. The remaining methods find the grapheme,
 * character and word positions that caret moves and deletions need.
 */
#include "toolkit/widgets/textline.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace tk {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

// Counts the characters that ask for right-to-left layout: Hebrew and Arabic letters and the
// controls that open a right-to-left stretch. A surrogate pair is joined first and counts once,
// since its halves have no direction of their own.
qsizetype rightToLeftIn(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            ++count;
            break;
        default:
            break;
        }
    }
    return count;
}

} // namespace

bool TextLine::anyRightToLeft(QStringView text) { return rightToLeftIn(text) > 0; }

bool TextLine::isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString TextLine::firstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i)))
            return text.left(i);
    }
    return text;
}

void TextLine::setMaxLength(int length)
{
    m_maxLength = std::clamp(length, 0, int(kLimit));
    // Shortening goes through setText(), so it also moves the caret to the end and drops the undo;
    // a text that still fits keeps both.
    if (m_text.size() > m_maxLength)
        setText(m_text.left(m_maxLength));
}

QString TextLine::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

void TextLine::setText(const QString &text)
{
    m_text = firstLine(text).left(m_maxLength);
    // The cut at the maximum may have split a surrogate pair; the lone first half is dropped,
    // leaving the text one unit shorter than the limit.
    if (!m_text.isEmpty() && m_text.size() == m_maxLength && m_text.back().isHighSurrogate())
        m_text.chop(1);
    m_cursor = m_anchor = m_text.size();
    m_rightToLeft = rightToLeftIn(m_text);
    m_undo.reset();
    m_lastStep = Step::None;
}

void TextLine::moveTo(qsizetype pos, bool mark)
{
    m_cursor = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (!mark)
        m_anchor = m_cursor;
    // Ends the run of keystrokes: what is typed after a caret move starts a new undo change, even
    // if the caret came back to the same place.
    m_lastStep = Step::None;
}

void TextLine::select(qsizetype anchor, qsizetype cursor)
{
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
    m_lastStep = Step::None;
}

void TextLine::apply(qsizetype from, qsizetype to, const QString &inserted)
{
    // Must come before the replacement, as it reads the text about to go. Taking the difference
    // keeps the count right without scanning the whole line on each edit. The range must already
    // lie within the text; edit() clamps it.
    m_rightToLeft
        += rightToLeftIn(inserted) - rightToLeftIn(QStringView(m_text).mid(from, to - from));
    m_text.replace(from, to - from, inserted);
    m_cursor = m_anchor = from + inserted.size();
}

// Records an edit for undo, either by extending the last change or by starting a new one. It must
// run before apply(), because it copies the removed text out of m_text.
void TextLine::remember(qsizetype from, qsizetype to, const QString &inserted, Step step)
{
    const bool run = m_undo && m_lastStep != Step::None;
    Change *u = m_undo ? &*m_undo : nullptr;
    if (run && step == Step::Typing && m_lastStep == Step::Typing && from == to
        && from == u->pos + u->inserted.size()) {
        // Typing right behind the text typed before extends it, so one undo takes back the whole
        // run. If the run began over a selection, the text replaced then stays in the change and
        // comes back too.
        u->inserted += inserted;
    } else if (run && step == Step::Backspace
               && (m_lastStep == Step::Typing || m_lastStep == Step::Backspace)
               && to == u->pos + u->inserted.size() && inserted.isEmpty()) {
        // Backspace first eats what the run itself inserted, then older text. With "xy" and a
        // typed "a", the first Backspace empties the insertion; the second puts "y" in front of
        // the removed text and moves pos from 2 to 1. Undo then restores just "y".
        const qsizetype own = std::min(to - from, u->inserted.size());
        u->inserted.chop(own);
        if (from < to - own) {
            u->removed.prepend(m_text.mid(from, to - own - from));
            u->pos = from;
        }
    } else if (run && step == Step::Delete && m_lastStep == Step::Delete && from == u->pos
               && u->inserted.isEmpty() && inserted.isEmpty()) {
        // Delete leaves the caret where it is, so each further character removed belongs behind
        // the earlier ones.
        u->removed += m_text.mid(from, to - from);
    } else {
        m_undo = Change{from, m_text.mid(from, to - from), inserted};
    }
    m_lastStep = step;
}

std::optional<TextLine::Change> TextLine::edit(qsizetype from, qsizetype to, QString inserted,
                                               Step step)
{
    if (m_readOnly)
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    inserted = firstLine(inserted);
    // The replaced text makes room for the new: with a limit of 10, a text of 9 and 2 units
    // selected, 3 may come in. Anything longer is cut, never between the halves of a surrogate
    // pair.
    const qsizetype room = std::max<qsizetype>(0, m_maxLength - (m_text.size() - (to - from)));
    if (inserted.size() > room) {
        qsizetype keep = room;
        if (keep > 0 && inserted.at(keep - 1).isHighSurrogate())
            --keep;
        inserted.truncate(keep);
    }
    if (from == to && inserted.isEmpty())
        return std::nullopt;
    // Describes this edit alone, while m_undo may cover a whole run of them. Empty is returned
    // above when nothing would change.
    Change change{from, m_text.mid(from, to - from), inserted};
    remember(from, to, inserted, step);
    apply(from, to, inserted);
    return change;
}

std::optional<TextLine::Change> TextLine::typeOver(const QString &inserted, Step step)
{
    return edit(selectionStart(), selectionEnd(), inserted, step);
}

std::optional<TextLine::Change> TextLine::undo()
{
    if (!isUndoAvailable())
        return std::nullopt;
    const Change last = *m_undo;
    // Removed and inserted text trade places, so the next undo brings the undone change back. The
    // copy in last is needed because m_undo is overwritten here before apply() uses the old
    // values.
    m_undo = Change{last.pos, last.inserted, last.removed};
    m_lastStep = Step::None;
    apply(last.pos, last.pos + last.inserted.size(), last.removed);
    // Selects the text that came back; if none did, both ends meet at pos.
    m_anchor = last.pos;
    m_cursor = last.pos + last.removed.size();
    return m_undo;
}

// --- characters ---------------------------------------------------------------------------

// The boundary finder sees only a stretch of the text, from pos onwards or up to pos: a
// stretch that ends inside a grapheme would cut it short, so the stretch grows until the
// boundary lies inside it.
qsizetype TextLine::nextGrapheme(qsizetype pos) const
{
    const qsizetype n = m_text.size();
    if (pos >= n)
        return n;
    for (qsizetype span = 16;; span *= 4) {
        const qsizetype end = std::min(n, pos + span);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + pos,
                                   end - pos);
        const qsizetype next = finder.toNextBoundary();
        // A boundary at the very end of the stretch may exist only because the stretch stops
        // there, so it counts only at the end of the text. Otherwise the stretch grows from 16 to
        // 64, 256 and so on.
        if (next > 0 && (pos + next < end || end == n))
            return pos + next;
        if (end == n)
            return n;
    }
}

qsizetype TextLine::previousGrapheme(qsizetype pos) const
{
    if (pos <= 0)
        return 0;
    pos = std::min(pos, m_text.size());
    for (qsizetype span = 16;; span *= 4) {
        const qsizetype start = std::max<qsizetype>(0, pos - span);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + start,
                                   pos - start);
        finder.toEnd();
        const qsizetype previous = finder.toPreviousBoundary();
        // Here the doubtful boundary is the start of the stretch, which may lie inside a grapheme;
        // it is accepted only when it is the start of the text.
        if (previous > 0 || start == 0)
            return start + std::max<qsizetype>(previous, 0);
    }
}

// Goes back one code point, not one grapheme: behind an "e" with a separate combining accent it
// steps over the accent alone. The upper end is not clamped, so pos must not exceed the text's
// length.
qsizetype TextLine::previousCharacter(qsizetype pos) const
{
    if (pos <= 0)
        return 0;
    qsizetype from = pos - 1;
    if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
        --from;
    return from;
}

// --- words ----------------------------------------------------------------------------------

// A piece is a run of characters between blanks. The boundary finder splits it into words and
// signs; a word move stops at the piece's start, where signs follow a word, and where a word
// follows signs that themselves follow a word ("uno,dos"), so that signs opening a piece stay
// with the word they open.
TextLine::Piece TextLine::pieceAt(qsizetype pos) const
{
    Piece piece;
    piece.start = pos;
    while (piece.start > 0 && !isBlank(m_text.at(piece.start - 1)))
        --piece.start;
    piece.end = pos;
    while (piece.end < m_text.size() && !isBlank(m_text.at(piece.end)))
        ++piece.end;
    // The start is a stop in every piece, so the list is never empty, and the later stops follow
    // in ascending order.
    piece.stops.append(piece.start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, m_text.constData() + piece.start,
                               piece.end - piece.start);
    enum class Kind { None, Word, Sign } previous = Kind::None;
    bool wordSeen = false;
    // In "uno,dos" the items start at 0, 3 and 4: the comma follows a word and "dos" follows a
    // sign after a word, so the stops are 0, 3 and 4. In "¿Qué" the word at 1 follows a sign with
    // no word before it, so 0 stays the only stop.
    for (qsizetype at = 0; at >= 0 && at < piece.end - piece.start; at = finder.toNextBoundary()) {
        const Kind kind = finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem ? Kind::Word
                                                                                      : Kind::Sign;
        const bool stop = (kind == Kind::Sign && previous == Kind::Word)
            || (kind == Kind::Word && previous == Kind::Word)
            || (kind == Kind::Word && previous == Kind::Sign && wordSeen);
        if (stop && at > 0)
            piece.stops.append(piece.start + at);
        wordSeen = wordSeen || kind == Kind::Word;
        previous = kind;
    }
    return piece;
}

// In "uno,dos tres" successive moves from 0 stop at 3, 4 and 8. From 4 no later stop is left in
// the piece, so the move goes to its end at 7 and over the blank.
qsizetype TextLine::nextWord(qsizetype pos) const
{
    const qsizetype n = m_text.size();
    pos = std::clamp<qsizetype>(pos, 0, n);
    if (pos < n && !isBlank(m_text.at(pos))) {
        const Piece piece = pieceAt(pos);
        for (const qsizetype stop : piece.stops) {
            if (stop > pos)
                return stop;
        }
        pos = piece.end;
    }
    while (pos < n && isBlank(m_text.at(pos)))
        ++pos;
    return pos;
}

qsizetype TextLine::previousWord(qsizetype pos) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    while (pos > 0 && isBlank(m_text.at(pos - 1)))
        --pos;
    if (pos == 0)
        return 0;
    // The character before pos is not blank here, so it picks the piece to the left even when pos
    // stands at that piece's end. In "uno,dos tres" the moves back from 8 stop at 4, 3 and 0.
    const Piece piece = pieceAt(pos - 1);
    qsizetype result = piece.start;
    for (const qsizetype stop : piece.stops) {
        if (stop < pos)
            result = stop;
    }
    return result;
}

std::pair<qsizetype, qsizetype> TextLine::wordAt(qsizetype pos) const
{
    const qsizetype n = m_text.size();
    if (n == 0)
        return {0, 0};
    // A position behind the last character counts as on it, so a click past the end of the line
    // takes the last word, sign or run of blanks.
    pos = std::clamp<qsizetype>(pos, 0, n - 1);
    qsizetype start = pos, end = pos;
    if (isBlank(m_text.at(pos))) {
        while (start > 0 && isBlank(m_text.at(start - 1)))
            --start;
        while (end < n && isBlank(m_text.at(end)))
            ++end;
        return {start, end};
    }
    // Between the stops of a word move: a double click takes what Ctrl+Right steps over, so
    // "¿Qué" is one word and the comma after "tal," one sign.
    const Piece piece = pieceAt(pos);
    start = piece.start;
    end = piece.end;
    // The last stop at or before pos becomes the start and the first one after it the end. In
    // "tal," position 1 gives 0 to 3, and position 3 gives the comma, 3 to 4.
    for (const qsizetype stop : piece.stops) {
        if (stop <= pos)
            start = stop;
        else if (stop < end)
            end = stop;
    }
    return {start, end};
}

} // namespace tk
