#include "toolkit/widgets/edit.h"

#include "toolkit/widgets/clipboard.h"
#include "toolkit/widgets/typing.h"

#include "toolkit/util/qtdetails.h"

#include <QAccessible>
#include <QApplication>
#include <QBasicTimer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace tk {

namespace {

// Qt's field keeps the text this far from the frame's inside.
const int kHorizontalMargin = qtdetails::lineEditTextMargins().left();
const int kVerticalMargin = qtdetails::lineEditTextMargins().top();

using Step = TextLine::Step;

// Whether a key press is one of the keys of a standard action (as QKeyEvent::matches() tells).
// The keys of each action are read from the platform once: asking for them at every key press
// makes and drops lists by the dozen, which fragments the heap as the channel text grows.
bool isKey(const QKeyEvent *e, QKeySequence::StandardKey action)
{
    static QHash<int, QList<int>> keysOf;
    auto it = keysOf.constFind(int(action));
    if (it == keysOf.constEnd()) {
        QList<int> keys;
        for (const QKeySequence &sequence : QKeySequence::keyBindings(action)) {
            if (sequence.count() == 1)
                keys.append(sequence[0].toCombined());
        }
        it = keysOf.insert(int(action), keys);
    }
    const int pressed = e->keyCombination().toCombined()
        & ~int(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return it->contains(pressed);
}

// Text as the field draws it: control characters as blanks.
QString asShown(QString s)
{
    for (QChar &c : s) {
        if ((c.unicode() < 0x20 && c != u'\t') || TextLine::isLineBreak(c))
            c = QChar(u' ');
    }
    return s;
}

// X11's PRIMARY selection, where the platform has one.
QClipboard *primary()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard->supportsSelection() ? clipboard : nullptr;
}

} // namespace

struct LineEdit::Private
{
    explicit Private(LineEdit *owner)
        : q(owner)
    {}

    LineEdit *q;
    TextLine model;

    // What an input method is composing, shown at the caret but not yet part of the text.
    QString preedit;
    int preeditCursor = 0;

    // The stretch of text on show: the character at index first begins firstX pixels
    // (zero or less) from the left of the text area. firstX keeps the fraction of a pixel at
    // which that character stands in the whole line, so that a scrolled line is drawn where
    // Qt's field, which lays out all of it, draws it; the view scrolls by whole pixels. Text
    // laid out whole (see whole()) keeps first at 0 and its scroll in firstX.
    qsizetype first = 0;
    qreal firstX = 0;
    bool wasWhole = false;

    bool focused = false;
    bool blinkOn = true;
    int blinkTimer = 0;

    // The caret as cursorPositionChanged last reported it (none yet, as Qt's field starts).
    qsizetype reportedCursor = -1;
    // Whether the user changed the text since editingFinished was last emitted.
    bool edited = false;
    // While the focus comes or goes: Qt tells a screen reader of the focus only after the field
    // has taken it, and a caret or selection report before that makes the reader move to the
    // field silently, leave out its name and say its text twice; the reader reads the caret and
    // the selection with the field when it hears of the focus. The selection that goes as the
    // focus leaves is no news either ("not selected" said over the next control).
    bool focusMoving = false;

    bool selecting = false;  // the left button is down on the text
    QBasicTimer tripleClick; // runs for a double-click interval after a double click
    QPoint doubleClickAt;
    qsizetype wordAnchorStart = -1, wordAnchorEnd = -1; // a double-clicked word, while dragging

    // Text with right-to-left characters (in what is being composed too) is laid out whole, as
    // Qt's field lays out its text: the order in which its pieces are drawn depends on all of it.
    bool whole() const { return model.hasRightToLeft() || TextLine::anyRightToLeft(preedit); }

    // The direction the text is laid out in: its own (that of its first letter), as Qt's field
    // does, unless the widget was given one.
    Qt::LayoutDirection direction() const
    {
        if (q->testAttribute(Qt::WA_SetLayoutDirection) || model.text().isEmpty())
            return q->layoutDirection();
        if (!model.hasRightToLeft())
            return Qt::LeftToRight;
        return model.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }

    // --- geometry -------------------------------------------------------------------------

    QStyleOptionFrame frameOption() const
    {
        QStyleOptionFrame option;
        option.initFrom(q);
        option.rect = q->contentsRect();
        option.lineWidth = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, q);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (model.isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        option.features = QStyleOptionFrame::None;
        return option;
    }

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
        const int h = height < 0 ? fm.height() : height;
        const int top = r.y() + (r.height() - h + 1) / 2;
        return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, h);
    }

    // --- the text as drawn: with the composition at the caret, control characters as blanks

    qsizetype displaySize() const { return model.text().size() + preedit.size(); }
    qsizetype displayCursor() const
    {
        return model.cursor() + (preedit.isEmpty() ? 0 : preeditCursor);
    }

    QString display(qsizetype from, qsizetype to) const
    {
        from = std::clamp<qsizetype>(from, 0, displaySize());
        to = std::clamp<qsizetype>(to, from, displaySize());
        QString s;
        if (preedit.isEmpty() || to <= model.cursor()) {
            s = model.text().mid(from, to - from);
        } else if (from >= model.cursor() + preedit.size()) {
            s = model.text().mid(from - preedit.size(), to - from);
        } else {
            s.reserve(to - from);
            if (from < model.cursor())
                s += QStringView(model.text()).mid(from, model.cursor() - from);
            const qsizetype pFrom = std::max<qsizetype>(from - model.cursor(), 0);
            const qsizetype pTo = std::min<qsizetype>(to - model.cursor(), preedit.size());
            s += QStringView(preedit).mid(pFrom, pTo - pFrom);
            if (to > model.cursor() + preedit.size())
                s += QStringView(model.text())
                         .mid(model.cursor(), to - model.cursor() - preedit.size());
        }
        return asShown(std::move(s));
    }

    // A display position moved off the middle of a surrogate pair.
    qsizetype onBoundary(qsizetype pos) const
    {
        if (pos > 0 && pos < displaySize()) {
            const QString pair = display(pos - 1, pos + 1);
            if (pair.size() == 2 && pair.at(0).isHighSurrogate() && pair.at(1).isLowSurrogate())
                return pos - 1;
        }
        return pos;
    }

    // The width of a stretch, exact: the advances of its characters add up, in the fixed
    // point steps in which Qt lays out text.
    qreal advance(qsizetype from, qsizetype to) const
    {
        if (to <= from)
            return 0;
        return QFontMetricsF(q->font()).horizontalAdvance(display(from, to));
    }

    // The width of a stretch, measured only until it passes cap: past it, some width > cap.
    qreal advanceCapped(qsizetype from, qsizetype to, qreal cap) const
    {
        constexpr qsizetype kChunk = 128;
        if (to - from <= kChunk)
            return advance(from, to);
        qreal sum = 0;
        qsizetype at = from;
        while (at < to && sum <= cap) {
            const qsizetype end = std::min(to, onBoundary(at + kChunk));
            sum += advance(at, end);
            at = end;
        }
        return sum;
    }

    qreal advanceExact(qsizetype from, qsizetype to) const
    {
        return advanceCapped(from, to, std::numeric_limits<qreal>::max());
    }

    // Scrolls so that position pos stands x pixels from the left of the text area: the first
    // character shown is the last one that begins at or left of the area's edge.
    void standAt(qsizetype pos, qreal x)
    {
        qsizetype span = 64;
        for (;;) {
            const qsizetype from = onBoundary(std::max<qsizetype>(0, pos - span));
            const Laid laid = lay(from, pos);
            const QTextLine line = laid.line();
            const qreal width = line.cursorToX(int(pos - from));
            if (width >= x || from == 0) {
                if (width < x) {
                    first = 0;
                    firstX = 0;
                    return;
                }
                const qreal edge = width - x; // where the area's left edge falls in the stretch
                int at = line.xToCursor(edge, QTextLine::CursorBetweenCharacters);
                while (at > 0 && line.cursorToX(at) > edge)
                    at = laid.layout->previousCursorPosition(at);
                first = from + at;
                firstX = line.cursorToX(at) - edge;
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
        if (whole()) {
            updateWholeView(width);
            return;
        }
        if (wasWhole) {
            wasWhole = false;
            first = 0;
            firstX = 0;
        }
        first = std::clamp<qsizetype>(first, 0, n);
        if (qRound(advanceCapped(0, n, width)) + 1 <= width) {
            first = 0;
            firstX = 0;
            return;
        }
        // Where Qt's field puts the caret (cix - hscroll) decides, as a whole pixel; the view
        // then moves by whole pixels.
        if (c < first) {
            // The caret left of the view: it goes to the left edge. The start of the text
            // stands at a whole pixel; elsewhere the fraction is measured.
            const qreal caretX = c == 0 ? 0 : firstX - advanceExact(c, first);
            first = c;
            firstX = caretX - qRound(caretX);
            return;
        }
        const qreal caretX = firstX + advanceCapped(first, c, width - firstX);
        if (qRound(caretX) >= width) {
            const qreal exact = firstX + advanceExact(first, c);
            standAt(c, exact - (qRound(exact) - width + 1));
        } else if (qRound(caretX) < 0) {
            first = c;
            firstX = caretX - qRound(caretX);
        } else if (const qreal endX = firstX + advanceCapped(first, n, width - firstX);
                   qRound(endX) + 1 < width) {
            standAt(n, endX - (qRound(endX) + 2 - width));
        }
    }

    // Text with right-to-left characters is laid out whole, in its own direction, and scrolled
    // as Qt's field scrolls it: at its own direction's side while it fits, otherwise the caret
    // kept inside.
    void updateWholeView(int width)
    {
        const Laid laid = lay(0, displaySize());
        const QTextLine line = laid.line();
        const int cix = qRound(line.cursorToX(int(displayCursor())));
        const int widthUsed = qRound(line.naturalTextWidth()) + 1;
        int hscroll = wasWhole ? qRound(-firstX) : 0;
        if (widthUsed <= width)
            hscroll = direction() == Qt::RightToLeft ? widthUsed - width + 1 : 0;
        else if (cix - hscroll >= width)
            hscroll = cix - width + 1;
        else if (cix - hscroll < 0 && hscroll < widthUsed)
            hscroll = cix;
        else if (widthUsed - hscroll < width)
            hscroll = widthUsed - width + 1;
        else
            hscroll = std::max(0, hscroll);
        wasWhole = true;
        first = 0;
        firstX = -hscroll;
    }

    // How far a stretch from `from` must reach to be at least width wide (or to the end), and
    // from where a stretch up to `to` must start: found in spans that double, so that only
    // about that much text is measured.
    qsizetype reachForward(qsizetype from, qreal width) const
    {
        const qsizetype n = displaySize();
        qsizetype end = from;
        for (qsizetype span = 64; end < n && advance(from, end) < width; span *= 2)
            end = std::min(n, onBoundary(from + span));
        return end;
    }

    qsizetype reachBackward(qsizetype to, qreal width) const
    {
        qsizetype from = to;
        for (qsizetype span = 64; from > 0 && advance(from, to) < width; span *= 2)
            from = onBoundary(std::max<qsizetype>(0, to - span));
        return from;
    }

    // The end of what fills the text area from first on, with a few characters to spare.
    qsizetype viewEnd(int width) const
    {
        const qsizetype end = reachForward(first, std::max<qreal>(width - firstX, 1));
        return std::min(displaySize(), onBoundary(end + 8));
    }

    // A layout of the display text from `from` to `to`, on one line.
    struct Laid
    {
        std::unique_ptr<QTextLayout> layout;
        qsizetype from = 0;
        qreal shift = 0; // the width of what it holds before first
        QTextLine line() const { return layout->lineAt(0); }
    };

    Laid lay(qsizetype from, qsizetype to) const
    {
        Laid laid;
        laid.from = from;
        laid.layout = std::make_unique<QTextLayout>(display(from, to), q->font());
        QTextOption option = laid.layout->textOption();
        option.setTextDirection(direction());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        laid.layout->setTextOption(option);
        if (!preedit.isEmpty() && model.cursor() + preedit.size() > from && model.cursor() < to) {
            QTextLayout::FormatRange composing;
            composing.start = int(std::max(model.cursor(), from) - from);
            composing.length
                = int(std::min(model.cursor() + preedit.size(), to) - from) - composing.start;
            composing.format.setFontUnderline(true);
            laid.layout->setFormats({composing});
        }
        laid.layout->beginLayout();
        laid.layout->createLine();
        laid.layout->endLayout();
        return laid;
    }

    // The view's layout starts a few characters before first: their ends may show in the
    // margin left of the text area.
    Laid layView()
    {
        updateView();
        if (whole())
            return lay(0, displaySize());
        Laid laid = lay(onBoundary(std::max<qsizetype>(0, first - 8)), viewEnd(lineRect().width()));
        laid.shift = laid.line().cursorToX(int(first - laid.from));
        return laid;
    }

    // Where the layout of the view is drawn: character first at firstX, and the baseline
    // where Qt's field keeps it. Qt centres a line as high as the rounded bounding box of its
    // text, which is lower than the line's own height where a face stands in whose ascent and
    // descent are fractions of a pixel; in the field's own face alone both are its height.
    QPointF viewOrigin(const Laid &laid) const
    {
        const QFontMetrics fm = q->fontMetrics();
        int height = fm.height();
        if (qCeil(laid.line().height()) > height)
            height = std::max(height, fm.boundingRect(laid.layout->text()).height());
        const QRect line = lineRect(height);
        return QPointF(line.x() + firstX - laid.shift,
                       line.y() - (qRound(laid.line().ascent()) - fm.ascent()));
    }

    // x of a display position in the field, if it is within reach of the view.
    int xOf(qsizetype pos)
    {
        Laid laid = layView();
        const qreal origin = viewOrigin(laid).x();
        if (pos < laid.from)
            return qRound(origin - advance(pos, laid.from));
        const qsizetype end = laid.from + laid.layout->text().size();
        if (pos > end)
            return qRound(origin + laid.line().naturalTextWidth() + advance(end, pos));
        return qRound(origin + laid.line().cursorToX(int(pos - laid.from)));
    }

    qsizetype displayToText(qsizetype pos) const
    {
        if (preedit.isEmpty() || pos <= model.cursor())
            return std::min<qsizetype>(pos, model.text().size());
        if (pos <= model.cursor() + preedit.size())
            return model.cursor();
        return pos - preedit.size();
    }

    qsizetype positionAt(int x)
    {
        Laid laid = layView();
        const qreal rel = x - viewOrigin(laid).x();
        if (rel >= 0) {
            const qreal natural = laid.line().naturalTextWidth();
            if (rel <= natural || laid.from + laid.layout->text().size() >= displaySize())
                return displayToText(
                    laid.from + laid.line().xToCursor(rel, QTextLine::CursorBetweenCharacters));
            // Past the laid stretch: lay out what comes after it up to x.
            const qsizetype end = laid.from + laid.layout->text().size();
            Laid more = lay(end, reachForward(end, qCeil(rel - natural)));
            return displayToText(
                end + more.line().xToCursor(rel - natural, QTextLine::CursorBetweenCharacters));
        }
        if (whole())
            return displayToText(laid.line().xToCursor(rel, QTextLine::CursorBetweenCharacters));
        // Left of the view: lay out enough of what comes before it.
        const qsizetype from = reachBackward(laid.from, -rel);
        Laid before = lay(from, laid.from);
        const qreal start = -advance(from, laid.from);
        return displayToText(
            from + before.line().xToCursor(rel - start, QTextLine::CursorBetweenCharacters));
    }

    // --- telling what changed --------------------------------------------------------------

    struct Before
    {
        qsizetype cursor, anchor;
        bool selection;
    };
    Before before() const { return {model.cursor(), model.anchor(), model.hasSelection()}; }

    void restartBlink()
    {
        blinkOn = true;
        if (blinkTimer) {
            q->killTimer(blinkTimer);
            blinkTimer = 0;
        }
        // A read-only field shows no caret, so nothing blinks.
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (focused && !model.isReadOnly() && flash >= 2)
            blinkTimer = q->startTimer(flash / 2);
    }

    // After any change of the caret or the selection: the screen reader, the signals, the
    // input method, the picture.
    void moved(const Before &was)
    {
        const bool caretMoved = model.cursor() != was.cursor;
        if (model.cursor() != reportedCursor) {
            if (!focusMoving) {
                QAccessibleTextCursorEvent event(q, int(model.cursor()));
                QAccessible::updateAccessibility(&event);
            }
            const qsizetype old = reportedCursor;
            reportedCursor = model.cursor();
            emit q->cursorPositionChanged(int(old), int(model.cursor()));
        }
        const bool selection = model.hasSelection();
        if (was.selection != selection || (selection && was.anchor != model.anchor())
            || (selection && caretMoved)) {
            if (!focusMoving) {
                QAccessibleTextSelectionEvent event(q, int(model.selectionStart()),
                                                    int(model.selectionEnd()));
                event.setCursorPosition(int(model.cursor()));
                QAccessible::updateAccessibility(&event);
            }
            emit q->selectionChanged();
        }
        q->updateMicroFocus();
        q->update();
    }

    // After the text changed: what went and came, then the caret.
    void changed(const Before &was, const TextLine::Change &change, bool byUser)
    {
        if (!change.removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(q, int(change.pos), change.removed);
            QAccessible::updateAccessibility(&event);
        }
        if (!change.inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(q, int(change.pos), change.inserted);
            QAccessible::updateAccessibility(&event);
        }
        // An edit left of the view leaves the view where it was, as Qt's field leaves its
        // scroll: what follows the edit moves by its width.
        if (change.pos < first) {
            const auto widthOf = [this](const QString &text) {
                return QFontMetricsF(q->font()).horizontalAdvance(asShown(text));
            };
            const qsizetype removedEnd = change.pos + change.removed.size();
            if (removedEnd >= first) {
                firstX -= widthOf(change.removed.left(first - change.pos));
                first = change.pos;
            } else {
                first += change.inserted.size() - change.removed.size();
                firstX += widthOf(change.inserted) - widthOf(change.removed);
            }
        }
        restartBlink();
        if (byUser) {
            edited = true;
            emit q->textEdited(model.text());
        }
        emit q->textChanged(model.text());
        moved(was);
    }

    // --- editing as the user does -----------------------------------------------------------

    void moveTo(qsizetype pos, bool mark)
    {
        const Before was = before();
        model.moveTo(pos, mark);
        restartBlink();
        moved(was);
    }

    void select(qsizetype anchor, qsizetype cursor)
    {
        const Before was = before();
        model.select(anchor, cursor);
        moved(was);
    }

    bool edit(qsizetype from, qsizetype to, const QString &inserted, Step step)
    {
        const Before was = before();
        const auto change = model.edit(from, to, inserted, step);
        if (change)
            changed(was, *change, true);
        return change.has_value();
    }

    bool typeOver(const QString &inserted, Step step)
    {
        return edit(model.selectionStart(), model.selectionEnd(), inserted, step);
    }

    // What the user selected becomes X11's PRIMARY selection, as in every X11 field.
    void offerSelection() const
    {
        if (QClipboard *clipboard = primary(); clipboard && model.hasSelection())
            clipboard->setText(model.selectedText(), QClipboard::Selection);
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
        for (const K::StandardKey key : {K::Paste, K::Cut, K::Undo, K::Redo}) {
            if (isKey(e, key))
                return !model.isReadOnly();
        }
        if (isAltBackspace(e))
            return !model.isReadOnly();
        const Qt::KeyboardModifiers mods = e->modifiers();
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier) {
            if (e->key() < Qt::Key_Escape)
                return !model.isReadOnly();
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

    // A step towards the end of the text (Right in left-to-right text, Left in right-to-left).
    void stepChar(bool forward, bool mark)
    {
        const qsizetype c = model.cursor();
        if (!mark && model.hasSelection())
            moveTo(forward ? model.selectionEnd() : model.selectionStart(), false);
        else
            moveTo(forward ? model.nextGrapheme(c) : model.previousGrapheme(c), mark);
    }

    void stepWord(bool forward, bool mark)
    {
        const qsizetype c = model.cursor();
        moveTo(forward ? model.nextWord(c) : model.previousWord(c), mark);
    }

    bool key(QKeyEvent *e)
    {
        using K = QKeySequence;
        const bool rtl = direction() == Qt::RightToLeft;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            emit q->returnPressed();
            edited = false;
            emit q->editingFinished();
            return false; // the window's default button gets it too
        }
        const qsizetype n = model.size();
        if (isKey(e, K::Undo) || isKey(e, K::Redo) || isAltBackspace(e)) {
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
            moveTo(n, false);
        } else if (isKey(e, K::SelectStartOfLine) || isKey(e, K::SelectStartOfBlock)
                   || isKey(e, K::SelectStartOfDocument)) {
            moveTo(0, true);
        } else if (isKey(e, K::SelectEndOfLine) || isKey(e, K::SelectEndOfBlock)
                   || isKey(e, K::SelectEndOfDocument)) {
            moveTo(n, true);
        } else if (isKey(e, K::MoveToNextChar)) {
            stepChar(!rtl, false);
        } else if (isKey(e, K::MoveToPreviousChar)) {
            stepChar(rtl, false);
        } else if (isKey(e, K::SelectNextChar)) {
            stepChar(!rtl, true);
        } else if (isKey(e, K::SelectPreviousChar)) {
            stepChar(rtl, true);
        } else if (isKey(e, K::MoveToNextWord)) {
            stepWord(!rtl, false);
        } else if (isKey(e, K::MoveToPreviousWord)) {
            stepWord(rtl, false);
        } else if (isKey(e, K::SelectNextWord)) {
            stepWord(!rtl, true);
        } else if (isKey(e, K::SelectPreviousWord)) {
            stepWord(rtl, true);
        } else if (isKey(e, K::DeleteStartOfWord)) {
            if (model.hasSelection())
                typeOver({}, Step::None);
            else
                edit(model.previousWord(model.cursor()), model.cursor(), {}, Step::None);
        } else if (isKey(e, K::DeleteEndOfWord)) {
            if (model.hasSelection())
                typeOver({}, Step::None);
            else
                edit(model.cursor(), model.nextWord(model.cursor()), {}, Step::None);
        } else if (e->key() == Qt::Key_Backspace
                   && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            if (model.hasSelection())
                typeOver({}, Step::Backspace);
            else if (model.cursor() > 0)
                edit(model.previousCharacter(model.cursor()), model.cursor(), {}, Step::Backspace);
        } else if (isKey(e, K::Delete)) {
            q->del();
        } else if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Home
                   || e->key() == Qt::Key_End) {
            // Home and End with modifiers of no meaning here, or Insert alone: nothing.
        } else {
            if (!typesText(e) || model.isReadOnly())
                return false;
            typeOver(e->text(), Step::Typing);
        }
        return true;
    }
};

LineEdit::LineEdit(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
}

LineEdit::~LineEdit() = default;

QString LineEdit::text() const { return d->model.text(); }

void LineEdit::setText(const QString &text)
{
    const QString old = d->model.text();
    const Private::Before was = d->before();
    d->model.setText(text);
    if (d->model.text() == old && d->model.cursor() == was.cursor && !was.selection)
        return;
    const bool changed = d->model.text() != old;
    d->preedit.clear();
    d->first = 0;
    d->firstX = 0;
    if (changed) {
        QAccessibleTextUpdateEvent event(this, 0, old, d->model.text());
        QAccessible::updateAccessibility(&event);
    }
    d->restartBlink();
    if (changed)
        emit textChanged(d->model.text());
    d->moved(was);
}

void LineEdit::clear() { setText(QString()); }

int LineEdit::maxLength() const { return d->model.maxLength(); }

void LineEdit::setMaxLength(int length)
{
    const int limit = std::clamp(length, 0, int(kLimit));
    if (d->model.size() > limit)
        setText(d->model.text().left(limit));
    d->model.setMaxLength(limit);
}

bool LineEdit::isReadOnly() const { return d->model.isReadOnly(); }

void LineEdit::setReadOnly(bool readOnly)
{
    if (d->model.isReadOnly() == readOnly)
        return;
    d->model.setReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    d->restartBlink();
    updateMicroFocus();
    update();
}

int LineEdit::cursorPosition() const { return int(d->model.cursor()); }

void LineEdit::setCursorPosition(int position) { d->moveTo(position, false); }

int LineEdit::cursorPositionAt(const QPoint &pos) const { return int(d->positionAt(pos.x())); }

QRect LineEdit::cursorRect() const
{
    Private::Laid laid = d->layView();
    const QPointF origin = d->viewOrigin(laid);
    const int x = d->xOf(d->displayCursor());
    return QRect(x - 5, qRound(origin.y()), 10, qCeil(laid.line().height()) + 1);
}

QRect LineEdit::characterRect(int position) const
{
    const qsizetype at = std::clamp<qsizetype>(position, 0, d->displaySize());
    const int x = d->xOf(at);
    const int next = d->xOf(std::min<qsizetype>(at + 1, d->displaySize()));
    const QRect caret = cursorRect();
    return QRect(std::min(x, next), caret.y(), std::max(1, std::abs(next - x)), caret.height() - 1);
}

bool LineEdit::hasSelectedText() const { return d->model.hasSelection(); }

QString LineEdit::selectedText() const { return d->model.selectedText(); }

int LineEdit::selectionStart() const
{
    return d->model.hasSelection() ? int(d->model.selectionStart()) : -1;
}
int LineEdit::selectionEnd() const
{
    return d->model.hasSelection() ? int(d->model.selectionEnd()) : -1;
}
int LineEdit::selectionLength() const
{
    return int(d->model.selectionEnd() - d->model.selectionStart());
}

void LineEdit::setSelection(int start, int length)
{
    // A start outside the text selects nothing and leaves the caret, as in Qt's field.
    if (start < 0 || start > d->model.size())
        return;
    const qsizetype to = std::clamp<qsizetype>(qsizetype(start) + length, 0, d->model.size());
    d->select(start, to);
}

void LineEdit::selectAll() { d->select(0, d->model.size()); }
void LineEdit::deselect() { d->moveTo(d->model.cursor(), false); }

void LineEdit::insert(const QString &text) { d->typeOver(text, Step::None); }

bool LineEdit::isUndoAvailable() const { return d->model.isUndoAvailable(); }

void LineEdit::undo()
{
    const Private::Before was = d->before();
    if (const auto change = d->model.undo())
        d->changed(was, *change, true);
}

void LineEdit::cut()
{
    if (d->model.isReadOnly() || !d->model.hasSelection())
        return;
    copy();
    d->typeOver({}, Step::None);
}

void LineEdit::copy() const
{
    if (d->model.hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineEdit::paste()
{
    if (d->model.isReadOnly())
        return;
    const QMimeData *offered = clipboardToPaste(QClipboard::Clipboard);
    const QString pasted = offered ? offered->text() : QString();
    if (!pasted.isEmpty())
        d->typeOver(pasted, Step::None);
}

void LineEdit::del()
{
    if (d->model.hasSelection())
        d->typeOver({}, Step::Delete);
    else if (d->model.cursor() < d->model.size())
        d->edit(d->model.cursor(), d->model.nextGrapheme(d->model.cursor()), {}, Step::Delete);
}

QMenu *LineEdit::createStandardContextMenu()
{
    // Windows' menu for an edit field, in the words Qt's catalogue gives its own field, and
    // without pictures, as Windows draws it.
    auto tr = [](const char *text) { return qtdetails::fieldMenuText(text); };
    auto *menu = new QMenu(this);
    qtdetails::markAsFieldMenu(menu);
    const bool editable = !d->model.isReadOnly();
    const bool selection = d->model.hasSelection();
    // Each entry is named as in Qt's own fields.
    auto add = [&](const char *text, const char *name, bool enabled, void (LineEdit::*slot)()) {
        QAction *action = menu->addAction(tr(text));
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    if (editable) {
        add("&Undo", "edit-undo", isUndoAvailable(), &LineEdit::undo);
        menu->addSeparator();
        add("Cu&t", "edit-cut", selection, &LineEdit::cut);
    }
    QAction *copyAction = menu->addAction(tr("&Copy"));
    copyAction->setObjectName(QStringLiteral("edit-copy"));
    copyAction->setEnabled(selection);
    connect(copyAction, &QAction::triggered, this, [this] { copy(); });
    if (editable) {
        add("&Paste", "edit-paste", clipboardOffersText(QClipboard::Clipboard), &LineEdit::paste);
        add("Delete", "edit-delete", selection, &LineEdit::del);
    }
    menu->addSeparator();
    add("Select All", "select-all",
        !d->model.text().isEmpty()
            && d->model.selectionEnd() - d->model.selectionStart() < d->model.size(),
        &LineEdit::selectAll);
    return menu;
}

QSize LineEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), 14) + 2 * kVerticalMargin;
    const int w = fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    const QStyleOptionFrame option = d->frameOption();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize LineEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
    const int w = fm.maxWidth();
    const QStyleOptionFrame option = d->frameOption();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    const TextLine &m = d->model;
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !m.isReadOnly();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        const QRect caret = cursorRect();
        const int x = d->xOf(m.anchor());
        return QRect(x - 5, caret.y(), 10, caret.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        if (argument.isValid())
            return argument;
        return int(m.cursor());
    case Qt::ImCursorPosition:
        return int(m.cursor());
    case Qt::ImAnchorPosition:
        return int(m.anchor());
    case Qt::ImSurroundingText:
        return m.text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return m.maxLength();
    case Qt::ImReadOnly:
        return m.isReadOnly();
    // Some of the text around the caret, as much as an input method needs to go on with a
    // word: not all of a long line at every key.
    case Qt::ImTextBeforeCursor: {
        const qsizetype from = std::max<qsizetype>(0, m.cursor() - 256);
        return m.text().mid(from, m.cursor() - from);
    }
    case Qt::ImTextAfterCursor:
        return m.text().mid(m.cursor(), 256);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

bool LineEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (d->wants(key)) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::WindowActivate:
        // A field that is not the focus when its window becomes active again drops its
        // selection, as Qt's field does; asked once the focus has settled.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!hasFocus() && d->model.hasSelection())
                    deselect();
            },
            Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void LineEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStyleOptionFrame panel = d->frameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect clip = d->contentsRect();
    painter.setClipRect(clip);

    Private::Laid laid = d->layView();
    const QPointF origin = d->viewOrigin(laid);
    const QPalette pal = palette();
    painter.setPen(pal.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (d->model.hasSelection()) {
        const qsizetype shown = laid.layout->text().size();
        const qsizetype from
            = std::clamp<qsizetype>(d->model.selectionStart() - laid.from, 0, shown);
        const qsizetype to = std::clamp<qsizetype>(d->model.selectionEnd() - laid.from, 0, shown);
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

    if (d->focused && !d->model.isReadOnly() && d->blinkOn) {
        const qsizetype caret = d->displayCursor() - laid.from;
        if (caret >= 0 && caret <= laid.layout->text().size()) {
            const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
            laid.layout->drawCursor(&painter, origin, int(caret), width);
        }
    }
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    const Private::Before was = d->before();
    if (d->key(event)) {
        event->accept();
        // A selection made or changed with the keys becomes PRIMARY too.
        if (d->model.hasSelection()
            && (!was.selection || was.anchor != d->model.anchor()
                || was.cursor != d->model.cursor()))
            d->offerSelection();
    } else {
        event->ignore();
    }
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && primary()) {
        // The caret goes where the middle button pastes, on its release.
        d->moveTo(d->positionAt(at.x()), false);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const qsizetype pos = d->positionAt(at.x());
    d->wordAnchorStart = d->wordAnchorEnd = -1;
    // A third click soon after a double click, where it was, selects everything.
    if (d->tripleClick.isActive()
        && (at - d->doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        d->tripleClick.stop();
        selectAll();
        d->offerSelection();
        return;
    }
    d->selecting = true;
    d->moveTo(pos, event->modifiers() & Qt::ShiftModifier);
}

void LineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!d->selecting || !(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype pos = d->positionAt(event->position().toPoint().x());
    if (d->wordAnchorStart >= 0) {
        // Dragging from a double-clicked word selects whole words.
        const auto [start, end] = d->model.wordAt(pos);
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
    if (event->button() == Qt::LeftButton) {
        if (d->selecting)
            d->offerSelection();
        d->selecting = false;
    } else if (event->button() == Qt::MiddleButton && primary()) {
        // The middle button pastes X11's PRIMARY selection, as in every X11 field.
        if (!d->model.isReadOnly()) {
            const QMimeData *offered = clipboardToPaste(QClipboard::Selection);
            const QString pasted = offered ? offered->text() : QString();
            if (!pasted.isEmpty())
                d->typeOver(pasted, Step::None);
        }
    } else {
        event->ignore();
    }
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const auto [start, end] = d->model.wordAt(d->positionAt(at.x()));
    d->select(start, end);
    d->offerSelection();
    d->wordAnchorStart = start;
    d->wordAnchorEnd = end;
    d->selecting = true;
    d->tripleClick.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    d->doubleClickAt = at;
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
         || reason == Qt::ShortcutFocusReason)
        && !d->model.hasSelection()) {
        d->focusMoving = true;
        selectAll();
        d->focusMoving = false;
    }
    d->focused = true;
    d->restartBlink();
    update();
    QWidget::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        d->focusMoving = true;
        deselect();
        d->focusMoving = false;
    }
    d->focused = false;
    d->selecting = false;
    if (d->blinkTimer) {
        killTimer(d->blinkTimer);
        d->blinkTimer = 0;
    }
    update();
    // Leaving a field finishes editing only when its text was edited since the last time.
    QWidget *popup = QApplication::activePopupWidget();
    if ((reason != Qt::PopupFocusReason || !(popup && popup->parentWidget() == this))
        && d->edited) {
        d->edited = false;
        emit editingFinished();
    }
    QWidget::focusOutEvent(event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (d->model.isReadOnly()) {
        event->ignore();
        return;
    }
    TextLine &m = d->model;
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = m.selectionStart(), to = m.selectionEnd();
        // A commit at the caret, replacing nothing, is typing: it joins the run of keys
        // around it (an accent made with a dead key, a character an input method composed),
        // so that the run undoes at once.
        Step step = from == to ? Step::Typing : Step::None;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            from = std::clamp<qsizetype>(m.cursor() + event->replacementStart(), 0, m.size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, m.size());
            step = Step::None;
        }
        d->edit(from, to, event->commitString(), step);
    }
    const bool composing = !d->preedit.isEmpty();
    d->preedit = TextLine::firstLine(event->preeditString());
    d->preeditCursor = int(d->preedit.size());
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            d->preeditCursor = std::clamp(a.start, 0, int(d->preedit.size()));
        else if (a.type == QInputMethodEvent::Selection && d->preedit.isEmpty())
            d->select(a.start, qsizetype(a.start) + a.length);
    }
    if (composing || !d->preedit.isEmpty())
        updateMicroFocus();
    update();
    event->accept();
}

void LineEdit::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        updateGeometry();
        update();
        break;
    case QEvent::EnabledChange:
        updateMicroFocus();
        update();
        break;
    case QEvent::ActivationChange:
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

} // namespace tk
