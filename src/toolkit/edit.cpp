/*
 * Draws and edits a single line of text on QTextLayout, laying out just the stretch around the
 * view so that a very long text stays quick. State and logic sit in Private, and the widget's
 * methods and event handlers are mostly thin calls into it. User edits go through Private::edit(),
 * which applies the limits, records the undo step, calls replace() and emits the signals;
 * setText() is the program's way in and drops the undo step. Scrolling is worked out late:
 * painting and hit tests call layView(), which first brings the view up to date with the caret.
 * The accessible class at the end reads the same state, and Qt uses it once
 * installLineEditAccessibility() has run.
 */
#include "toolkit/edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBasicTimer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace tk {

namespace {

// Qt's field keeps the text this far from the frame's inside (QLineEdit's margins).
constexpr int kHorizontalMargin = 2;
// Counts in the size hints only; lineRect() centres the line without it.
constexpr int kVerticalMargin = 1;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Text that arrives with line breaks is kept up to the first of them.
QString firstLine(const QString &text)
{
    // "one\r\ntwo" gives "one", and a text that starts with a line break gives an empty string.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text.at(i)))
            return text.left(i);
    }
    return text;
}

// Where a character class changes, for word moves and double clicks.
enum class Kind { Space, Word, Other };

// Both halves of a surrogate pair count as Word, so a word move does not stop inside a pair, and
// an emoji next to letters belongs to their word.
Kind kindOf(QChar c)
{
    if (c.isSpace())
        return Kind::Space;
    if (c.isLetterOrNumber() || c.isMark() || c == u'_' || c.isSurrogate())
        return Kind::Word;
    return Kind::Other;
}

// Whether a key types its text: printable characters, joiners and other format characters,
// private use; not what Ctrl makes of a key (AltGr, which is Ctrl+Alt, does type).
bool typesText(const QKeyEvent *e)
{
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    // The first code point decides for the whole text of the key, which may hold several
    // characters when key presses are merged.
    char32_t c = text.at(0).unicode();
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        c = QChar::surrogateToUcs4(text.at(0), text.at(1));
    // This stands before the Ctrl test because some layouts type a joiner with Ctrl+Shift, which
    // that test would turn away.
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    // The keypad flag is dropped so that Ctrl with a keypad key counts as Ctrl alone. Ctrl+Alt
    // equals neither value below and goes on to the printable test.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_PrivateUse;
}

// Whether a key press is one of the keys of a standard action (as QKeyEvent::matches() tells).
// The keys of each action are read from the platform once: asking for them at every key press
// makes and drops lists by the dozen, which fragments the heap as the channel text grows.
bool isKey(const QKeyEvent *e, QKeySequence::StandardKey action)
{
    static QHash<int, QList<int>> keysOf;
    auto it = keysOf.constFind(int(action));
    if (it == keysOf.constEnd()) {
        QList<int> keys;
        // Bindings of more than one key stroke are left out: a single key press cannot match them.
        for (const QKeySequence &sequence : QKeySequence::keyBindings(action)) {
            if (sequence.count() == 1)
                keys.append(sequence[0].toCombined());
        }
        // An action without keys is stored as an empty list, so the platform is not asked for it
        // again.
        it = keysOf.insert(int(action), keys);
    }
    // A keypad arrow carries the keypad flag and would not equal the plain arrow of the binding;
    // the flag and the group switch are masked out before comparing.
    const int pressed = e->keyCombination().toCombined()
        & ~int(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return it->contains(pressed);
}

} // namespace

// Positions come in two kinds. Text positions (cursor, anchor) index the text; display positions
// count the composition at the caret as well. With text "abcd", the caret at 2 and "xy" being
// composed, the display is "abxycd", and its position 5 is text position 3. Both cursor and anchor
// stay between 0 and the text's size.
struct LineEdit::Private
{
    explicit Private(LineEdit *owner)
        : q(owner)
    {}

    LineEdit *q;
    QString text;
    // Counted in UTF-16 units, as QString counts them, so a character outside the basic plane
    // takes two.
    int maxLength = kLimit;
    bool readOnly = false;
    qsizetype cursor = 0;
    qsizetype anchor = 0; // the other end of the selection; equal to cursor without one

    // What an input method is composing, shown at the caret but not yet part of the text.
    QString preedit;
    // Counted from the start of the composition, not of the text; displayCursor() adds the two.
    int preeditCursor = 0;

    // The stretch of text on show: the character at index first begins firstX pixels
    // (zero or less) from the left of the text area.
    qsizetype first = 0;
    // Below zero when the first character shown is partly cut off at the left edge.
    int firstX = 0;

    // One level of undo, as a Windows field keeps: the place, what was taken away and what
    // was put there. Undoing swaps the two, so a second undo takes the first back.
    struct Undo
    {
        qsizetype pos = 0;
        QString removed;
        QString inserted;
    };
    // Its position is valid for the present text only. edit() records a step with each change,
    // undo() swaps it and setText() drops it; another way of changing the text would have to do
    // one of these.
    std::optional<Undo> undo;
    enum class Step { None, Typing, Backspace, Delete };
    Step lastStep = Step::None; // what the last edit was, so that a run of keys undoes at once

    bool focused = false;
    bool blinkOn = true;
    // 0 while no blink timer runs, which is what restartBlink() and focusOutEvent() test before
    // killing it.
    int blinkTimer = 0;

    bool selecting = false;  // the left button is down on the text
    QBasicTimer tripleClick; // runs for a double-click interval after a double click
    QPoint doubleClickAt;
    // Both are -1 when a drag selects by characters; mousePressEvent() resets them, and
    // mouseDoubleClickEvent() sets them.
    qsizetype wordAnchorStart = -1, wordAnchorEnd = -1; // a double-clicked word, while dragging

    // --- geometry -------------------------------------------------------------------------

    QStyleOptionFrame frameOption() const
    {
        QStyleOptionFrame option;
        option.initFrom(q);
        // initFrom() fills in the whole widget; the frame is to keep inside the widget's contents
        // margins.
        option.rect = q->contentsRect();
        option.lineWidth = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, q);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (readOnly)
            option.state |= QStyle::State_ReadOnly;
        option.features = QStyleOptionFrame::None;
        return option;
    }

    // Not QWidget's rectangle of the same name, but what the style leaves free inside the frame it
    // draws.
    QRect contentsRect() const
    {
        const QStyleOptionFrame option = frameOption();
        return q->style()->subElementRect(QStyle::SE_LineEditContents, &option, q);
    }

    // The text's line inside the frame, as Qt's field places it: vertically centred.
    QRect lineRect(int height = -1) const
    {
        const QRect r = contentsRect();
        const QFontMetrics fm = q->fontMetrics();
        // A negative height stands for the font's own. The added 1 puts an odd spare pixel above
        // the line: a line of 15 in a height of 20 gets 3 pixels above and 2 below.
        const int h = height < 0 ? fm.height() : height;
        const int top = r.y() + (r.height() - h + 1) / 2;
        return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, h);
    }

    // --- the text as drawn: with the composition at the caret, control characters as blanks

    qsizetype displaySize() const { return text.size() + preedit.size(); }
    qsizetype displayCursor() const { return cursor + (preedit.isEmpty() ? 0 : preeditCursor); }

    QString display(qsizetype from, qsizetype to) const
    {
        // Both ends are clamped first, so callers may ask past the end and get a shorter string,
        // or an empty one.
        from = std::clamp<qsizetype>(from, 0, displaySize());
        to = std::clamp<qsizetype>(to, from, displaySize());
        QString s;
        if (preedit.isEmpty() || to <= cursor) {
            s = text.mid(from, to - from);
        } else if (from >= cursor + preedit.size()) {
            s = text.mid(from - preedit.size(), to - from);
        } else {
            // The stretch overlaps the composition and is put together from up to three pieces.
            // With "abcd", the caret at 2 and "xy" composed, 1 to 5 gives "b", "xy" and "c".
            s.reserve(to - from);
            if (from < cursor)
                s += QStringView(text).mid(from, cursor - from);
            const qsizetype pFrom = std::max<qsizetype>(from - cursor, 0);
            const qsizetype pTo = std::min<qsizetype>(to - cursor, preedit.size());
            s += QStringView(preedit).mid(pFrom, pTo - pFrom);
            if (to > cursor + preedit.size())
                s += QStringView(text).mid(cursor, to - cursor - preedit.size());
        }
        // One character is exchanged for one blank, so the length stays the same and display
        // positions still fit the string. A tab is kept.
        for (QChar &c : s) {
            if ((c.unicode() < 0x20 && c != u'\t') || isLineBreak(c))
                c = QChar(u' ');
        }
        return s;
    }

    // A display position moved off the middle of a surrogate pair.
    qsizetype onBoundary(qsizetype pos) const
    {
        // Looks at surrogate pairs only: a position between a letter and its combining accent is
        // left alone.
        if (pos > 0 && pos < displaySize()) {
            const QString pair = display(pos - 1, pos + 1);
            if (pair.size() == 2 && pair.at(0).isHighSurrogate() && pair.at(1).isLowSurrogate())
                return pos - 1;
        }
        return pos;
    }

    int advance(qsizetype from, qsizetype to) const
    {
        if (to <= from)
            return 0;
        // Rounded to whole pixels, so the sum over several pieces can differ a little from the
        // width of the whole.
        return qRound(QFontMetricsF(q->font()).horizontalAdvance(display(from, to)));
    }

    // The width of a stretch, measured only until it passes cap: past it, some width > cap.
    int advanceCapped(qsizetype from, qsizetype to, int cap) const
    {
        // A long text is measured in chunks of 128 characters, and the loop stops with the first
        // one that takes the sum past cap. Callers may therefore use a result above cap only as
        // "too wide". A chunk moved off a surrogate pair still holds 127, so the loop moves on.
        constexpr qsizetype kChunk = 128;
        if (to - from <= kChunk)
            return advance(from, to);
        int sum = 0;
        qsizetype at = from;
        while (at < to && sum <= cap) {
            const qsizetype end = std::min(to, onBoundary(at + kChunk));
            sum += advance(at, end);
            at = end;
        }
        return sum;
    }

    // Scrolls so that position pos stands x pixels from the left of the text area: the first
    // character shown is the last one that begins at or left of the area's edge.
    void standAt(qsizetype pos, int x)
    {
        // The text before pos is laid out in stretches that double until one is at least x wide.
        // With characters 8 pixels wide, pos 1000 and x 300, 64 of them (512 pixels) suffice: the
        // edge falls at 212, character 26 of the stretch begins at 208, so first becomes 962 and
        // firstX -4.
        qsizetype span = 64;
        for (;;) {
            const qsizetype from = onBoundary(std::max<qsizetype>(0, pos - span));
            const Laid laid = lay(from, pos);
            const QTextLine line = laid.line();
            const int width = qRound(line.cursorToX(int(pos - from)));
            if (width >= x || from == 0) {
                // Even the whole text before pos is narrower than x, so the text simply starts at
                // the left.
                if (width < x) {
                    first = 0;
                    firstX = 0;
                    return;
                }
                const qreal edge = width - x; // where the area's left edge falls in the stretch
                int at = line.xToCursor(edge, QTextLine::CursorBetweenCharacters);
                // xToCursor() gives the nearest boundary, which may lie right of the edge;
                // stepping back finds the character the edge cuts through and keeps firstX from
                // going above zero.
                while (at > 0 && line.cursorToX(at) > edge)
                    at = laid.layout->previousCursorPosition(at);
                first = from + at;
                firstX = qRound(line.cursorToX(at) - edge);
                return;
            }
            span *= 2;
        }
    }

    // The scrolling rules of Qt's field, on the stretch in view only: the whole text at the
    // left when it fits; otherwise the caret kept inside, and no blank room after the end.
    void updateView()
    {
        const int width = lineRect().width();
        const qsizetype n = displaySize();
        const qsizetype c = displayCursor();
        // The text may have become shorter since the view was last worked out, which can leave
        // first past the end.
        first = std::clamp<qsizetype>(first, 0, n);
        // The extra pixel is room for the caret after the last character: in a width of 100, a
        // text of 99 fits and one of 100 scrolls.
        if (advanceCapped(0, n, width) + 1 <= width) {
            first = 0;
            firstX = 0;
            return;
        }
        // The caret is left of the view, so its position becomes the first one shown.
        if (c < first) {
            first = c;
            firstX = 0;
            return;
        }
        // The cap is the room from the first character to the right edge, so a caret beyond it
        // comes out at or past width however far away it is.
        const int caretX = firstX + advanceCapped(first, c, width - firstX);
        if (caretX >= width) {
            // The caret goes to the last pixel column inside the area, the smallest scroll that
            // shows it.
            standAt(c, width - 1);
        } else if (caretX < 0) {
            // The caret stands before a first character that is partly cut off; that character is
            // now shown whole.
            first = c;
            firstX = 0;
        } else if (firstX + advanceCapped(first, n, width - firstX) + 1 < width) {
            // Deleting has left blank room on the right while text is still hidden on the left;
            // the end is pulled back to the right edge.
            standAt(n, width - 2);
        }
    }

    // How far a stretch from `from` must reach to be at least width wide (or to the end), and
    // from where a stretch up to `to` must start: found in spans that double, so that only
    // about that much text is measured.
    qsizetype reachForward(qsizetype from, int width) const
    {
        // With characters 8 pixels wide and a width of 600, 64 of them (512 pixels) fall short, so
        // 128 are taken. The result may thus reach well past the width, but not past the text.
        const qsizetype n = displaySize();
        qsizetype end = from;
        for (qsizetype span = 64; end < n && advance(from, end) < width; span *= 2)
            end = std::min(n, onBoundary(from + span));
        return end;
    }

    qsizetype reachBackward(qsizetype to, int width) const
    {
        // The mirror of reachForward(): the spans are counted back from `to`, and 0 means that the
        // whole text before it was needed.
        qsizetype from = to;
        for (qsizetype span = 64; from > 0 && advance(from, to) < width; span *= 2)
            from = onBoundary(std::max<qsizetype>(0, to - span));
        return from;
    }

    // The end of what fills the text area from first on, with a few characters to spare.
    qsizetype viewEnd(int width) const
    {
        // firstX is zero or less, so taking it away adds the hidden part of the first character to
        // the width to fill. The minimum of 1 still asks for some text when the field has no room.
        const qsizetype end = reachForward(first, std::max(width - firstX, 1));
        return std::min(displaySize(), onBoundary(end + 8));
    }

    // A layout of the display text from `from` to `to`, on one line.
    struct Laid
    {
        // Held by pointer because a QTextLayout can be neither copied nor moved, while a Laid is
        // returned by value. The line from line() points into the layout and must not outlive it.
        std::unique_ptr<QTextLayout> layout;
        qsizetype from = 0;
        int shift = 0; // the width of what it holds before first
        QTextLine line() const { return layout->lineAt(0); }
    };

    Laid lay(qsizetype from, qsizetype to) const
    {
        Laid laid;
        laid.from = from;
        laid.layout = std::make_unique<QTextLayout>(display(from, to), q->font());
        QTextOption option = laid.layout->textOption();
        option.setTextDirection(q->layoutDirection());
        // Without this flag blanks at the end would not count in the line's natural width, and a
        // click after them would be judged wrongly in positionAt().
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        laid.layout->setTextOption(option);
        // Underlines the part of the composition that lies in this stretch. With the caret at 10,
        // a composition of 5 and a stretch from 12 to 30, the range starts at 0 and is 3 long.
        if (!preedit.isEmpty() && cursor + preedit.size() > from && cursor < to) {
            QTextLayout::FormatRange composing;
            composing.start = int(std::max(cursor, from) - from);
            composing.length = int(std::min(cursor + preedit.size(), to) - from) - composing.start;
            composing.format.setFontUnderline(true);
            laid.layout->setFormats({composing});
        }
        laid.layout->beginLayout();
        // No width is set on the line, so endLayout() gives it the whole stretch without wrapping.
        laid.layout->createLine();
        laid.layout->endLayout();
        return laid;
    }

    // The view's layout starts a few characters before first: their ends may show in the
    // margin left of the text area.
    Laid layView()
    {
        // The view is brought up to date before it is laid out. Edits and caret moves therefore
        // need not scroll, but first and firstX are reliable only after this call.
        updateView();
        Laid laid = lay(onBoundary(std::max<qsizetype>(0, first - 8)), viewEnd(lineRect().width()));
        // Must be measured after updateView(), since first may have moved in it.
        laid.shift = advance(laid.from, first);
        return laid;
    }

    // Where the layout of the view is drawn: character first at firstX, and the baseline
    // where Qt's field keeps it.
    QPoint viewOrigin(const Laid &laid) const
    {
        const QFontMetrics fm = q->fontMetrics();
        // Characters from a fallback font can make the line taller than the field's own font.
        const int height = std::max(fm.height(), qCeil(laid.line().height()));
        const QRect line = lineRect(height);
        // Taking shift away puts character first at firstX: with the area at 4, firstX -3 and a
        // shift of 40 the layout starts at -39, and that character lands at 1. The vertical term
        // keeps the baseline one font ascent below the top of the line rectangle, whatever the
        // layout's own ascent is.
        return QPoint(line.x() + firstX - laid.shift,
                      line.y() - (qRound(laid.line().ascent()) - fm.ascent()));
    }

    // x of a display position in the field, if it is within reach of the view.
    int xOf(qsizetype pos)
    {
        // The result is in widget coordinates and may lie outside the field. A position in the
        // laid stretch is read from the layout; one outside it is reached by measuring the text
        // between, which costs more the further away it is.
        Laid laid = layView();
        const QPoint origin = viewOrigin(laid);
        if (pos < laid.from)
            return origin.x() - advance(pos, laid.from);
        const qsizetype end = laid.from + laid.layout->text().size();
        if (pos > end)
            return origin.x() + qRound(laid.line().naturalTextWidth()) + advance(end, pos);
        return origin.x() + qRound(laid.line().cursorToX(int(pos - laid.from)));
    }

    qsizetype displayToText(qsizetype pos) const
    {
        // Places inside the composition have no text position of their own and fall back to the
        // caret. With the caret at 2 and a composition of 3, display positions 2 to 5 give 2, and
        // 6 gives 3.
        if (preedit.isEmpty() || pos <= cursor)
            return std::min<qsizetype>(pos, text.size());
        if (pos <= cursor + preedit.size())
            return cursor;
        return pos - preedit.size();
    }

    // The reverse of xOf(): finds the boundary nearest to x and gives it as a text position. An x
    // outside the view is followed into the hidden text, which is what lets a drag beyond the edge
    // go on selecting and scrolling.
    qsizetype positionAt(int x)
    {
        Laid laid = layView();
        const QPoint origin = viewOrigin(laid);
        const int rel = x - origin.x();
        if (rel >= 0) {
            const qreal natural = laid.line().naturalTextWidth();
            // When nothing follows the laid stretch, an x beyond its end is answered with the end
            // of the text.
            if (rel <= natural || laid.from + laid.layout->text().size() >= displaySize())
                return displayToText(
                    laid.from + laid.line().xToCursor(rel, QTextLine::CursorBetweenCharacters));
            // Past the laid stretch: lay out what comes after it up to x.
            const qsizetype end = laid.from + laid.layout->text().size();
            Laid more = lay(end, reachForward(end, qCeil(rel - natural)));
            return displayToText(
                end + more.line().xToCursor(rel - natural, QTextLine::CursorBetweenCharacters));
        }
        // Left of the view: lay out enough of what comes before it.
        const qsizetype from = reachBackward(laid.from, -rel);
        Laid before = lay(from, laid.from);
        // Where the extra stretch begins, relative to the view's layout. If it is 48 wide and rel
        // is -30, start is -48, and the place is looked up at 18 within it.
        const qreal start = -advance(from, laid.from);
        return displayToText(
            from + before.line().xToCursor(rel - start, QTextLine::CursorBetweenCharacters));
    }

    // --- editing -------------------------------------------------------------------------

    qsizetype selStart() const { return std::min(cursor, anchor); }
    qsizetype selEnd() const { return std::max(cursor, anchor); }
    bool hasSelection() const { return cursor != anchor; }

    void restartBlink()
    {
        // The caret is shown at once and the blink starts over, so it stays visible while the user
        // types or moves.
        blinkOn = true;
        if (blinkTimer) {
            q->killTimer(blinkTimer);
            blinkTimer = 0;
        }
        // The flash time is a full cycle, on and off, so the timer runs at half of it: 1000 ms
        // toggles every 500. Below 2 there is no timer and the caret stays lit.
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (focused && flash >= 2)
            blinkTimer = q->startTimer(flash / 2);
    }

    // Called when cursor and anchor already have their new values; the caller saves the old ones
    // beforehand. A screen reader is told before the signal goes out, in both parts.
    void notifyCursor(qsizetype oldCursor, bool hadSelection, qsizetype oldAnchor)
    {
        if (oldCursor != cursor) {
            {
                QAccessibleTextCursorEvent event(q, int(cursor));
                QAccessible::updateAccessibility(&event);
            }
            emit q->cursorPositionChanged(int(oldCursor), int(cursor));
        }
        // The selection counts as changed when it appears or goes away, or when one of its ends
        // moves while there is one. A caret that moves with nothing selected reports the caret
        // alone.
        if (hadSelection != hasSelection() || (hasSelection() && oldAnchor != anchor)
            || (hasSelection() && oldCursor != cursor)) {
            {
                QAccessibleTextSelectionEvent event(q, int(selStart()), int(selEnd()));
                event.setCursorPosition(int(cursor));
                QAccessible::updateAccessibility(&event);
            }
            emit q->selectionChanged();
        }
    }

    // Moves the caret; with mark the selection follows it from where it was anchored.
    void moveTo(qsizetype pos, bool mark)
    {
        pos = std::clamp<qsizetype>(pos, 0, text.size());
        const qsizetype oldCursor = cursor, oldAnchor = anchor;
        const bool hadSelection = hasSelection();
        cursor = pos;
        if (!mark)
            anchor = pos;
        // Ends the run of keys: after typing "ab", moving the caret and typing "c", undo takes
        // back just the "c".
        lastStep = Step::None;
        restartBlink();
        q->update();
        notifyCursor(oldCursor, hadSelection, oldAnchor);
    }

    void select(qsizetype from, qsizetype to)
    {
        const qsizetype oldCursor = cursor, oldAnchor = anchor;
        const bool hadSelection = hasSelection();
        // `from` becomes the anchor and `to` the caret, and they may run backwards: select(8, 3)
        // selects 3 to 8 with the caret at 3, from where Shift+arrow goes on.
        anchor = std::clamp<qsizetype>(from, 0, text.size());
        cursor = std::clamp<qsizetype>(to, 0, text.size());
        lastStep = Step::None;
        q->update();
        notifyCursor(oldCursor, hadSelection, oldAnchor);
    }

    // Records the change about to be made, or joins it to the last one when it continues a run of
    // keys. It reads what is removed from the text, so it has to run before replace().
    void remember(qsizetype from, qsizetype to, const QString &inserted, Step step)
    {
        const bool run = undo && lastStep != Step::None;
        // Typing goes on where the last insertion ended. A selection typed over (from below to)
        // starts a new step, which the keys after it then join.
        if (run && step == Step::Typing && lastStep == Step::Typing && from == to
            && from == undo->pos + undo->inserted.size()) {
            undo->inserted += inserted;
        } else if (run && step == Step::Backspace
                   && (lastStep == Step::Typing || lastStep == Step::Backspace)
                   && to == undo->pos + undo->inserted.size() && inserted.isEmpty()) {
            // Backspace first eats what the run typed, then the text before it. After "abc" typed
            // at 5, three presses empty `inserted`; a fourth removes the character at 4, which
            // goes in front of `removed`, and pos becomes 4.
            const qsizetype own = std::min(to - from, undo->inserted.size());
            undo->inserted.chop(own);
            if (from < to - own) {
                undo->removed.prepend(text.mid(from, to - own - from));
                undo->pos = from;
            }
        } else if (run && step == Step::Delete && lastStep == Step::Delete && from == undo->pos
                   && undo->inserted.isEmpty() && inserted.isEmpty()) {
            // Delete pulls the following text to the same place, so pos stays and `removed` grows
            // at its end: "b" and then "c" out of "abcd" give "bc" at 1.
            undo->removed += text.mid(from, to - from);
        } else {
            // This replaces the former step, as there is one level: what it held can no longer be
            // undone.
            undo = Undo{from, text.mid(from, to - from), inserted};
        }
        lastStep = step;
    }

    // Puts `inserted` in place of the text from `from` to `to`, as the user does: within the
    // field's limit, up to the first line break, with one level of undo.
    bool edit(qsizetype from, qsizetype to, QString inserted, Step step)
    {
        if (readOnly)
            return false;
        inserted = firstLine(inserted);
        // What is about to be replaced counts as free room. With a limit of 10, a full field and 3
        // characters selected, there is room for 3, so a paste of 5 keeps its first 3.
        const qsizetype room = std::max<qsizetype>(0, maxLength - (text.size() - (to - from)));
        if (inserted.size() > room) {
            // The cut must not fall inside a surrogate pair; the whole pair is left out then.
            qsizetype keep = room;
            if (keep > 0 && inserted.at(keep - 1).isHighSurrogate())
                --keep;
            inserted.truncate(keep);
        }
        // Nothing goes and nothing comes: no undo step is recorded and no signal sent, as when
        // typing into a full field.
        if (from == to && inserted.isEmpty())
            return false;
        remember(from, to, inserted, step);
        replace(from, to, inserted);
        // textEdited tells of the user's edits, and undo() emits it too; setText() sends
        // textChanged alone. Both come after the text and the caret are in their final state.
        emit q->textEdited(text);
        emit q->textChanged(text);
        return true;
    }

    // The text changes from `from` to `to`, the caret goes after what came in.
    void replace(qsizetype from, qsizetype to, const QString &inserted)
    {
        // Changes the text without checking limits or recording undo, and leaves textEdited and
        // textChanged to the caller.
        const qsizetype oldCursor = cursor, oldAnchor = anchor;
        const bool hadSelection = hasSelection();
        if (to > from) {
            // The removal is reported while the text is still there and the insertion once it is
            // in, so what a screen reader reads back at either moment fits the event.
            QAccessibleTextRemoveEvent event(q, int(from), text.mid(from, to - from));
            QAccessible::updateAccessibility(&event);
        }
        text.replace(from, to - from, inserted);
        cursor = anchor = from + inserted.size();
        // The change begins left of the view, so first would point into other text; the view now
        // starts at the change, and updateView() adjusts it from there.
        if (from < first) {
            first = from;
            firstX = 0;
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(q, int(from), inserted);
            QAccessible::updateAccessibility(&event);
        }
        restartBlink();
        q->update();
        notifyCursor(oldCursor, hadSelection, oldAnchor);
    }

    void typeOver(const QString &inserted, Step step)
    {
        // Without a selection both ends equal the caret, and this is a plain insertion.
        edit(selStart(), selEnd(), inserted, step);
    }

    // --- moving by characters and words ---------------------------------------------------

    qsizetype nextGrapheme(qsizetype pos) const
    {
        if (pos >= text.size())
            return text.size();
        // The boundary finder gets a window around pos, not the whole text, so the cost does not
        // grow with it. The few characters before pos give it context; a letter with its combining
        // accent is passed in one step.
        const qsizetype from = std::max<qsizetype>(0, pos - 8);
        const QString window = text.mid(from, pos - from + 32);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
        finder.setPosition(int(pos - from));
        const qsizetype next = finder.toNextBoundary();
        return next < 0 ? pos + 1 : from + next;
    }

    qsizetype previousGrapheme(qsizetype pos) const
    {
        if (pos <= 0)
            return 0;
        const qsizetype from = std::max<qsizetype>(0, pos - 32);
        const QString window = text.mid(from, pos - from + 8);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
        finder.setPosition(int(pos - from));
        const qsizetype previous = finder.toPreviousBoundary();
        // The finder gives -1 when it has no boundary to offer; one unit back keeps the caret
        // moving.
        return previous < 0 ? pos - 1 : from + previous;
    }

    // The start of the next word, as Ctrl+Right goes: past the rest of this one and the
    // blanks after it.
    qsizetype nextWord(qsizetype pos) const
    {
        const qsizetype n = text.size();
        // In "foo, bar" the moves from 0 stop at 3, before the comma, at 5, after the comma and
        // the blank, and at 8. Signs form a run of their own.
        if (pos < n && kindOf(text.at(pos)) != Kind::Space) {
            const Kind kind = kindOf(text.at(pos));
            while (pos < n && kindOf(text.at(pos)) == kind)
                ++pos;
        }
        while (pos < n && kindOf(text.at(pos)) == Kind::Space)
            ++pos;
        return pos;
    }

    qsizetype previousWord(qsizetype pos) const
    {
        // Blanks are skipped first here and the run after them, so the caret lands at the start of
        // a run: in "foo, bar" from 8 at 5, 3 and 0.
        while (pos > 0 && kindOf(text.at(pos - 1)) == Kind::Space)
            --pos;
        if (pos > 0) {
            const Kind kind = kindOf(text.at(pos - 1));
            while (pos > 0 && kindOf(text.at(pos - 1)) == kind)
                --pos;
        }
        return pos;
    }

    // The word (or run of blanks or signs) that holds pos.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype pos) const
    {
        const qsizetype n = text.size();
        if (n == 0)
            return {0, 0};
        // A position after the last character takes the run that ends there, so a double click
        // right of the text selects its last word.
        if (pos >= n)
            pos = n - 1;
        const Kind kind = kindOf(text.at(pos));
        qsizetype start = pos, end = pos;
        while (start > 0 && kindOf(text.at(start - 1)) == kind)
            --start;
        while (end < n && kindOf(text.at(end)) == kind)
            ++end;
        return {start, end};
    }

    // --- keys ----------------------------------------------------------------------------

    // Keys the field uses itself, so that no shortcut of the window takes them first.
    bool wants(QKeyEvent *e) const
    {
        using K = QKeySequence;
        for (const K::StandardKey key :
             {K::Copy, K::MoveToNextWord, K::MoveToPreviousWord, K::MoveToStartOfLine,
              K::MoveToEndOfLine, K::MoveToStartOfBlock, K::MoveToEndOfBlock,
              K::MoveToStartOfDocument, K::MoveToEndOfDocument, K::SelectNextWord,
              K::SelectPreviousWord, K::SelectStartOfLine, K::SelectEndOfLine,
              K::SelectStartOfBlock, K::SelectEndOfBlock, K::SelectStartOfDocument,
              K::SelectEndOfDocument, K::SelectAll}) {
            if (isKey(e, key))
                return true;
        }
        // Keys that would change the text are claimed only while it can be changed; in a read-only
        // field a shortcut of the window may have them.
        for (const K::StandardKey key : {K::Paste, K::Cut, K::Undo, K::Redo}) {
            if (isKey(e, key))
                return !readOnly;
        }
        const Qt::KeyboardModifiers mods = e->modifiers();
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier) {
            // Qt numbers the character keys below Key_Escape, so this claims plain and shifted
            // letters, digits and signs for typing.
            if (e->key() < Qt::Key_Escape)
                return !readOnly;
            switch (e->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Backspace:
            case Qt::Key_Left:
            case Qt::Key_Right:
                return true;
            default:
                break;
            }
        }
        return false;
    }

    // Tells whether the field used the key; keyPressEvent() ignores the event otherwise, and Qt
    // offers it to the parent. The standard actions are tested before the text of the key, so that
    // a bound key acts and does not type.
    bool key(QKeyEvent *e)
    {
        using K = QKeySequence;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            emit q->returnPressed();
            emit q->editingFinished();
            return false; // the window's default button gets it too
        }
        // With one level of undo, redo is the same swap as undo.
        if (isKey(e, K::Undo) || isKey(e, K::Redo)) {
            q->undo();
        } else if (isKey(e, K::SelectAll)) {
            q->selectAll();
        } else if (isKey(e, K::Copy)) {
            q->copy();
        } else if (isKey(e, K::Paste)) {
            q->paste();
        } else if (isKey(e, K::Cut)) {
            q->cut();
        } else if (isKey(e, K::MoveToStartOfLine) || isKey(e, K::MoveToStartOfBlock)
                   || isKey(e, K::MoveToStartOfDocument)) {
            moveTo(0, false);
        } else if (isKey(e, K::MoveToEndOfLine) || isKey(e, K::MoveToEndOfBlock)
                   || isKey(e, K::MoveToEndOfDocument)) {
            moveTo(text.size(), false);
        } else if (isKey(e, K::SelectStartOfLine) || isKey(e, K::SelectStartOfBlock)
                   || isKey(e, K::SelectStartOfDocument)) {
            moveTo(0, true);
        } else if (isKey(e, K::SelectEndOfLine) || isKey(e, K::SelectEndOfBlock)
                   || isKey(e, K::SelectEndOfDocument)) {
            moveTo(text.size(), true);
        } else if (isKey(e, K::MoveToNextChar)) {
            // With a selection the plain arrow only drops it and goes to its end on that side; it
            // does not move a character further.
            moveTo(hasSelection() ? selEnd() : nextGrapheme(cursor), false);
        } else if (isKey(e, K::MoveToPreviousChar)) {
            moveTo(hasSelection() ? selStart() : previousGrapheme(cursor), false);
        } else if (isKey(e, K::SelectNextChar)) {
            moveTo(nextGrapheme(cursor), true);
        } else if (isKey(e, K::SelectPreviousChar)) {
            moveTo(previousGrapheme(cursor), true);
        } else if (isKey(e, K::MoveToNextWord)) {
            moveTo(nextWord(cursor), false);
        } else if (isKey(e, K::MoveToPreviousWord)) {
            moveTo(previousWord(cursor), false);
        } else if (isKey(e, K::SelectNextWord)) {
            moveTo(nextWord(cursor), true);
        } else if (isKey(e, K::SelectPreviousWord)) {
            moveTo(previousWord(cursor), true);
        } else if (isKey(e, K::DeleteStartOfWord)) {
            // A selection is what goes, whatever word the caret is in. Step::None keeps a word
            // deletion out of a run, so it is undone by itself.
            if (hasSelection())
                typeOver({}, Step::None);
            else
                edit(previousWord(cursor), cursor, {}, Step::None);
        } else if (isKey(e, K::DeleteEndOfWord)) {
            if (hasSelection())
                typeOver({}, Step::None);
            else
                edit(cursor, nextWord(cursor), {}, Step::None);
        } else if (e->key() == Qt::Key_Backspace
                   && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            // Takes Backspace bare, with Shift or from the keypad; with other modifiers it must
            // have matched a standard action above to do something.
            backspace();
        } else if (isKey(e, K::Delete)) {
            q->del();
        } else if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Home
                   || e->key() == Qt::Key_End) {
            // Home and End with modifiers of no meaning here, or Insert alone: nothing.
        } else {
            const QString typed = e->text();
            // A key that types nothing, or one typed into a read-only field, is left for the
            // parent.
            if (!typesText(e) || readOnly)
                return false;
            typeOver(typed, Step::Typing);
        }
        return true;
    }

    // Removes one code point, where Delete removes a whole grapheme: of a letter with a combining
    // accent Backspace takes the accent first.
    void backspace()
    {
        if (hasSelection()) {
            typeOver({}, Step::Backspace);
            return;
        }
        if (cursor == 0)
            return;
        qsizetype from = cursor - 1;
        if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
            --from;
        edit(from, cursor, {}, Step::Backspace);
    }
};

LineEdit::LineEdit(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Needed for input methods to compose into the field; setReadOnly() switches it off and on.
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Lets Qt merge key presses that pile up into one event with several characters, which
    // typeOver() inserts together.
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
}

// Defined here because destroying the unique_ptr needs the full definition of Private.
LineEdit::~LineEdit() = default;

QString LineEdit::text() const { return d->text; }

// The program's way to set the text: it works on a read-only field too, puts the caret at the end,
// drops the selection, a composition and the undo step, and sends no textEdited.
void LineEdit::setText(const QString &text)
{
    QString line = firstLine(text).left(d->maxLength);
    // Nothing would change, so the undo step is kept as well. The same text with the caret
    // elsewhere goes on: the caret moves and undo is dropped, but textChanged is not sent.
    if (line == d->text && d->cursor == line.size() && !d->hasSelection())
        return;
    const qsizetype oldCursor = d->cursor, oldAnchor = d->anchor;
    const bool hadSelection = d->hasSelection();
    const bool changed = line != d->text;
    const QString old = d->text;
    d->preedit.clear();
    d->text = std::move(line);
    d->cursor = d->anchor = d->text.size();
    d->first = 0;
    d->firstX = 0;
    d->undo.reset();
    d->lastStep = Private::Step::None;
    if (changed) {
        // One event carries the old and the new text, in place of the separate removal and
        // insertion that replace() reports.
        QAccessibleTextUpdateEvent event(this, 0, old, d->text);
        QAccessible::updateAccessibility(&event);
    }
    d->restartBlink();
    update();
    if (changed)
        emit textChanged(d->text);
    d->notifyCursor(oldCursor, hadSelection, oldAnchor);
}

void LineEdit::clear() { setText(QString()); }

int LineEdit::maxLength() const { return d->maxLength; }

void LineEdit::setMaxLength(int length)
{
    d->maxLength = std::clamp(length, 0, kLimit);
    // Cutting goes through setText(), so it also moves the caret to the end and drops the undo
    // step. A text within the new limit is left alone.
    if (d->text.size() > d->maxLength)
        setText(d->text.left(d->maxLength));
}

bool LineEdit::isReadOnly() const { return d->readOnly; }

void LineEdit::setReadOnly(bool readOnly)
{
    if (d->readOnly == readOnly)
        return;
    // The undo step is kept, but cannot be used until the field is writable again.
    d->readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    update();
}

int LineEdit::cursorPosition() const { return int(d->cursor); }

void LineEdit::setCursorPosition(int position) { d->moveTo(position, false); }

// Only x counts: a point above or below the line gives the same position as one on it.
int LineEdit::cursorPositionAt(const QPoint &pos) const { return int(d->positionAt(pos.x())); }

QRect LineEdit::cursorRect() const
{
    Private::Laid laid = d->layView();
    const QPoint origin = d->viewOrigin(laid);
    const int x = d->xOf(d->displayCursor());
    // Ten pixels wide around the caret, not the width it is drawn with, and one pixel higher than
    // the line; characterRect() takes that pixel off again.
    return QRect(x - 5, origin.y(), 10, qCeil(laid.line().height()) + 1);
}

bool LineEdit::hasSelectedText() const { return d->hasSelection(); }

QString LineEdit::selectedText() const
{
    return d->text.mid(d->selStart(), d->selEnd() - d->selStart());
}

// -1 tells that nothing is selected, as 0 is a valid start.
int LineEdit::selectionStart() const { return d->hasSelection() ? int(d->selStart()) : -1; }
int LineEdit::selectionEnd() const { return d->hasSelection() ? int(d->selEnd()) : -1; }
int LineEdit::selectionLength() const { return int(d->selEnd() - d->selStart()); }

void LineEdit::setSelection(int start, int length)
{
    const qsizetype from = std::clamp<qsizetype>(start, 0, d->text.size());
    // The sum is made in qsizetype, so a large length cannot overflow an int. A negative length
    // selects backwards: (8, -5) puts the anchor at 8 and the caret at 3.
    const qsizetype to = std::clamp<qsizetype>(qsizetype(start) + length, 0, d->text.size());
    d->select(from, to);
}

void LineEdit::selectAll() { d->select(0, d->text.size()); }
// The caret stays where it is; only the anchor comes to it.
void LineEdit::deselect() { d->moveTo(d->cursor, false); }

void LineEdit::insert(const QString &text) { d->typeOver(text, Private::Step::None); }

bool LineEdit::isUndoAvailable() const { return !d->readOnly && d->undo.has_value(); }

void LineEdit::undo()
{
    if (d->readOnly || !d->undo)
        return;
    // A copy, because the stored step is overwritten before it is used. If "abc" was put over "xy"
    // at 5, the text from 5 to 8 becomes "xy" again, and the new step holds "abc" as removed and
    // "xy" as inserted.
    const Private::Undo step = *d->undo;
    // The inverse edit becomes the new undo: a second undo redoes.
    d->undo = Private::Undo{step.pos, step.inserted, step.removed};
    d->lastStep = Private::Step::None;
    // Goes past edit(), which would record the change as a new step through remember().
    d->replace(step.pos, step.pos + step.inserted.size(), step.removed);
    // What came back is selected; if nothing did, this just leaves the caret at the place.
    d->select(step.pos, step.pos + step.removed.size());
    emit textEdited(d->text);
    emit textChanged(d->text);
}

void LineEdit::cut()
{
    if (d->readOnly || !d->hasSelection())
        return;
    // Copied first, since typeOver() takes the selected text away.
    copy();
    d->typeOver({}, Private::Step::None);
}

void LineEdit::copy() const
{
    if (d->hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineEdit::paste()
{
    if (d->readOnly)
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    // An empty clipboard must not reach typeOver(), which would delete the selection.
    if (!pasted.isEmpty())
        d->typeOver(pasted, Private::Step::None);
}

void LineEdit::del()
{
    // The selection goes if there is one, otherwise the grapheme after the caret; at the end of
    // the text nothing happens. edit() turns a read-only field away.
    if (d->hasSelection())
        d->typeOver({}, Private::Step::Delete);
    else if (d->cursor < d->text.size())
        d->edit(d->cursor, d->nextGrapheme(d->cursor), {}, Private::Step::Delete);
}

QMenu *LineEdit::createStandardContextMenu()
{
    // Windows' menu for an edit field, in the words Qt's catalogue gives its own field.
    auto tr = [](const char *text) { return QCoreApplication::translate("QLineEdit", text); };
    // The field is the menu's parent, and focusOutEvent() relies on that to know its own menu from
    // another popup.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !d->readOnly;
    const bool selection = d->hasSelection();
    // Entries are enabled by the state at this moment; the menu does not follow later changes of
    // the field or the clipboard.
    auto add = [&](const char *text, bool enabled, void (LineEdit::*slot)()) {
        QAction *action = menu->addAction(tr(text));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    if (editable) {
        add("&Undo", isUndoAvailable(), &LineEdit::undo);
        menu->addSeparator();
        add("Cu&t", selection, &LineEdit::cut);
    }
    QAction *copyAction = menu->addAction(tr("&Copy"));
    copyAction->setEnabled(selection);
    // copy() is const, so it does not fit the member pointer that add() takes.
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    if (editable) {
        add("&Paste", !QGuiApplication::clipboard()->text().isEmpty(), &LineEdit::paste);
        add("Delete", selection, &LineEdit::del);
    }
    menu->addSeparator();
    // Offered while some of the text is not selected yet.
    add("Select All", !d->text.isEmpty() && d->selEnd() - d->selStart() < d->text.size(),
        &LineEdit::selectAll);
    return menu;
}

QSize LineEdit::sizeHint() const
{
    // The style and its font must be applied before they are measured.
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), 14) + 2 * kVerticalMargin;
    // Room for 17 letters x. The height above counts at least 14 pixels for the text, so a font 13
    // high asks for 14 and the margins.
    const int w = fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    const QStyleOptionFrame option = d->frameOption();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize LineEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
    // The field can shrink until it holds one character of the font's widest kind.
    const int w = fm.maxWidth();
    const QStyleOptionFrame option = d->frameOption();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !d->readOnly;
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        const QRect caret = cursorRect();
        const int x = d->xOf(d->anchor);
        return QRect(x - 5, caret.y(), 10, caret.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // The position and the surrounding text are both given without the composition, so the
        // input method's offsets fit each other.
        return int(d->cursor);
    case Qt::ImAnchorPosition:
        return int(d->anchor);
    case Qt::ImSurroundingText:
        return d->text;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return d->maxLength;
    case Qt::ImReadOnly:
        return d->readOnly;
    case Qt::ImTextBeforeCursor:
        return d->text.left(d->cursor);
    case Qt::ImTextAfterCursor:
        return d->text.mid(d->cursor);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

bool LineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt send the key on as an ordinary key press, where it would
        // otherwise trigger a shortcut.
        if (d->wants(key)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LineEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStyleOptionFrame panel = d->frameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect clip = d->contentsRect();
    // The layout holds a few characters more than fit on either side; the clip keeps them off the
    // frame.
    painter.setClipRect(clip);

    Private::Laid laid = d->layView();
    const QPoint origin = d->viewOrigin(laid);
    const QPalette pal = palette();
    painter.setPen(pal.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (d->hasSelection()) {
        const qsizetype shown = laid.layout->text().size();
        // The selection is moved into the layout's own positions and cut to it: with a layout from
        // 100, a selection from 90 to 110 is drawn from 0 to 10.
        const qsizetype from = std::clamp<qsizetype>(d->selStart() - laid.from, 0, shown);
        const qsizetype to = std::clamp<qsizetype>(d->selEnd() - laid.from, 0, shown);
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = int(from);
            range.length = int(to - from);
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    laid.layout->draw(&painter, origin, selections, clip);

    if (d->focused && !d->readOnly && d->blinkOn) {
        const qsizetype caret = d->displayCursor() - laid.from;
        // The caret is drawn only if it falls within the stretch that was laid out.
        if (caret >= 0 && caret <= laid.layout->text().size()) {
            const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
            laid.layout->drawCursor(&painter, origin, int(caret), width);
        }
    }
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if (d->key(event))
        event->accept();
    else
        event->ignore();
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const qsizetype pos = d->positionAt(at.x());
    d->wordAnchorStart = d->wordAnchorEnd = -1;
    // A third click soon after a double click, where it was, selects everything.
    if (d->tripleClick.isActive()
        && (at - d->doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        // The timer is stopped so that a fourth click counts as a new one. `selecting` is not set,
        // so moving the mouse with the button still down keeps the whole text selected.
        d->tripleClick.stop();
        selectAll();
        return;
    }
    d->selecting = true;
    // With Shift the click extends the selection from its anchor.
    d->moveTo(pos, event->modifiers() & Qt::ShiftModifier);
}

void LineEdit::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking also brings moves without a button; they must not change the selection.
    if (!d->selecting || !(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype pos = d->positionAt(event->position().toPoint().x());
    if (d->wordAnchorStart >= 0) {
        // Dragging from a double-clicked word selects whole words.
        const auto [start, end] = d->wordAt(pos);
        // Dragging back, the anchor goes to the far end of the first word, so that word stays
        // selected: from the word at 4 to 7 back to the one at 0 to 3 gives select(7, 0).
        if (pos < d->wordAnchorStart)
            d->select(d->wordAnchorEnd, start);
        else
            d->select(d->wordAnchorStart, std::max(end, d->wordAnchorEnd));
        return;
    }
    d->moveTo(pos, true);
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        d->selecting = false;
    else
        event->ignore();
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const auto [start, end] = d->wordAt(d->positionAt(at.x()));
    d->select(start, end);
    d->wordAnchorStart = start;
    d->wordAnchorEnd = end;
    d->selecting = true;
    // Opens the time in which the next press counts as a third click; timerEvent() closes it.
    d->tripleClick.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    d->doubleClickAt = at;
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects the text so that typing replaces it. A mouse click is left out,
    // since it places the caret itself.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
         || reason == Qt::ShortcutFocusReason)
        && !d->hasSelection())
        selectAll();
    // Set before restartBlink(), which starts no timer for a field without focus.
    d->focused = true;
    d->restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // The selection stays when the window loses activation or a popup opens, so the context menu
    // still has something to cut or copy.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    d->focused = false;
    d->selecting = false;
    if (d->blinkTimer) {
        killTimer(d->blinkTimer);
        d->blinkTimer = 0;
    }
    update();
    // Opening the field's own context menu does not end the editing; other losses of focus do.
    QWidget *popup = QApplication::activePopupWidget();
    if (reason != Qt::PopupFocusReason || !(popup && popup->parentWidget() == this))
        emit editingFinished();
    QWidget::focusOutEvent(event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns while the menu is still open, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (d->readOnly) {
        event->ignore();
        return;
    }
    // The committed text goes in before the new composition is taken over, because the composition
    // belongs at the caret as the commit leaves it.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = d->selStart(), to = d->selEnd();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // The replacement is counted from the caret and takes the place of the selection: with
            // the caret at 5, start -2 and length 2 replace 3 to 5.
            from = std::clamp<qsizetype>(d->cursor + event->replacementStart(), 0, d->text.size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, d->text.size());
        }
        d->edit(from, to, event->commitString(), Private::Step::None);
    }
    d->preedit = firstLine(event->preeditString());
    // The caret stands at the end of the composition unless an attribute below places it
    // elsewhere.
    d->preeditCursor = int(d->preedit.size());
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            d->preeditCursor = std::clamp(a.start, 0, int(d->preedit.size()));
        else if (a.type == QInputMethodEvent::Selection && d->preedit.isEmpty())
            d->select(a.start, qsizetype(a.start) + a.length);
    }
    update();
    event->accept();
}

void LineEdit::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // The size hints depend on the font and the style, so the layout has to ask for them
        // again.
        updateGeometry();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void LineEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->tripleClick.timerId()) {
        // The time for a third click is over. A QBasicTimer repeats until it is stopped.
        d->tripleClick.stop();
        return;
    }
    if (event->timerId() == d->blinkTimer) {
        d->blinkOn = !d->blinkOn;
        update();
        return;
    }
    QWidget::timerEvent(event);
}

// --- screen readers ----------------------------------------------------------------------

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(LineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    LineEdit *edit() const { return static_cast<LineEdit *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        // The value of a read-only field is not changed by a screen reader, though setText()
        // itself would allow it.
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // selectionStart() and selectionEnd() give -1 without a selection; testing first keeps
        // both at 0 then.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // Goes from end offset to length: 3 to 7 becomes setSelection(3, 4), with the caret at 7.
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        LineEdit::Private *field = edit()->d.get();
        // Asks the field's own view code, so characters scrolled out of sight get a rectangle too,
        // outside the field.
        const int x = field->xOf(offset);
        const int next = field->xOf(std::min<qsizetype>(offset + 1, field->displaySize()));
        const QRect caret = edit()->cursorRect();
        // In right-to-left text the next position lies to the left, hence the smaller x and the
        // absolute width. After the last character both positions are the same, and the width is
        // 1.
        const QRect local(std::min(x, next), caret.y(), std::max(1, std::abs(next - x)),
                          caret.height() - 1);
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // EditableText
    void deleteText(int start, int end) override
    {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        // Moving the caret drops the selection, so insert() adds the text without replacing
        // something. It runs through edit() like the user's input, with the same limit, undo step
        // and signals.
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        edit()->setSelection(start, end - start);
        // insert() replaces the selection in one step, so a single undo brings the old text back.
        edit()->insert(text);
    }
};

namespace {

QAccessibleInterface *lineEditFactory(const QString &className, QObject *object)
{
    // Qt tries the names of the base classes as well, so a class derived from LineEdit gets this
    // interface unless another factory answers first.
    if (className == QLatin1String("tk::LineEdit") && object && object->isWidgetType())
        return new LineEditAccessible(static_cast<LineEdit *>(object));
    return nullptr;
}

} // namespace

void installLineEditAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(lineEditFactory);
        installed = true;
    }
}

} // namespace tk
