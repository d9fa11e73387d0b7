// The toolkit's single-line field beside Qt's own. Each row is one behaviour of a plain field,
// taken from what Qt's own QLineEdit autotest checks (input masks, validators, echo modes,
// completers and side widgets left out: the toolkit's field has none of them), and a few the
// program's users met. Each row runs the same steps on a QLineEdit and on a tk::LineEdit and
// compares what a user would see: the text, the caret, the selection, the signals. The two must
// agree, except in the rows listed as a Windows difference, where the toolkit's field does what
// a Windows edit field does; there the row says why and what the toolkit's field shows.
//
// The Windows differences:
//  - one level of undo: a second Undo takes the first back (Qt's field keeps a history);
//  - setText() and clear() start afresh: what they replace cannot be undone;
//  - text that arrives with line breaks is kept up to the first of them;
//  - Left (Right) with a selection puts the caret at the selection's start (end), where Qt's
//    field steps from the caret.

#include "support/fixture.h"

#include "toolkit/edit.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QValidator>

#include <functional>

namespace {

// Qt's field as it comes: the program gives every QLineEdit its single-line rule when it is
// polished, unless it has a validator of its own; this one lets everything through.
class Anything : public QValidator
{
public:
    using QValidator::QValidator;
    // Acceptable keeps every text as it is. It also matters for Return, since Qt's field with a
    // validator sends returnPressed only while its input is acceptable.
    State validate(QString &, int &) const override { return Acceptable; }
};

// Both fields offer the same names, so one template reads either. The selection is added only
// where there is one: «0123» with its last sign selected backwards reads "«0123» caret 3 selected
// «3» from 3". Two states are compared as whole strings, so a difference in the text, the caret or
// the selection fails the row.
template <typename E>
QString state(const E &e)
{
    QString s = QStringLiteral("«%1» caret %2").arg(e.text()).arg(e.cursorPosition());
    if (e.hasSelectedText())
        s += QStringLiteral(" selected «%1» from %2").arg(e.selectedText()).arg(e.selectionStart());
    return s;
}

// What the field said: every signal of a plain field, in the order they came.
class Said : public QObject
{
public:
    // The signals are given as strings and looked up at run time, so a plain QWidget pointer is
    // enough for both kinds of field. Counting begins here: what a row does before it builds its
    // Said is not counted, which is why the place of that line in a row matters.
    explicit Said(QWidget *field)
    {
        auto on = [&](const char *signal, const char *name) {
            auto *spy = new QSignalSpy(field, signal);
            spies.emplace_back(spy, name);
        };
        // The order of these lines is the order in counts(), and the short names are what count()
        // and lastMove() look for.
        on(SIGNAL(textChanged(QString)), "changed");
        on(SIGNAL(textEdited(QString)), "edited");
        on(SIGNAL(cursorPositionChanged(int, int)), "moved");
        on(SIGNAL(selectionChanged()), "selection");
        on(SIGNAL(returnPressed()), "return");
        on(SIGNAL(editingFinished()), "finished");
    }
    // The spies have no parent, so they are freed here. A Said lives on the stack of a row's body
    // and so goes before the field it watches.
    ~Said() override
    {
        for (auto &[spy, name] : spies)
            delete spy;
    }
    // -1 stands for a name that is not in the list, which keeps it apart from 0, a signal that did
    // not come.
    int count(const char *name) const
    {
        for (const auto &[spy, n] : spies) {
            if (qstrcmp(n, name) == 0)
                return int(spy->count());
        }
        return -1;
    }
    // One string for all six signals, such as "changed 1, edited 0, moved 1, ...", so that a
    // signal sent too often or too seldom shows up wherever it is.
    QString counts() const
    {
        QStringList parts;
        for (const auto &[spy, name] : spies)
            parts.append(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(spy->count()));
        return parts.join(QStringLiteral(", "));
    }
    // The positions of the last cursorPositionChanged.
    QString lastMove() const
    {
        // The signal carries the old and the new position, so typing one letter into an empty
        // field gives "0→1". With no move at all the answer is "none".
        for (const auto &[spy, name] : spies) {
            if (qstrcmp(name, "moved") == 0 && !spy->isEmpty())
                return QStringLiteral("%1→%2")
                    .arg(spy->last().at(0).toInt())
                    .arg(spy->last().at(1).toInt());
        }
        return QStringLiteral("none");
    }

private:
    // The spies are owned here and freed by the destructor. The names are string literals, so
    // keeping the bare pointers is enough.
    std::vector<std::pair<QSignalSpy *, const char *>> spies;
};

void keys(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
// Each round is a press and a release, handled before the next one starts, so a row can read the
// field straight after the call.
void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = {}, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, k, mods);
}
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

// With no composition going on, from counts from the caret and length is how many signs are
// replaced from there. With the caret at 4, from -4 and length 4, all of "aaaa" gives way to the
// text. The default 0 and 0 replaces nothing and puts the text in at the caret.
void commit(QWidget *w, const QString &text, int from = 0, int length = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, from, length);
    QCoreApplication::sendEvent(w, &event);
}

// The texts after each of three Undos.
template <typename E>
QString undone(E &e)
{
    // The text before any Undo comes first, so the result holds four texts. With one level of undo
    // they alternate: "12 | 1234 | 12 | 1234".
    QStringList texts{e.text()};
    for (int i = 0; i < 3; ++i) {
        e.undo();
        texts.append(e.text());
    }
    return texts.join(QStringLiteral(" | "));
}

// One behaviour, with its steps held once for each kind of field. The windows member decides how
// the two results are judged: null means they must be equal, anything else means they must differ
// and ours must be oursShows.
struct Row
{
    QByteArray name;
    // A generic lambda cannot be kept in one std::function for two argument types, so same() and
    // differs() wrap the one body twice.
    std::function<QString(QLineEdit &)> qt;
    std::function<QString(tk::LineEdit &)> ours;
    const char *windows; // why the toolkit's field differs
    QString oursShows;   // and what it shows then
};

// The body takes its field as auto &, so it is compiled once for each field and may use just what
// both of them offer. Each wrapper holds its own copy of the body.
template <typename Body>
Row same(const QByteArray &name, Body body)
{
    return {name, [body](QLineEdit &e) { return body(e); },
            [body](tk::LineEdit &e) { return body(e); }, nullptr, QString()};
}

// As same(), but with a reason, which turns the comparison round. oursShows must be the exact
// string the body returns for the toolkit's field, separators included.
template <typename Body>
Row differs(const QByteArray &name, const char *why, const QString &oursShows, Body body)
{
    return {name, [body](QLineEdit &e) { return body(e); },
            [body](tk::LineEdit &e) { return body(e); }, why, oursShows};
}

// These reasons are printed when a row fails, and that they are not null is what marks the row as
// a Windows difference.
const char *const kOneUndo = "one level of undo: a second Undo takes the first back";
const char *const kSetTextFresh = "setText() and clear() start afresh, with nothing to undo";
const char *const kFirstLine = "text with line breaks is kept up to the first of them";
const char *const kLeftCollapses = "Left with a selection goes to the selection's start";

// Stands between the states a body reads at different moments, so that one string can hold them
// all.
const QString kSep = QStringLiteral(" / ");
const QString kFox = QStringLiteral("The quick brown fox jumps over the lazy dog");
// 35 signs, the last at index 34; the setSelection rows below count on that length.
const QString kAbc = QStringLiteral("Abc defg hijklmno, p 'qrst' uvw xyz");

// Builds the whole table afresh at each call. The test calls it once for the names and again for
// each row it runs, and finds the row by its index, so the order must come out the same every
// time. The bodies run after this function has returned, so they must capture its locals by value;
// a reference to a loop variable or to one of the arrays would dangle.
std::vector<Row> rows()
{
    std::vector<Row> r;
    // Typing and the text.
    r.push_back(same("typing every ASCII sign", [](auto &e) {
        keys(&e, QStringLiteral("aAzZ`1234567890-=~!@#$%^&*()_+[]{}\\|;:'\",.<>/?"));
        return state(e);
    }));
    for (const QString &text : {QStringLiteral("Hello World"), QString(), QStringLiteral("A"),
                                QStringLiteral("Hello\u00a0World"), QString(150, u'r')}) {
        // The name takes the first twelve signs at most, which keeps the row of 150 letters
        // readable.
        r.push_back(
            same(QStringLiteral("setText «%1»").arg(text.left(12)).toUtf8(), [text](auto &e) {
                e.setText(text);
                return state(e);
            }));
    }
    // The first break stands after A, so the toolkit's field keeps that one letter, and the caret
    // goes behind it.
    r.push_back(
        differs("setText with line breaks", kFirstLine, QStringLiteral("«A» caret 1"), [](auto &e) {
            e.setText(QStringLiteral("A\nB\nC\n"));
            return state(e);
        }));
    r.push_back(same("setText signals", [](auto &e) {
        // Built before setText(), so that the signals of that one call are what is counted.
        Said said(&e);
        e.setText(QStringLiteral("hello"));
        return said.counts() + state(e);
    }));
    r.push_back(same("keys and setText: textChanged and textEdited", [](auto &e) {
        Said said(&e);
        keys(&e, QStringLiteral("abc d"));
        // Read before the two setText() calls, so the row shows both stages. Typing five signs
        // brings five textChanged and five textEdited; the two setText() calls then raise the
        // first to seven and leave the second at five, as textEdited is for the user's edits.
        const QString typed = said.counts();
        e.setText(QStringLiteral("foo"));
        e.setText(QString());
        return typed + kSep + said.counts();
    }));
    r.push_back(same("clear emits no textEdited", [](auto &e) {
        e.setText(QStringLiteral("Test"));
        // Built after the first setText(), so the one change counted is that of clear().
        Said said(&e);
        e.clear();
        return QStringLiteral("changed %1, edited %2")
            .arg(said.count("changed"))
            .arg(said.count("edited"));
    }));
    r.push_back(same("insert and the caret", [](auto &e) {
        e.insert(QStringLiteral("This"));
        e.insert(QStringLiteral(" is"));
        e.insert(QStringLiteral(" a"));
        e.insert(QStringLiteral(" test"));
        // From the end of "This is a test", 14, the word step goes to 10, before "test", and the
        // single step to 9, behind "a". The insert there makes "This is a nice test".
        key(&e, Qt::Key_Left, ctrl);
        key(&e, Qt::Key_Left);
        e.insert(QStringLiteral(" nice"));
        // A position before the text: Qt's field takes it as 0, so the last insert lands in front
        // and leaves the caret at 10.
        e.setCursorPosition(-1);
        e.insert(QStringLiteral("No Crash! "));
        return state(e);
    }));

    // The limit.
    for (const int length : {20, 10}) {
        // The text has 15 signs, so a limit of 20 leaves it whole and one of 10 cuts it to "this
        // is a ". Each limit is set before or after the text comes in, and the text comes by
        // setText() or by keys, which makes eight rows.
        for (const bool before : {true, false}) {
            for (const bool setText : {true, false}) {
                const QString name = QStringLiteral("maxLength %1, set %2, by %3")
                                         .arg(length)
                                         .arg(QLatin1String(before ? "first" : "after"))
                                         .arg(QLatin1String(setText ? "setText" : "keys"));
                r.push_back(same(name.toUtf8(), [=](auto &e) {
                    if (before)
                        e.setMaxLength(length);
                    const QString text = QStringLiteral("this is a test.");
                    if (setText)
                        e.setText(text);
                    else
                        keys(&e, text);
                    // Built once the text is in, so the count answers whether setMaxLength()
                    // itself reports a text it cuts. In the rows where the limit came first
                    // nothing happens after this line, and the count is 0.
                    Said said(&e);
                    if (!before)
                        e.setMaxLength(length);
                    return state(e) + QStringLiteral(" changed %1").arg(said.count("changed"));
                }));
            }
        }
    }
    r.push_back(same("a full field takes no more keys", [](auto &e) {
        e.setMaxLength(5);
        Said said(&e);
        // The sixth key finds the field full. The counts are compared too, so a refused key that
        // still sent a signal in one field would show.
        keys(&e, QStringLiteral("abcdef"));
        return state(e) + said.counts();
    }));
    r.push_back(same("default limit", [](auto &e) { return QString::number(e.maxLength()); }));

    // Read-only.
    r.push_back(same("read-only takes no keys", [](auto &e) {
        keys(&e, QStringLiteral("the quick brown fox"));
        key(&e, Qt::Key_Home);
        // Ten steps from the start stand before "brown", so the text becomes "the quick dark brown
        // fox".
        key(&e, Qt::Key_Right, {}, 10);
        keys(&e, QStringLiteral("dark "));
        e.setReadOnly(true);
        // The caret is put back inside the text, so that Delete and the keys after it would have
        // something to change if the field still took them.
        key(&e, Qt::Key_Home);
        key(&e, Qt::Key_Right, {}, 10);
        key(&e, Qt::Key_Delete);
        key(&e, Qt::Key_Right, {}, 10);
        keys(&e, QStringLiteral("no effect"));
        return state(e);
    }));
    r.push_back(same("read-only mouse pointer", [](auto &e) {
        // The shapes are joined as numbers: a text beam is 4 and an arrow 0, so a field that shows
        // the arrow while read-only gives "404".
        QString shapes = QString::number(e.cursor().shape());
        e.setReadOnly(true);
        shapes += QString::number(e.cursor().shape());
        e.setReadOnly(false);
        return shapes + QString::number(e.cursor().shape());
    }));

    // Moving the caret.
    r.push_back(same("caret moves by keys and words", [](auto &e) {
        QStringList at;
        keys(&e, QStringLiteral("The"));
        at << QString::number(e.cursorPosition());
        keys(&e, QStringLiteral(" quick brown fox jumps over the lazy dog"));
        // The sentence has 43 signs, so two steps back from its end give 41.
        key(&e, Qt::Key_Left);
        key(&e, Qt::Key_Left);
        at << QString::number(e.cursorPosition());
        key(&e, Qt::Key_Home);
        key(&e, Qt::Key_Right, {}, 10);
        // From 10, before "brown", the word steps land at the start of the next word: 16 and then
        // 20, and one step back is 16 again.
        key(&e, Qt::Key_Right, ctrl);
        at << QString::number(e.cursorPosition());
        key(&e, Qt::Key_Right, ctrl);
        at << QString::number(e.cursorPosition());
        key(&e, Qt::Key_Left, ctrl);
        at << QString::number(e.cursorPosition());
        // Three steps reach the start by way of 10 and 4; the fourth shows that the caret stays at
        // 0.
        key(&e, Qt::Key_Left, ctrl, 4);
        at << QString::number(e.cursorPosition());
        key(&e, Qt::Key_End);
        at << QString::number(e.cursorPosition());
        return at.join(u' ');
    }));
    r.push_back(same("caret at the limit", [](auto &e) {
        e.setMaxLength(9);
        // Ten keys for nine places: the X is dropped and the caret stops at 9, so the three
        // readings join to "909".
        keys(&e, QStringLiteral("123ABC123X"));
        QString at = QString::number(e.cursorPosition());
        key(&e, Qt::Key_Home);
        at += QString::number(e.cursorPosition());
        key(&e, Qt::Key_End);
        return at + QString::number(e.cursorPosition());
    }));
    // The text typed into an empty field and the keys pressed after it; the row compares the last
    // move these bring about.
    struct Moves
    {
        const char *name;
        QString typed;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> then;
    };
    const Moves moves[] = {
        {"cursorPositionChanged: a", QStringLiteral("a"), {}},
        {"cursorPositionChanged: abc Home", QStringLiteral("abc"), {{Qt::Key_Home, {}}}},
        {"cursorPositionChanged: abc Left", QStringLiteral("abc"), {{Qt::Key_Left, {}}}},
        {"cursorPositionChanged: abc Right", QStringLiteral("abc"), {{Qt::Key_Right, {}}}},
        {"cursorPositionChanged: abc Home Right",
         QStringLiteral("abc"),
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}}},
        {"cursorPositionChanged: abc Backspace", QStringLiteral("abc"), {{Qt::Key_Backspace, {}}}},
        {"cursorPositionChanged: abc Delete", QStringLiteral("abc"), {{Qt::Key_Delete, {}}}},
        {"cursorPositionChanged: abc Left Delete",
         QStringLiteral("abc"),
         {{Qt::Key_Left, {}}, {Qt::Key_Delete, {}}}},
        {"cursorPositionChanged: abc Home End",
         QStringLiteral("abc"),
         {{Qt::Key_Home, {}}, {Qt::Key_End, {}}}},
        {"cursorPositionChanged: abc efg Home Ctrl+Right",
         QStringLiteral("abc efg"),
         {{Qt::Key_Home, {}}, {Qt::Key_Right, ctrl}}},
        {"cursorPositionChanged: abc efg Ctrl+Left",
         QStringLiteral("abc efg"),
         {{Qt::Key_Left, ctrl}}},
    };
    // The last move may be that of the typing: Right at the end of "abc" goes nowhere, so "2→3"
    // from the c stands. Where the key does move the caret its own step is last, as "3→0" for Home
    // or "0→4" for Ctrl+Right from the start of "abc efg".
    for (const Moves &m : moves) {
        r.push_back(same(m.name, [m](auto &e) {
            Said said(&e);
            keys(&e, m.typed);
            for (const auto &[k, mods] : m.then)
                key(&e, k, mods);
            return said.lastMove();
        }));
    }
    // A fresh field has its caret at 0 and setText() puts it at the end, so the move is "0→4".
    r.push_back(same("the first cursorPositionChanged after setText", [](auto &e) {
        Said said(&e);
        e.setText(QStringLiteral("hola"));
        return said.lastMove();
    }));

    // Selecting.
    r.push_back(same("Shift+Right selects", [](auto &e) {
        e.setText(kAbc);
        // Home comes before the Said, so dropping back to the start is not counted. The nine steps
        // then select "Abc defg " with the caret at 9, and the plain Home at the end has to drop
        // that selection.
        key(&e, Qt::Key_Home);
        Said said(&e);
        key(&e, Qt::Key_Right, shift, 9);
        QString s = state(e) + QStringLiteral(" selection %1").arg(said.count("selection"));
        key(&e, Qt::Key_Home);
        return s + kSep + state(e);
    }));
    r.push_back(
        differs("Shift+Left then Left", kLeftCollapses,
                QStringLiteral("«0123» caret 3 selected «3» from 3 / «0123» caret 2 selected"
                               " «23» from 2 / «0123» caret 2"),
                [](auto &e) {
                    e.setText(QStringLiteral("0123"));
                    key(&e, Qt::Key_Left, shift);
                    QString s = state(e);
                    key(&e, Qt::Key_Left, shift);
                    s += kSep + state(e);
                    // The caret stands at 2, which is also where the selection starts. The
                    // toolkit's field stays there and just drops the selection, while a step from
                    // the caret would end at 1.
                    key(&e, Qt::Key_Left);
                    return s + kSep + state(e);
                }));
    // The last sign is at 34, so 34 with 1 just fits and 34 with 2 runs past the end. A negative
    // length selects backwards: 34 with -1 takes the sign before, and 1 with -2 would reach before
    // the start. A start of -1 lies outside the text.
    const std::pair<int, int> selections[]
        = {{0, 1}, {0, 2}, {0, 4}, {-1, 0}, {34, 1}, {34, 2}, {34, -1}, {1, -2}, {-1, -1}};
    for (const auto &[start, length] : selections) {
        r.push_back(same(QStringLiteral("setSelection(%1, %2)").arg(start).arg(length).toUtf8(),
                         [start, length](auto &e) {
                             e.setText(kAbc);
                             e.setSelection(start, length);
                             return state(e);
                         }));
    }
    r.push_back(same("setSelection puts the caret at its end", [](auto &e) {
        e.setText(QStringLiteral("This is a long piece of text"));
        // The caret goes to start plus length, so the same five signs give 5 when selected
        // forwards and 0 when selected backwards from 5.
        e.setSelection(0, 5);
        QString at = QString::number(e.cursorPosition());
        e.setSelection(5, -5);
        return at + u' ' + QString::number(e.cursorPosition());
    }));
    r.push_back(same("Delete takes the selection", [](auto &e) {
        e.setText(QStringLiteral("bar"));
        e.selectAll();
        key(&e, Qt::Key_Delete);
        QString s = state(e);
        e.setText(QStringLiteral("bar"));
        e.selectAll();
        // The menu is handed over to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        for (QAction *a : menu->actions()) {
            // The entry is found by its text in Qt's own translation context, so this works in
            // whatever language is loaded, as long as the toolkit's menu takes its word from there
            // too. With no match nothing is triggered and "bar" stays in the result.
            if (a->text() == QCoreApplication::translate("QLineEdit", "Delete"))
                a->trigger();
        }
        return s + kSep + state(e);
    }));
    r.push_back(same("Tab keeps a selection it finds", [](auto &e) {
        e.setText(QStringLiteral("hello world"));
        // Sent straight to the field, which has the focus already, so that just its answer to the
        // Tab reason is seen. With nothing selected, tabbing in selects the whole text; the second
        // time the five selected signs must stay as they are.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&e, &in);
        QString s = state(e);
        e.setSelection(0, 5);
        QCoreApplication::sendEvent(&e, &in);
        return s + kSep + state(e);
    }));
    r.push_back(same("a selection is dropped when the window is shown again", [](auto &e) {
        QWidget *window = e.window();
        window->hide();
        // e is a reference, so its type has to be stripped to make a second field of the same
        // kind. The window is its parent and frees it.
        auto *other = new std::remove_reference_t<decltype(e)>(window);
        window->layout()->addWidget(other);
        other->setText(QStringLiteral("some text 1"));
        e.setText(QStringLiteral("some text 2"));
        other->setFocus();
        window->show();
        e.setFocus();
        e.selectAll();
        // The focus passes to the other field while the window is hidden, so the first one has to
        // give up its selection when the window comes back without it.
        window->hide();
        other->setFocus();
        window->show();
        window->activateWindow();
        (void)QTest::qWaitFor([&] { return other->hasFocus(); });
        QCoreApplication::sendPostedEvents(); // the fields look again once the focus settled
        // The mark tells whether the focus really went to the other field, without which the state
        // alone would say little.
        return state(e) + (other->hasFocus() ? QStringLiteral(" other") : QString());
    }));

    // Clipboard.
    r.push_back(differs("cut, copy, paste and delete", kFirstLine,
                        QStringLiteral("«A» / «Abcdefg defg hijklmno» caret 21"), [](auto &e) {
                            e.setText(QStringLiteral("A\nB\nC\n"));
                            // Six covers the whole text with its breaks in Qt's field and reaches
                            // past the single A in the toolkit's. Cutting and pasting back must
                            // then give the text the field started with.
                            e.setSelection(0, 6);
                            e.cut();
                            key(&e, Qt::Key_Home);
                            e.paste();
                            const QString lines = QStringLiteral("«%1»").arg(e.text());
                            e.setText(QStringLiteral("Abc defg hijklmno"));
                            e.setSelection(0, 3);
                            // "Abc" moves to the end, and del() takes the space that was left in
                            // front: "defg hijklmnoAbc".
                            e.cut();
                            key(&e, Qt::Key_End);
                            e.paste();
                            key(&e, Qt::Key_Home);
                            e.del();
                            e.setSelection(0, 4);
                            e.copy();
                            key(&e, Qt::Key_End);
                            e.paste();
                            // After pasting "defg" the text has 20 signs; seven steps back give
                            // 13, and the space there parts "hijklmno" from "Abcdefg".
                            key(&e, Qt::Key_Left, {}, 7);
                            key(&e, Qt::Key_Space);
                            // The leading "defg " goes by del(), which must leave the clipboard
                            // alone: the paste below still has to bring "defg".
                            e.setSelection(0, 5);
                            e.del();
                            key(&e, Qt::Key_End);
                            key(&e, Qt::Key_Space);
                            e.paste();
                            key(&e, Qt::Key_Home);
                            // The word step takes the space behind the word as well, so "hijklmno
                            // " is what gets cut, leaving "Abcdefg defg".
                            key(&e, Qt::Key_Right, ctrl | shift);
                            e.cut();
                            key(&e, Qt::Key_End);
                            key(&e, Qt::Key_Space);
                            e.paste();
                            // The pasted word brought its space along. Cutting that last sign
                            // leaves the 21 signs the row expects.
                            key(&e, Qt::Key_Left, shift);
                            e.cut();
                            return lines + kSep + state(e);
                        }));
    r.push_back(same("Ctrl+X without a selection", [](auto &e) {
        // Emptied first, so that anything a cut without a selection put on the clipboard would
        // show.
        QGuiApplication::clipboard()->clear();
        e.setText(QStringLiteral("test"));
        // The caret stands before the first letter, so a cut that took a sign without a selection
        // would change the text. With the t selected, the same keys must leave "est" and put "t"
        // on the clipboard.
        e.setCursorPosition(0);
        key(&e, Qt::Key_X, ctrl);
        QString s = state(e) + QStringLiteral(" «") + QGuiApplication::clipboard()->text()
            + QStringLiteral("»");
        e.setSelection(0, 1);
        key(&e, Qt::Key_X, ctrl);
        return s + kSep + state(e) + QStringLiteral(" «") + QGuiApplication::clipboard()->text()
            + QStringLiteral("»");
    }));

    // Keys with modifiers.
    const std::pair<const char *, Qt::KeyboardModifiers> plus[] = {
        {"no modifier", {}},
        {"Ctrl", ctrl},
        {"Ctrl+Shift", ctrl | shift},
        {"Ctrl+Alt (AltGr)", ctrl | Qt::AltModifier},
    };
    // Windows reports AltGr as Ctrl and Alt together, and many keyboards type signs with it, so a
    // field has to tell that pair from a plain Ctrl shortcut.
    for (const auto &[name, mods] : plus) {
        r.push_back(
            same(QStringLiteral("+ with %1").arg(QLatin1String(name)).toUtf8(), [mods](auto &e) {
                QTest::keyPress(&e, Qt::Key_Plus, mods);
                return state(e);
            }));
    }
    r.push_back(same("+ with Alt", [](auto &e) {
        QTest::keyPress(&e, Qt::Key_Plus, Qt::AltModifier);
        return state(e);
    }));
    r.push_back(same("Return", [](auto &e) {
        Said said(&e);
        key(&e, Qt::Key_Return);
        // The count is read at three moments: after Return in an empty field, over the typing and
        // the moving keys, Escape among them, and after a last Return. Only Return may raise it,
        // which gives "1 0 2".
        const int first = said.count("return");
        keys(&e, QStringLiteral("Abc d"));
        key(&e, Qt::Key_Home);
        key(&e, Qt::Key_End);
        key(&e, Qt::Key_Escape);
        const int typing = said.count("return") - first;
        key(&e, Qt::Key_Return);
        return QStringLiteral("%1 %2 %3").arg(first).arg(typing).arg(said.count("return"));
    }));

    // Undo.
    struct Undone
    {
        const char *name;
        std::function<void(QWidget *)> steps;
        QString ours; // after one level of undo
    };
    const Undone undos[] = {
        {"undo after typing, moving, selecting and deleting",
         [](QWidget *w) {
             // The deletion of "34" is a step of its own, so the first Undo brings back "1234" and
             // does not touch the typing.
             keys(w, QStringLiteral("1234"));
             key(w, Qt::Key_Home);
             key(w, Qt::Key_Right, {}, 2);
             key(w, Qt::Key_Right, shift, 2);
             key(w, Qt::Key_Delete);
         },
         QStringLiteral("12 | 1234 | 12 | 1234")},
        {"undo after delete, undo and another delete",
         [](QWidget *w) {
             keys(w, QStringLiteral("AB12"));
             key(w, Qt::Key_Home);
             key(w, Qt::Key_Right, shift, 2);
             key(w, Qt::Key_Delete);
             // This Undo comes in the middle of the steps; the deletion after it must become the
             // one step that can be undone. Right leaves the caret at 2, so "12" is selected and
             // goes, and "AB" remains.
             key(w, Qt::Key_Z, ctrl);
             key(w, Qt::Key_Right);
             key(w, Qt::Key_Right, shift, 2);
             key(w, Qt::Key_Delete);
         },
         QStringLiteral("AB | AB12 | AB | AB12")},
        {"undo after typing over a selection",
         [](QWidget *w) {
             keys(w, QStringLiteral("abcd"));
             key(w, Qt::Key_Left, {}, 2);
             keys(w, QStringLiteral("1234"));
             key(w, Qt::Key_Left, shift, 4);
             keys(w, QStringLiteral("5"));
             // Brings back "1234" and its selection with it: the 6 typed next replaces all four
             // signs, which gives "ab6cd".
             key(w, Qt::Key_Z, ctrl);
             keys(w, QStringLiteral("6"));
         },
         QStringLiteral("ab6cd | ab1234cd | ab6cd | ab1234cd")},
        {"undo after typing and a backspace",
         [](QWidget *w) {
             keys(w, QStringLiteral("ABC"));
             // A backspace right after typing belongs to the same run, so one Undo takes both and
             // leaves the field empty rather than showing "ABC".
             key(w, Qt::Key_Backspace);
         },
         QStringLiteral("AB |  | AB | ")},
        {"undo after typing, a backspace and typing",
         [](QWidget *w) {
             keys(w, QStringLiteral("ABC"));
             key(w, Qt::Key_Backspace);
             // Typing after a backspace starts a new step, so one Undo takes just the Z and shows
             // "AB".
             keys(w, QStringLiteral("Z"));
         },
         QStringLiteral("ABZ | AB | ABZ | AB")},
        {"undo after overwriting the selected text",
         [](QWidget *w) {
             keys(w, QStringLiteral("123"));
             key(w, Qt::Key_Home);
             key(w, Qt::Key_End, shift);
             // Removing the selection and typing the three letters make one step; Undo goes
             // straight from "ABC" to "123".
             keys(w, QStringLiteral("ABC"));
         },
         QStringLiteral("ABC | 123 | ABC | 123")},
    };
    for (const Undone &u : undos) {
        r.push_back(differs(u.name, kOneUndo, u.ours, [u](auto &e) {
            u.steps(&e);
            return undone(e);
        }));
    }
    r.push_back(differs("undo pastes", kOneUndo,
                        QStringLiteral("initialtesttestadd | initialtesttest | initialtesttestadd"
                                       " | initialtesttest / initialtesttest"),
                        [](auto &e) {
                            QGuiApplication::clipboard()->setText(QStringLiteral("test"));
                            e.setText(QStringLiteral("initial"));
                            e.paste();
                            e.paste();
                            // Each paste and the insert are steps of their own, so the first Undo
                            // takes "add" alone. The second brings it back, and the third leaves
                            // "initialtesttest" for what follows.
                            e.insert(QStringLiteral("add"));
                            const QString u = undone(e);
                            e.selectAll();
                            // Pasting an empty text over a selection must not remove the selected
                            // text.
                            QGuiApplication::clipboard()->setText(QString());
                            e.paste();
                            return u + kSep + e.text();
                        }));
    r.push_back(
        differs("clear can be undone", kSetTextFresh, QStringLiteral("«» caret 0"), [](auto &e) {
            // clear() starts afresh, so the Undo finds nothing, where Qt's field brings the text
            // back.
            e.insert(QStringLiteral("I am Legend"));
            e.clear();
            e.undo();
            return state(e);
        }));
    r.push_back(same("undo then redo a removed selection", [](auto &e) {
        e.setText(QStringLiteral("a"));
        e.selectAll();
        key(&e, Qt::Key_Delete);
        key(&e, Qt::Key_Z, ctrl);
        // Redoes the deletion, which leaves the field empty again. Were the a still there and not
        // selected, the typing would give "aab".
        key(&e, Qt::Key_Z, ctrl | shift);
        keys(&e, QStringLiteral("ab"));
        return state(e);
    }));
    r.push_back(differs("undo after insert, select all, backspace, insert", kOneUndo,
                        QStringLiteral("«» caret 0 / «bbb» caret 3 selected «bbb» from 0"),
                        [](auto &e) {
                            e.insert(QStringLiteral("aaa"));
                            e.selectAll();
                            key(&e, Qt::Key_Backspace);
                            e.insert(QStringLiteral("bbb"));
                            // Takes back the last insert. The second Undo then restores "bbb" and
                            // selects it, where a history would go on to "aaa".
                            e.undo();
                            const QString s = state(e);
                            e.undo();
                            return s + kSep + state(e);
                        }));

    // Input methods.
    for (const int caret : {4, 3, 0}) {
        for (const auto &[from, length] :
             {std::pair{0, 0}, std::pair{-caret, 4}, std::pair{0, 4}, std::pair{-caret, 0}}) {
            for (const QString &text : {QString(), QStringLiteral("x"), QString(16, u'x')}) {
                const QString name = QStringLiteral("commit «%1» at %2 over %3+%4")
                                         .arg(text.left(3))
                                         .arg(caret)
                                         .arg(from)
                                         .arg(length);
                r.push_back(same(name.toUtf8(), [=](auto &e) {
                    e.setMaxLength(4);
                    // Leaves the caret at the end of the inserted letters, so that -caret as the
                    // start of a range means the start of the text.
                    e.insert(QString(caret, u'a'));
                    commit(&e, text, from, length);
                    // As Qt's test: the caret stays in the text, the text within the limit.
                    const bool sound = e.cursorPosition() >= 0
                        && e.cursorPosition() <= e.text().size()
                        && e.text().size() <= e.maxLength();
                    // A sound result is the same word for both fields, so these rows ask for the
                    // bounds and not for the same text. Only a result outside them shows its
                    // state.
                    return sound ? QStringLiteral("sound") : state(e);
                }));
            }
        }
    }
    r.push_back(same("input method selection", [](auto &e) {
        e.setText(QStringLiteral("Lorem ipsum dolor sit amet"));
        // An empty selection is none, so the first start read is -1.
        e.setSelection(0, 0);
        Said said(&e);
        QString s = QString::number(e.selectionStart());
        e.setSelection(0, 5);
        s += u' ' + QString::number(e.selectionStart());
        // An input method moves the selection by an attribute holding a start and a length: 12 and
        // 5 are "dolor". Length 0 drops it, so the starts read "-1 0 12 -1", and the signal is due
        // three times, once for each change.
        QInputMethodEvent select(QString(),
                                 {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, 12, 5,
                                                               QVariant())});
        QCoreApplication::sendEvent(&e, &select);
        s += u' ' + QString::number(e.selectionStart());
        QInputMethodEvent none(QString(),
                               {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, 0, 0,
                                                             QVariant())});
        QCoreApplication::sendEvent(&e, &none);
        return s + QStringLiteral(" selection %1").arg(said.count("selection"));
    }));
    r.push_back(same("input method enabled, not when disabled", [](auto &e) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(&e, &query);
        QString s = query.value(Qt::ImEnabled).toString();
        // The same query object is sent again, so its answer has to be overwritten by the disabled
        // field.
        e.setEnabled(false);
        QCoreApplication::sendEvent(&e, &query);
        s += u' ' + query.value(Qt::ImEnabled).toString();
        e.setEnabled(true);
        return s;
    }));
    r.push_back(same("input method hints", [](auto &e) {
        e.setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        return QString::number(e.inputMethodQuery(Qt::ImHints).toInt());
    }));
    r.push_back(same("input method positions", [](auto &e) {
        e.setText(QStringLiteral("hola mundo"));
        // Selects "la " with the anchor at 2 and the caret at 5, so the anchor and the caret
        // differ, and the text parts into "hola " before the caret and "mundo" after it.
        e.setSelection(2, 3);
        QStringList s;
        for (const Qt::InputMethodQuery q :
             {Qt::ImCursorPosition, Qt::ImAnchorPosition, Qt::ImAbsolutePosition,
              Qt::ImSurroundingText, Qt::ImCurrentSelection, Qt::ImTextBeforeCursor,
              Qt::ImTextAfterCursor, Qt::ImMaximumTextLength, Qt::ImReadOnly})
            s << e.inputMethodQuery(q).toString();
        return s.join(u'|');
    }));
    r.push_back(same("a run typed with keys and an input method undoes at once", [](auto &e) {
        keys(&e, QStringLiteral("canci"));
        // The accent arrives by the input method between typed letters. If it were a step of its
        // own, one Undo would leave part of "canción" standing.
        commit(&e, QStringLiteral("ó"));
        keys(&e, QStringLiteral("n"));
        key(&e, Qt::Key_Z, ctrl);
        return state(e);
    }));

    // Editing finished.
    r.push_back(same("editingFinished on leaving, not for a menu", [](auto &e) {
        QWidget *window = e.window();
        auto *other = new std::remove_reference_t<decltype(e)>(window);
        window->layout()->addWidget(other);
        Said said(&e);
        keys(&e, QStringLiteral("x"));
        other->setFocus();
        (void)QTest::qWaitFor([&] { return other->hasFocus(); });
        // Read before the focus returns, so leaving the field and opening the menu are counted
        // apart. The second number must not grow for the menu.
        const int left = said.count("finished");
        e.setFocus();
        keys(&e, QStringLiteral("y"));
        auto *menu = new QMenu(&e);
        menu->addAction(QStringLiteral("foo"));
        // popup() returns at once, where exec() would wait here for someone to close the menu.
        menu->popup(e.mapToGlobal(QPoint()));
        (void)QTest::qWaitFor([&] { return menu->isVisible(); });
        delete menu;
        return QStringLiteral("%1 %2").arg(left).arg(said.count("finished"));
    }));
    r.push_back(same("editingFinished on leaving unedited", [](auto &e) {
        QWidget *window = e.window();
        auto *other = new std::remove_reference_t<decltype(e)>(window);
        window->layout()->addWidget(other);
        // Covers three moments at once: leaving the field untouched, Return after an edit, and
        // leaving straight after that Return. The counts show which of them send editingFinished.
        Said said(&e);
        other->setFocus();
        (void)QTest::qWaitFor([&] { return other->hasFocus(); });
        e.setFocus();
        keys(&e, QStringLiteral("x"));
        key(&e, Qt::Key_Return);
        other->setFocus();
        (void)QTest::qWaitFor([&] { return other->hasFocus(); });
        return said.counts();
    }));

    // Text beyond Latin.
    const QString hebrew = QStringLiteral("\u05d0\u05d1\u05d2");
    // Texts of one direction and texts that change it once or twice, since the order of the signs
    // in the string and the order on screen part where the direction changes.
    const std::pair<const char *, QString> bidi[] = {
        {"Latin", QStringLiteral("abc")},
        {"Hebrew", hebrew},
        {"Hebrew after Latin", QStringLiteral("abc") + hebrew},
        {"Latin after Hebrew", hebrew + QStringLiteral("abc")},
        {"Latin, Hebrew, Latin", QStringLiteral("abc") + hebrew + QStringLiteral("abc")},
        {"Hebrew, Latin, Hebrew", hebrew + QStringLiteral("abc") + hebrew},
    };
    for (const auto &[name, text] : bidi) {
        r.push_back(same(QStringLiteral("Right through %1").arg(QLatin1String(name)).toUtf8(),
                         [text](auto &e) {
                             e.setText(text);
                             e.setCursorPosition(0);
                             QStringList at;
                             // One press more than there are signs, to see that the caret stays at
                             // the end: "abc" gives "1 2 3 3".
                             for (int i = 0; i <= text.size(); ++i) {
                                 // The first letter with a direction decides: a text that starts
                                 // in Hebrew reads from the right, so Left is the key that goes on
                                 // through it, while "abc" followed by Hebrew counts as left to
                                 // right.
                                 key(&e, e.text().isRightToLeft() ? Qt::Key_Left : Qt::Key_Right);
                                 at << QString::number(e.cursorPosition());
                             }
                             return at.join(u' ');
                         }));
    }
    const std::pair<const char *, QString> scripts[] = {
        {"Spanish", QStringLiteral("¿Qué tal, señor? Ñandú")},
        {"Hebrew", QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd")},
        {"Arabic",
         QStringLiteral(
             "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")},
        {"Hebrew and Latin",
         QStringLiteral("\u05e9\u05dc\u05d5\u05dd IRC \u05e2\u05d5\u05dc\u05dd")},
    };
    for (const auto &[name, text] : scripts) {
        r.push_back(
            same(QStringLiteral("cursorPositionAt across %1").arg(QLatin1String(name)).toUtf8(),
                 [text](auto &e) {
                     e.setText(text);
                     e.repaint(); // Qt's field scrolls when it paints
                     QStringList at;
                     // Every third pixel, from a little outside the left edge to a little outside
                     // the right, so positions beyond the text and beyond the field are compared
                     // too. The caret's x is added to show that it is drawn at the same place.
                     for (int x = -4; x < e.width() + 4; x += 3)
                         at << QString::number(e.cursorPositionAt(QPoint(x, 5)));
                     return at.join(u' ')
                         + QStringLiteral(" caret x %1")
                               .arg(
                                   e.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x());
                 }));
    }
    // One letter with fifty accents on it counts as a single sign for the user, though it takes 51
    // places in the string. Right must go to 51 in one step, and Delete must take it all and leave
    // "b".
    const QString marks = QStringLiteral("a") + QString(50, QChar(0x301)) + QStringLiteral("b");
    r.push_back(same("Right and Delete over fifty combining marks", [marks](auto &e) {
        e.setText(marks);
        e.setCursorPosition(0);
        key(&e, Qt::Key_Right);
        const QString right = QString::number(e.cursorPosition());
        key(&e, Qt::Key_Home);
        key(&e, Qt::Key_Delete);
        return right + u' ' + state(e);
    }));
    r.push_back(same("words in Spanish punctuation", [](auto &e) {
        e.setText(QStringLiteral("¿Qué tal, señor?"));
        key(&e, Qt::Key_Home);
        // Shows where the word step ends with the mark standing before the first word; Ctrl+Delete
        // from the same place then shows how much of the text goes.
        key(&e, Qt::Key_Right, ctrl | shift);
        const QString s = state(e);
        key(&e, Qt::Key_Home);
        key(&e, Qt::Key_Delete, ctrl);
        return s + kSep + state(e);
    }));
    return r;
}

// One field alone in a shown and focused window.
template <typename E>
QString run(const std::function<QString(E &)> &body, E *field)
{
    // Adding the field to the layout makes the window its parent, so it is freed with the window
    // on return; the caller must not touch it afterwards. The body runs before that and hands back
    // a string of its own.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    // The same size for both fields, as the rows that ask for positions by pixel depend on the
    // width.
    window.resize(300, 60);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QStringLiteral("not shown");
    // Keys and focus signals need an active window, so the body must not start before the window
    // is shown and active.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return QStringLiteral("not active");
    // A neutral reason: coming in by Tab would make the field select its text.
    field->setFocus(Qt::OtherFocusReason);
    return body(*field);
}

} // namespace

// One test function run over the table: the _data function names a row for each entry of rows(),
// and Qt Test calls the other once for each name. The class is declared in a .cpp file, so the moc
// file has to be included at its end.
class TestLineEditSideBySide : public QObject
{
    Q_OBJECT

private slots:
    void behavesAsQtsFieldOrAsWindows_data();
    void behavesAsQtsFieldOrAsWindows();
};

void TestLineEditSideBySide::behavesAsQtsFieldOrAsWindows_data()
{
    // The column holds just the index into rows(), and the test function looks the entry up again.
    QTest::addColumn<int>("row");
    const auto all = rows();
    for (int i = 0; i < int(all.size()); ++i)
        QTest::newRow(all[i].name.constData()) << i;
}

void TestLineEditSideBySide::behavesAsQtsFieldOrAsWindows()
{
    QFETCH(int, row);
    // Built again in the same order, so the index still means the row that gave the name.
    const Row r = rows()[size_t(row)];
    auto *qtField = new QLineEdit;
    // setValidator() does not take ownership, so the field is made the parent and the two go
    // together.
    qtField->setValidator(new Anything(qtField));
    // The two runs follow each other, each in a window of its own that is gone before the next.
    // They share the clipboard, so a row that reads it has to put its own contents there first.
    const QString qt = run<QLineEdit>(r.qt, qtField);
    const QString ours = run<tk::LineEdit>(r.ours, new tk::LineEdit);
    if (!r.windows) {
        QCOMPARE(ours, qt);
        return;
    }
    // A Windows difference: the toolkit's field does what Windows does, which Qt's does not.
    const QString noLonger = QStringLiteral("no longer differs: %1").arg(qt);
    // Checked first: if Qt's field comes to show what ours does, the row is no longer a difference
    // and belongs among those made with same().
    QVERIFY2(ours != qt, qPrintable(noLonger));
    const QString why = QStringLiteral("%1\n   ours: %2\n   Qt's: %3\n   expected: %4")
                            .arg(QLatin1String(r.windows), ours, qt, r.oursShows);
    // Differing from Qt is not enough; the toolkit's field must show exactly what the row expects.
    // The message gives the reason and all three strings.
    QVERIFY2(ours == r.oursShows, qPrintable(why));
}

NEVGUIA_TEST_MAIN(TestLineEditSideBySide)
#include "tst_lineedit_sidebyside.moc"
