// Random user input over every window, seeded and repeatable: clicks, double clicks, right
// presses, typing (long, pasted, control and non-Windows-1252 characters), keys, mnemonics,
// short-cuts, menu entries, closing by every path (the close function, Alt+F4, the system
// menu, the close button, the window manager's close, Ctrl+F4), maximising and restoring MDI children, tile and cascade,
// the channel window opened and closed over and over across restarts of the program. Events
// run between steps, as in the program, so windows become active and paint, and keys reach the
// active window wherever it is. After every step the registry's invariants and what the user
// sees must hold. Each seed reports which windows and which kinds of action it reached, and
// fails when one was never reached or when fewer steps ran than asked. A failing seed prints
// the steps that lead to the failure.
//
// NEVGUIA_SOAK_SEEDS (numbers separated by commas or blanks) and NEVGUIA_SOAK_STEPS (steps per
// seed) replace the fixed seeds and the step count; NEVGUIA_SOAK_TRACE=1 prints every step.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

// Clipboard data whose owner has ended, as X11 then gives it: no formats, no data.
class VanishedData : public QMimeData
{
public:
    QStringList formats() const override { return {}; }
    bool hasFormat(const QString &) const override { return false; }

protected:
    QVariant retrieveData(const QString &, QMetaType) const override { return {}; }
};

// The steps each seed runs unless NEVGUIA_SOAK_STEPS says otherwise; chosen so that the whole
// soak fits the test command's time in the sanitizer build as well.
constexpr int kDefaultSteps = 6000;
// Below this many steps a seed is too short to be expected to reach everything.
constexpr int kStepsForFullCoverage = 5000;

const char *const kWindowClasses[] = {"TForm1",  "TForm2",  "TForm3", "TForm4", "TForm5",
                                      "TForm6",  "TForm7",  "TForm8", "TForm9", "TForm10",
                                      "TForm11", "TForm12", "TForm13"};

const char *const kActionKinds[] = {"click",          "double click",
                                    "right press",    "typing",
                                    "paste",          "key",
                                    "mnemonic",       "menu entry",
                                    "popup entry",    "close function",
                                    "Alt+F4",         "system menu close",
                                    "close button",   "window manager close",
                                    "Ctrl+F4",        "maximise",
                                    "restore",        "tile",
                                    "cascade",        "channel opened",
                                    "channel closed", "restart"};

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QWidget *win = w->window();
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return QStringLiteral("%1/%2").arg(QString::fromLatin1(win->metaObject()->className()), name);
}

// The form a widget belongs to: the innermost tk::Form around it (an MDI child inside the main
// window counts as itself).
const tk::Form *formOf(const QObject *o)
{
    for (; o; o = o->parent()) {
        if (auto *form = qobject_cast<const tk::Form *>(o))
            return form;
    }
    return nullptr;
}

template <typename T>
T *child(const QWidget *w, const char *name)
{
    return w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
}

// What each window went through: shown active, painted, given a key.
class Coverage : public QObject
{
public:
    Coverage() { qApp->installEventFilter(this); }
    ~Coverage() override { qApp->removeEventFilter(this); }

    std::map<QByteArray, int> activated, painted, keyed;
    std::map<QByteArray, int> actions;

    void count(const char *kind) { ++actions[kind]; }

    QString line(quint32 seed, int steps) const
    {
        QStringList windows;
        for (const char *cls : kWindowClasses) {
            windows.append(QStringLiteral("%1 %2/%3/%4")
                               .arg(QLatin1String(cls))
                               .arg(value(activated, cls))
                               .arg(value(painted, cls))
                               .arg(value(keyed, cls)));
        }
        QStringList kinds;
        for (const char *kind : kActionKinds)
            kinds.append(
                QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(value(actions, kind)));
        return QStringLiteral(
                   "seed %1, %2 steps; windows (activated/painted/keyed): %3; actions: %4")
            .arg(seed)
            .arg(steps)
            .arg(windows.join(QStringLiteral(", ")), kinds.join(QStringLiteral(", ")));
    }

    // What was never reached, empty when everything was.
    QStringList missing() const
    {
        QStringList result;
        for (const char *cls : kWindowClasses) {
            if (!value(activated, cls) || !value(painted, cls) || !value(keyed, cls))
                result.append(QStringLiteral("window %1").arg(QLatin1String(cls)));
        }
        for (const char *kind : kActionKinds) {
            if (!value(actions, kind))
                result.append(QStringLiteral("action %1").arg(QLatin1String(kind)));
        }
        // Opened and closed over and over, not once.
        for (const char *kind : {"channel opened", "channel closed", "restart"}) {
            if (value(actions, kind) == 1)
                result.append(QStringLiteral("action %1 more than once").arg(QLatin1String(kind)));
        }
        return result;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowActivate && type != QEvent::Paint && type != QEvent::KeyPress)
            return false;
        const tk::Form *form = formOf(watched);
        if (!form)
            return false;
        const QByteArray cls = form->metaObject()->className();
        if (type == QEvent::WindowActivate && watched == form->window())
            ++activated[cls];
        else if (type == QEvent::Paint)
            ++painted[cls];
        else if (type == QEvent::KeyPress)
            ++keyed[cls];
        // An MDI child is active when its sub-window is the active one of an active frame.
        if (type == QEvent::WindowActivate && watched == Form1 && Form1) {
            if (QMdiSubWindow *sub = Form1->mdiArea()->activeSubWindow(); sub && sub->widget())
                ++activated[sub->widget()->metaObject()->className()];
        }
        return false;
    }

private:
    static int value(const std::map<QByteArray, int> &m, const char *key)
    {
        const auto it = m.find(QByteArray(key));
        return it == m.end() ? 0 : it->second;
    }
};

class Soak
{
public:
    explicit Soak(quint32 seed)
        : m_rng(seed)
        , m_seed(seed)
    {
        m_popupTimer.setSingleShot(true);
        m_popupTimer.setInterval(0);
        QObject::connect(&m_popupTimer, &QTimer::timeout, [this] { handlePopup(); });
    }

    // Returns an empty string when every invariant held, else the report.
    QString run(int steps)
    {
        // Nothing of an earlier seed may shape this one: the clipboard starts the same, and no
        // earlier press can pair with the first click into a double click.
        QGuiApplication::clipboard()->setText(QStringLiteral("portapapeles\nde dos líneas"));
        m_session = std::make_unique<testing::Session>();
        QTest::mouseClick(Form1, Qt::MiddleButton);
        startRun();
        for (int i = 0; i < steps; ++i) {
            m_stepIndex = i;
            const quint64 helpBefore = helpShownCount();
            m_echo.reset();
            m_mayEditStatus = false;
            m_mayEditInfo = false;
            const qint64 statusRevision = statusLogRevision();
            const auto before = visibleClasses();
            m_stepEntry.clear();
            m_stepButtonWindow.clear();
            step();
            m_popupTimer.stop();
            handlePopup();
            settle();
            learn(before);
            m_stepsRun = i + 1;
            const QString broken = checkInvariants(helpShownCount() != helpBefore, statusRevision);
            if (!broken.isEmpty())
                return report(broken);
        }
        m_session.reset();
        return {};
    }

    int stepsRun() const { return m_stepsRun; }
    const Coverage &coverage() const { return m_coverage; }

private:
    // Events run as in the program: activation, painting, deferred deletions. Timers stay out:
    // they fire by the clock, and a seed must replay exactly whatever the machine's speed.
    static void settle()
    {
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startRun()
    {
        m_firstChannel.clear();
        m_channelEverOpened = false;
        m_statusSeen = false;
    }

    void restart(const QString &why)
    {
        log(why);
        m_session.reset();
        m_session = std::make_unique<testing::Session>();
        m_coverage.count("restart");
        startRun();
    }

    void log(const QString &what)
    {
        m_log.append(QStringLiteral("step %1: %2").arg(m_stepIndex).arg(what));
        if (s_trace)
            std::fprintf(stderr, "seed %u %s\n", m_seed, qPrintable(m_log.constLast()));
        if (m_log.size() > 400)
            m_log.removeFirst();
    }

    QString report(const QString &broken) const
    {
        return QStringLiteral("seed %1, step %2: %3\nsteps so far (last %4):\n%5")
            .arg(m_seed)
            .arg(m_stepIndex)
            .arg(broken)
            .arg(m_log.size())
            .arg(m_log.join(QLatin1Char('\n')));
    }

    int pick(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }

    // Visible windows: top-level forms in a fixed order, then the MDI children.
    QList<tk::Form *> windows() const
    {
        QList<tk::Form *> result;
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            if (auto *form = qobject_cast<tk::Form *>(w); form && form->isVisible())
                result.append(form);
        }
        // The top-level list comes from a hash: order it, or a seed would not replay.
        std::sort(result.begin(), result.end(), [](QWidget *a, QWidget *b) {
            return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
        });
        if (Form1) {
            const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
            for (QMdiSubWindow *sub : subs) {
                if (auto *form = qobject_cast<tk::Form *>(sub->widget()); form && sub->isVisible())
                    result.append(form);
            }
        }
        return result;
    }

    tk::Form *randomWindow()
    {
        const auto wins = windows();
        return wins.isEmpty() ? nullptr : wins.at(pick(int(wins.size())));
    }

    static QList<QWidget *> controls(QWidget *window)
    {
        QList<QWidget *> result{window};
        const auto all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->isVisible() && !qobject_cast<QMenu *>(w))
                result.append(w);
        }
        return result;
    }

    QWidget *randomControl(QWidget *window)
    {
        const auto list = controls(window);
        return list.at(pick(int(list.size())));
    }

    static QMdiSubWindow *subOf(QWidget *window)
    {
        auto *form = qobject_cast<tk::Form *>(window);
        return form ? form->subWindow() : nullptr;
    }

    // Makes a window the active one, as a click on its title would.
    void activate(tk::Form *window)
    {
        if (QMdiSubWindow *sub = subOf(window)) {
            Form1->mdiArea()->setActiveSubWindow(sub);
            Form1->activateWindow();
        } else {
            window->activateWindow();
        }
        settle();
    }

    // Where the keyboard goes once the window is active: its focused control, sometimes
    // another of its controls first (as Tab or a click would choose).
    QWidget *keyTarget(tk::Form *window)
    {
        activate(window);
        if (pick(4) == 0) {
            QList<QWidget *> focusable;
            for (QWidget *w : controls(window)) {
                if (w != window && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    focusable.append(w);
            }
            if (!focusable.isEmpty())
                focusable.at(pick(int(focusable.size())))->setFocus(Qt::TabFocusReason);
        }
        QWidget *f = QApplication::focusWidget();
        if (f && formOf(f) == window)
            return f;
        if (QWidget *own = window->focusWidget())
            return own;
        return window;
    }

    static QWidget *surface(QWidget *w)
    {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            return area->viewport();
        return w;
    }

    QPoint randomPoint(QWidget *w)
    {
        const QSize s = w->size();
        return QPoint(pick(std::max(1, s.width())), pick(std::max(1, s.height())));
    }

    QString randomText()
    {
        switch (pick(9)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("/join #Tertulia");
        case 2:
            return QString(2000 + pick(3000), QLatin1Char('x'));
        case 3:
            return QStringLiteral("\t\x01\x07\x1b\r\n\x7f");
        case 4:
            return QStringLiteral("漢字 🙂 Ωμέγα \u202e \u200b");
        case 5:
            return QStringLiteral("hola & adiós ñandú ¿qué? ¡sí! €");
        case 6:
            // A pasted megabyte, rarely: a document's worth of lines, or one line without a
            // blank (encoded data).
            if (pick(20) == 0) {
                if (pick(2) == 0) {
                    QString line(1 << 20, QLatin1Char('x'));
                    for (qsizetype i = 0; i < line.size(); i += 11)
                        line[i] = QLatin1Char('0' + char(i % 10));
                    return line;
                }
                QString big;
                big.reserve((1 << 20) + 100);
                while (big.size() < (1 << 20))
                    big += QStringLiteral("Texto pegado desde otro programa, línea tras línea.\n");
                return big;
            }
            return QStringLiteral("pegado\nen dos líneas");
        default: {
            QString s;
            const int n = 1 + pick(12);
            for (int i = 0; i < n; ++i)
                s += QChar(0x20 + pick(0x5f));
            return s;
        }
        }
    }

    void noteKeyboardTarget(QWidget *target)
    {
        // Keys into the status log edit it, and keys into the info window's text edit that;
        // nothing else may change either.
        const tk::Form *form = formOf(target);
        if (!form || !qobject_cast<QPlainTextEdit *>(target))
            return;
        if (qstrcmp(form->metaObject()->className(), "TForm3") == 0)
            m_mayEditStatus = true;
        else if (form == Form4)
            m_mayEditInfo = true;
    }

    void typeInto(QWidget *target)
    {
        noteKeyboardTarget(target);
        const QString text = randomText();
        if (text.size() > 64 || text.contains(QLatin1Char('\n'))) {
            // Long or multi-line input arrives the way a paste would: all at once.
            m_coverage.count("paste");
            // Text fields also take it from the clipboard with Ctrl+V, now and then from data
            // whose owner has ended.
            if ((qobject_cast<QPlainTextEdit *>(target) || qobject_cast<tk::LineEdit *>(target))
                && pick(2) == 0) {
                const bool vanished = pick(8) == 0;
                log(QStringLiteral("paste %1 chars into %2 with Ctrl+V")
                        .arg(vanished ? 0 : text.size())
                        .arg(describe(target)));
                if (vanished)
                    QApplication::clipboard()->setMimeData(new VanishedData);
                else
                    QApplication::clipboard()->setText(text);
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                return;
            }
            log(QStringLiteral("paste %1 chars into %2").arg(text.size()).arg(describe(target)));
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(target, &commit);
        } else {
            log(QStringLiteral("type %1 chars into %2").arg(text.size()).arg(describe(target)));
            m_coverage.count("typing");
            const QPointer<QWidget> guard(target);
            for (const QChar c : text) {
                if (!guard)
                    break;
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    expectEcho(target);
                typeChar(target, c);
            }
        }
    }

    // Enter in the channel's command line echoes what it holds as the channel's last line.
    void expectEcho(QWidget *target)
    {
        auto *edit = qobject_cast<tk::LineEdit *>(target);
        const tk::Form *form = formOf(target);
        if (edit && form && qstrcmp(form->metaObject()->className(), "TForm2") == 0
            && edit->objectName() == QLatin1String("Edit1"))
            m_echo = QStringLiteral("<+nevadaGUIA> ") + edit->text();
    }

    static void typeChar(QWidget *target, QChar c)
    {
        Qt::Key key = Qt::Key_unknown;
        switch (c.unicode()) {
        case '\r':
            key = Qt::Key_Return;
            break;
        case '\n':
            key = Qt::Key_Enter;
            break;
        case '\t':
            key = Qt::Key_Tab;
            break;
        case 0x1b:
            key = Qt::Key_Escape;
            break;
        case 0x7f:
            key = Qt::Key_Delete;
            break;
        case 0x08:
            key = Qt::Key_Backspace;
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
                QTest::keyClick(target, c.toLatin1());
                return;
            }
        }
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }

    void pressKey(QWidget *target)
    {
        struct Key
        {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *name;
        };
        static const Key keys[] = {
            {Qt::Key_Return, {}, "Enter"},
            {Qt::Key_Return, {}, "Enter"},
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Escape, {}, "Esc"},
            {Qt::Key_Space, {}, "Space"},
            {Qt::Key_F1, {}, "F1"},
            {Qt::Key_F1, Qt::ShiftModifier, "Shift+F1"},
            {Qt::Key_F5, {}, "F5"},
            {Qt::Key_F2, {}, "F2"},
            {Qt::Key_F9, {}, "F9"},
            {Qt::Key_F12, {}, "F12"},
            {Qt::Key_N, Qt::AltModifier, "Alt+N"},
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        };
        const Key &k = keys[pick(int(std::size(keys)))];
        noteKeyboardTarget(target);
        log(QStringLiteral("key %1 on %2").arg(QLatin1String(k.name), describe(target)));
        m_coverage.count("key");
        if (k.key == Qt::Key_Return && k.mods == Qt::NoModifier)
            expectEcho(target);
        QTest::keyClick(target, k.key, k.mods);
    }

    void mnemonic(QWidget *target)
    {
        noteKeyboardTarget(target);
        const char letter = char('A' + pick(26));
        log(QStringLiteral("Alt+%1 on %2").arg(QLatin1Char(letter)).arg(describe(target)));
        m_coverage.count("mnemonic");
        QTest::keyClick(target, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
    }

    QList<QByteArray> visibleClasses() const
    {
        QList<QByteArray> result;
        for (tk::Form *w : windows())
            result.append(w->metaObject()->className());
        return result;
    }

    // Which menu entries bring up which window, learned as the soak goes: directly, or through
    // a button of the window that an entry brought up (the input request's OK shows the phone).
    void learn(const QList<QByteArray> &before)
    {
        if (tk::programEnded() || (m_stepEntry.isEmpty() && m_stepButtonWindow.isEmpty()))
            return;
        for (const QByteArray &cls : visibleClasses()) {
            if (before.contains(cls) || cls == "TForm4")
                continue;
            if (!m_stepEntry.isEmpty()) {
                m_shownBy[cls].insert(m_stepEntry);
                m_lastEntryFor[cls] = m_stepEntry;
            } else if (const auto it = m_lastEntryFor.find(m_stepButtonWindow);
                       it != m_lastEntryFor.end()) {
                m_shownBy[cls].insert(it->second);
                m_lastEntryFor[cls] = it->second;
            }
        }
    }

    void chooseMenuEntry()
    {
        auto leaves = testing::leaves(Form1->menuBar()->actions(), true);
        if (leaves.isEmpty())
            return;
        QAction *a = nullptr;
        // Half the time, an entry that brings up a window: the one that had the fewest keys so
        // far, or any. There are many entries and few windows, and every window must get its
        // share of the input.
        if (!m_shownBy.empty() && pick(2) == 0) {
            auto chosen = m_shownBy.begin();
            if (pick(2) == 0) {
                std::advance(chosen, pick(int(m_shownBy.size())));
            } else {
                for (auto it = m_shownBy.begin(); it != m_shownBy.end(); ++it) {
                    if (m_coverage.keyed[it->first] < m_coverage.keyed[chosen->first])
                        chosen = it;
                }
            }
            auto entry = chosen->second.begin();
            std::advance(entry, pick(int(chosen->second.size())));
            a = testing::action(*entry);
        } else {
            // The others come in a shuffled round, so that every entry is chosen within a round.
            if (m_menuRound.isEmpty()) {
                for (QAction *leaf : std::as_const(leaves))
                    m_menuRound.append(leaf->objectName());
                for (qsizetype i = m_menuRound.size() - 1; i > 0; --i)
                    m_menuRound.swapItemsAt(i, pick(int(i + 1)));
            }
            a = testing::action(m_menuRound.takeLast());
        }
        if (!a || !a->isVisible())
            return;
        if (a->objectName() == QLatin1String("Exit1") && pick(4) != 0)
            return; // ending the run is rarer than any other entry
        log(QStringLiteral("menu %1").arg(a->objectName()));
        m_coverage.count("menu entry");
        m_stepEntry = a->objectName();
        a->trigger();
    }

    // Closes a window by one of the ways a user has. A way counts as reached when it closed
    // the window (the status window refuses every way).
    void closeWindow(tk::Form *w)
    {
        const bool isChannel = qstrcmp(w->metaObject()->className(), "TForm2") == 0;
        const QPointer<tk::Form> guard(w);
        QMdiSubWindow *sub = w->subWindow();
        const char *kind = nullptr;
        switch (pick(sub ? 5 : 3)) {
        case 0:
            kind = "close function";
            log(QStringLiteral("close function on %1").arg(describe(w)));
            w->requestClose();
            break;
        case 1:
            if (sub) {
                // Ctrl+F4 closes the active MDI child, as on Windows.
                kind = "Ctrl+F4";
                log(QStringLiteral("Ctrl+F4 on %1").arg(describe(w)));
                QTest::keyClick(keyTarget(w), Qt::Key_F4, Qt::ControlModifier);
            } else {
                kind = "Alt+F4";
                log(QStringLiteral("Alt+F4 on %1").arg(describe(w)));
                QTest::keyClick(keyTarget(w), Qt::Key_F4, Qt::AltModifier);
            }
            break;
        case 2:
            if (sub) {
                kind = "system menu close";
                log(QStringLiteral("system menu close on %1").arg(describe(w)));
                if (QAction *close = systemMenuAction(sub, "&Close"))
                    close->trigger();
            } else {
                // The window manager's close button and system menu both ask the window.
                kind = "window manager close";
                log(QStringLiteral("close button on %1").arg(describe(w)));
                w->windowHandle()->close();
            }
            break;
        case 3:
            // What the title bar's close button does (a synthetic click cannot hit it: the
            // sub-window takes a press on its title bar for the start of a move).
            kind = "close button";
            log(QStringLiteral("close button on %1").arg(describe(w)));
            sub->close();
            break;
        default:
            if (pick(3) != 0) {
                kind = "close function";
                log(QStringLiteral("close function on %1").arg(describe(w)));
                w->requestClose();
                break;
            }
            // Alt+F4 in an MDI child closes the frame: the program ends.
            kind = "Alt+F4";
            log(QStringLiteral("Alt+F4 on %1").arg(describe(w)));
            QTest::keyClick(keyTarget(w), Qt::Key_F4, Qt::AltModifier);
            break;
        }
        settle();
        const bool closed = tk::programEnded() || !guard || !guard->isVisible()
            || (guard->subWindow() && !guard->subWindow()->isVisible());
        if (closed)
            m_coverage.count(kind);
        if (isChannel && (tk::programEnded() || !subWindowAlive(w)))
            m_coverage.count("channel closed");
    }

    bool subWindowAlive(QWidget *w) const
    {
        if (!Form1)
            return false;
        settle();
        const auto subs = Form1->mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() == w)
                return true;
        }
        return false;
    }

    // An entry of a sub-window's system menu by Qt's own text for it ("&Close", "Ma&ximize",
    // "&Restore"), in whatever language Qt speaks.
    static QAction *systemMenuAction(QMdiSubWindow *sub, const char *qtText)
    {
        QMenu *menu = sub->systemMenu();
        if (!menu)
            return nullptr;
        const QString text = QMdiSubWindow::tr(qtText);
        const auto actions = menu->actions();
        for (QAction *a : actions) {
            if (a->isVisible() && a->isEnabled() && a->text() == text)
                return a;
        }
        return nullptr;
    }

    static void doubleClickTitleBar(QMdiSubWindow *sub)
    {
        const int border
            = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        QTest::mouseDClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 3, border + height / 2));
    }

    void closeSomething()
    {
        tk::Form *w = randomWindow();
        if (!w || (w == Form1 && pick(6) != 0))
            return;
        closeWindow(w);
    }

    void maximiseOrRestore()
    {
        if (!Form1)
            return;
        const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        QList<QMdiSubWindow *> visible;
        for (QMdiSubWindow *sub : subs) {
            if (sub->isVisible())
                visible.append(sub);
        }
        if (visible.isEmpty())
            return;
        QMdiSubWindow *sub = visible.at(pick(int(visible.size())));
        const bool maximise = !sub->isMaximized();
        log(QStringLiteral("%1 %2").arg(maximise ? QStringLiteral("maximise")
                                                 : QStringLiteral("restore"),
                                        describe(sub->widget())));
        const QPointer<QMdiSubWindow> guard(sub);
        switch (pick(3)) {
        case 0:
            if (QAction *a = systemMenuAction(sub, maximise ? "Ma&ximize" : "&Restore")) {
                a->trigger();
                break;
            }
            Q_FALLTHROUGH();
        case 1:
            // A double click on the title bar maximises and restores.
            doubleClickTitleBar(sub);
            break;
        default:
            if (maximise)
                sub->showMaximized();
            else
                sub->showNormal();
            break;
        }
        settle();
        // Reached when the child did change.
        if (guard && guard->isMaximized() == maximise)
            m_coverage.count(maximise ? "maximise" : "restore");
    }

    // A push button of some window, clicked: the dialogs' buttons are few among many controls.
    // An input request gets an answer typed first.
    void pressButton()
    {
        // Mostly in the window just brought up, as a user answers the dialog in front.
        tk::Form *win = pick(2) == 0 ? const_cast<tk::Form *>(formOf(QApplication::activeWindow()))
                                     : nullptr;
        if (win == Form1) {
            if (QMdiSubWindow *sub = Form1->mdiArea()->activeSubWindow())
                win = qobject_cast<tk::Form *>(sub->widget());
        }
        if (!win || !win->isVisible())
            win = randomWindow();
        if (!win)
            return;
        QList<QPushButton *> buttons;
        for (QPushButton *b : win->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->isEnabled())
                buttons.append(b);
        }
        if (buttons.isEmpty())
            return;
        QPushButton *b = buttons.at(pick(int(buttons.size())));
        if (auto *edit = child<tk::LineEdit>(win, "Edit1");
            edit && buttons.size() <= 3 && pick(2) == 0) {
            const QString text = randomText().left(300);
            log(QStringLiteral("answer %1 chars in %2").arg(text.size()).arg(describe(edit)));
            m_coverage.count("typing");
            edit->setFocus(Qt::TabFocusReason);
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
        log(QStringLiteral("click %1").arg(describe(b)));
        m_coverage.count("click");
        m_stepButtonWindow = win->metaObject()->className();
        testing::click(b);
    }

    // The way from the start to the channel window and back: open the status window, join,
    // leave, end the program and start it again.
    void channelRound()
    {
        QWidget *status = statusWindow();
        if (!status) {
            log(QStringLiteral("click Status"));
            m_coverage.count("click");
            testing::click(child<QPushButton>(Form1, "Button1"));
            return;
        }
        if (!m_channelEverOpened) {
            auto *command = child<tk::LineEdit>(status, "Edit1");
            activate(static_cast<tk::Form *>(status));
            log(QStringLiteral("join in the status window"));
            m_coverage.count("typing");
            command->clear();
            QTest::keyClicks(command, QStringLiteral("/join #Tertulia"));
            QTest::keyClick(command, Qt::Key_Return);
            return;
        }
        if (auto *channel = channelWindow()) {
            if (pick(3) == 0) {
                closeWindow(channel);
            } else {
                // Talk in the channel: Enter echoes the line.
                auto *edit = child<tk::LineEdit>(channel, "Edit1");
                activate(channel);
                const QString line = QStringLiteral("hola %1").arg(m_stepIndex);
                log(QStringLiteral("say \"%1\" in the channel").arg(line));
                m_coverage.count("typing");
                QTest::keyClicks(edit, line);
                expectEcho(edit);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            return;
        }
        // Joined and left: only a new run of the program opens the channel again.
        if (pick(3) != 0)
            return;
        log(QStringLiteral("end the program to join again"));
        const char *kind = nullptr;
        switch (pick(3)) {
        case 0:
            m_coverage.count("menu entry");
            testing::trigger(QStringLiteral("Exit1"));
            break;
        case 1:
            kind = "Alt+F4";
            QTest::keyClick(keyTarget(Form1), Qt::Key_F4, Qt::AltModifier);
            break;
        default:
            kind = "window manager close";
            Form1->windowHandle()->close();
            break;
        }
        if (kind && tk::programEnded())
            m_coverage.count(kind);
    }

    // The way to the phone: the script's SMS entry, a text typed into the input request, OK.
    void smsRound()
    {
        QAction *sms = testing::action(QStringLiteral("EnviarunSMSSenD1"));
        if (!sms)
            return;
        log(QStringLiteral("menu %1").arg(sms->objectName()));
        m_coverage.count("menu entry");
        sms->trigger();
        settle();
        QWidget *request = formOf(QApplication::activeWindow()) ? QApplication::activeWindow()
                                                                : nullptr;
        auto *edit = child<tk::LineEdit>(request, "Edit1");
        auto *ok = child<QPushButton>(request, "Button1");
        if (!edit || !ok)
            return;
        typeInto(edit);
        if (!ok->isVisible())
            return; // Enter or Esc in the text already answered
        log(QStringLiteral("click %1").arg(describe(ok)));
        m_coverage.count("click");
        if (pick(2) == 0) {
            testing::click(ok);
        } else {
            ok->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ok, Qt::Key_Return);
        }
    }

    QWidget *statusWindow() const { return findForm("TForm3"); }
    tk::Form *channelWindow() const { return findForm("TForm2"); }

    static tk::Form *findForm(const char *cls)
    {
        if (!Form1)
            return nullptr;
        const auto subs = Form1->mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() && qstrcmp(sub->widget()->metaObject()->className(), cls) == 0)
                return static_cast<tk::Form *>(sub->widget());
        }
        return nullptr;
    }

    qint64 statusLogRevision() const
    {
        QWidget *status = statusWindow();
        auto *memo = child<QPlainTextEdit>(status, "Memo1");
        return memo ? memo->document()->revision() : -1;
    }

    // A popup menu that a press opened: choose one of its entries or dismiss it.
    void handlePopup()
    {
        for (int guard = 0; guard < 4; ++guard) {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup)
                return;
            const auto leaves = testing::leaves(popup->actions(), true);
            if (!leaves.isEmpty() && pick(3) != 0) {
                QAction *a = leaves.at(pick(int(leaves.size())));
                log(QStringLiteral("popup entry %1").arg(a->objectName()));
                m_coverage.count("popup entry");
                m_mayEditStatus = true; // the status window's menu writes into its log
                popup->close();
                a->trigger();
            } else {
                log(QStringLiteral("popup dismissed"));
                popup->close();
            }
        }
    }

    void step()
    {
        // Anything that opens a popup menu with a nested event loop gets it handled from inside.
        m_popupTimer.start();
        const int roll = pick(100);
        if (roll < 20) {
            tk::Form *win = randomWindow();
            if (!win)
                return;
            QWidget *w = randomControl(win);
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("click %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            m_coverage.count("click");
            QTest::mouseClick(s, Qt::LeftButton, {}, p);
        } else if (roll < 27) {
            tk::Form *win = randomWindow();
            if (!win)
                return;
            // The channel text opens channel central on a double click; aim there now and then.
            QWidget *w = randomControl(win);
            if (tk::Form *channel = channelWindow(); channel && pick(4) == 0)
                w = child<QWidget>(channel, "Memo1");
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("double click %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            m_coverage.count("double click");
            QTest::mouseDClick(s, Qt::LeftButton, {}, p);
        } else if (roll < 31) {
            pressButton();
        } else if (roll < 34) {
            tk::Form *win = randomWindow();
            if (!win)
                return;
            // The status text has a context menu; aim there now and then.
            QWidget *w = randomControl(win);
            if (QWidget *status = statusWindow(); status && pick(4) == 0)
                w = child<QWidget>(status, "Memo1");
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("right press %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            m_coverage.count("right press");
            if (pick(2) == 0) {
                // As the window system delivers it, context menu and all, onto whatever is in
                // front at that point.
                QWidget *top = s->window();
                const QPoint at = s->mapTo(top, p);
                if (!top->rect().contains(at))
                    return; // the point lies where the window does not reach
                QPointer<QWidget> guard(top);
                QTest::mousePress(top->windowHandle(), Qt::RightButton, {}, at);
                handlePopup();
                if (guard && top->windowHandle() && !QApplication::activePopupWidget())
                    QTest::mouseRelease(top->windowHandle(), Qt::RightButton, {}, at);
                return;
            }
            QTest::mousePress(s, Qt::RightButton, {}, p);
            handlePopup();
            if (s && !QApplication::activePopupWidget())
                QTest::mouseRelease(s, Qt::RightButton, {}, p);
        } else if (roll < 47) {
            if (tk::Form *win = randomWindow())
                typeInto(keyTarget(win));
        } else if (roll < 59) {
            if (tk::Form *win = randomWindow())
                pressKey(keyTarget(win));
        } else if (roll < 62) {
            if (tk::Form *win = randomWindow())
                mnemonic(keyTarget(win));
        } else if (roll < 78) {
            chooseMenuEntry();
        } else if (roll < 84) {
            closeSomething();
        } else if (roll < 88) {
            maximiseOrRestore();
        } else if (roll < 90) {
            log(QStringLiteral("tile"));
            m_coverage.count("tile");
            Form1->tile();
        } else if (roll < 92) {
            log(QStringLiteral("cascade"));
            m_coverage.count("cascade");
            Form1->cascade();
        } else if (pick(8) < 5) {
            channelRound();
        } else {
            smsRound();
        }
    }

    QString checkInvariants(bool helpShown, qint64 statusRevision)
    {
        if (tk::programEnded()) {
            // The user ended the program; the next steps belong to a new run.
            m_session.reset();
            if (!QApplication::topLevelWidgets().isEmpty())
                return QStringLiteral("windows outlived the end of the program");
            restart(QStringLiteral("program ended; starting again"));
            return {};
        }
        QHash<QByteArray, int> count;
        QList<QWidget *> channels;
        const auto all = QApplication::allWidgets();
        for (QWidget *w : all) {
            const QByteArray cls = w->metaObject()->className();
            if (cls.startsWith("TForm")) {
                ++count[cls];
                if (cls == "TForm2")
                    channels.append(w);
            }
        }
        for (const char *cls : {"TForm1", "TForm4", "TForm5", "TForm6", "TForm7", "TForm8",
                                "TForm9", "TForm10", "TForm11", "TForm12", "TForm13"}) {
            if (count.value(cls) != 1)
                return QStringLiteral("%1 instances of %2")
                    .arg(count.value(cls))
                    .arg(QLatin1String(cls));
        }
        if (count.value("TForm3") > 1)
            return QStringLiteral("more than one status window");
        if (m_statusSeen && count.value("TForm3") != 1)
            return QStringLiteral("the status window went away");
        m_statusSeen = count.value("TForm3") == 1;
        if (channels.size() > 1)
            return QStringLiteral("more than one channel window");
        if (!channels.isEmpty()) {
            if (!m_channelEverOpened) {
                m_channelEverOpened = true;
                m_firstChannel = channels.first();
                m_coverage.count("channel opened");
            } else if (channels.first() != m_firstChannel.data() || !m_firstChannel) {
                return QStringLiteral("a second channel window was created in the same run");
            }
        }
        auto *button2 = testing::findChild<QPushButton>(Form1, "Button2");
        if (button2->isVisibleTo(Form1) != m_channelEverOpened)
            return QStringLiteral("\"#Tertulia\" visible: %1, channel opened: %2")
                .arg(button2->isVisibleTo(Form1))
                .arg(m_channelEverOpened);
        if (helpShown && !m_mayEditInfo) {
            if (!Form4->isVisible())
                return QStringLiteral("show help left the info window hidden");
            const QStringList shown = tk::lines(testing::findChild<QPlainTextEdit>(Form4, "Memo1"));
            if (shown != lastShownHelp())
                return QStringLiteral(
                           "the info window holds more than the one help text: %1 | expected: %2")
                    .arg(shown.join(QLatin1Char('|')).left(300),
                         lastShownHelp().join(QLatin1Char('|')).left(300));
        }
        if (m_echo) {
            auto *memo = child<QPlainTextEdit>(channelWindow(), "Memo1");
            if (!memo)
                return QStringLiteral("Enter in the channel's command line closed the channel");
            const QTextBlock last = memo->document()->lastBlock().previous();
            if (!last.isValid() || last.text() != *m_echo
                || !memo->document()->lastBlock().text().isEmpty())
                return QStringLiteral("the channel text ends with \"%1\", not with the echo \"%2\"")
                    .arg(last.text().left(200), m_echo->left(200));
        }
        if (!m_mayEditStatus && statusRevision >= 0 && statusLogRevision() != statusRevision)
            return QStringLiteral("the status log changed though nothing edited it");
        return {};
    }

    static inline const bool s_trace = qEnvironmentVariableIsSet("NEVGUIA_SOAK_TRACE");
    QRandomGenerator m_rng;
    quint32 m_seed;
    QTimer m_popupTimer;
    std::unique_ptr<testing::Session> m_session;
    Coverage m_coverage;
    QStringList m_log;
    int m_stepIndex = 0;
    int m_stepsRun = 0;
    QPointer<QWidget> m_firstChannel;
    bool m_channelEverOpened = false;
    bool m_statusSeen = false;
    std::optional<QString> m_echo;
    bool m_mayEditStatus = false;
    bool m_mayEditInfo = false;
    // Menu entries that brought up each window (ordered, so that a seed replays).
    std::map<QByteArray, std::set<QString>> m_shownBy;
    std::map<QByteArray, QString> m_lastEntryFor;
    QString m_stepEntry;
    QByteArray m_stepButtonWindow;
    QStringList m_menuRound;
};

QList<quint32> seedsFromEnvironment()
{
    QList<quint32> seeds;
    const QString text = qEnvironmentVariable("NEVGUIA_SOAK_SEEDS");
    const auto parts
        = text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const quint32 seed = part.toUInt(&ok);
        if (ok)
            seeds.append(seed);
        else
            qWarning("NEVGUIA_SOAK_SEEDS: \"%s\" is not a seed", qPrintable(part));
    }
    return seeds;
}

} // namespace

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns at every popup menu that it cannot raise or grab; thousands of
// those would bury anything that matters.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type == QtWarningMsg && msg.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, msg);
}

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(quietPlatformWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }
    void soak_data();
    void soak();
};

void TestSoak::soak_data()
{
    QTest::addColumn<quint32>("seed");
    QList<quint32> seeds = seedsFromEnvironment();
    if (seeds.isEmpty())
        seeds = {1u, 7u, 42u, 1999u, 20261222u};
    for (quint32 seed : std::as_const(seeds))
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestSoak::soak()
{
    QFETCH(quint32, seed);
    const int asked = qEnvironmentVariableIntValue("NEVGUIA_SOAK_STEPS") > 0
        ? qEnvironmentVariableIntValue("NEVGUIA_SOAK_STEPS")
        : kDefaultSteps;
    // Seeds run one after another in one process, and an earlier seed leaves traces in the
    // toolkit (sizes, positions): a failure replays with the same seeds in the same order.
    static QStringList seedsSoFar;
    seedsSoFar.append(QString::number(seed));
    Soak soak(seed);
    const QString failure = soak.run(asked);
    qInfo("%s", qPrintable(soak.coverage().line(seed, soak.stepsRun())));
    if (!failure.isEmpty())
        QFAIL(qPrintable(
            QStringLiteral(
                "%1\nreplay: NEVGUIA_SOAK_SEEDS=%2 NEVGUIA_SOAK_STEPS=%3 NEVGUIA_SOAK_TRACE=1")
                .arg(failure, seedsSoFar.join(QLatin1Char(',')))
                .arg(asked)));
    QCOMPARE(soak.stepsRun(), asked);
    if (asked >= kStepsForFullCoverage) {
        const QStringList missing = soak.coverage().missing();
        if (!missing.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1 never reached: %2")
                                 .arg(seed)
                                 .arg(missing.join(QStringLiteral(", ")))));
    }
}

NEVGUIA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
