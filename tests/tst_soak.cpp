// Random user input over every window, seeded and repeatable: clicks, double clicks, right
// presses, typing (long, pasted, control and non-Windows-1252 characters), keys, mnemonics,
// short-cuts, menu entries, close requests, tile and cascade. After every step the registry's
// invariants must hold. A failing seed prints the steps that lead to the failure.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "shell/Unit4.h"
#include "shell/help.h"
#include "toolkit/memo.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace {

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

class Soak
{
public:
    explicit Soak(quint32 seed)
        : m_rng(seed)
        , m_seed(seed)
    {}

    // Returns an empty string when every invariant held, else the report.
    QString run(int steps, qint64 budgetMs)
    {
        m_session = std::make_unique<testing::Session>();
        startRun();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < steps && clock.elapsed() < budgetMs; ++i) {
            m_stepIndex = i;
            const quint64 helpBefore = helpShownCount();
            step();
            handlePopup();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString broken = checkInvariants(helpShownCount() != helpBefore);
            if (!broken.isEmpty())
                return report(broken);
        }
        m_stepsRun = m_stepIndex + 1;
        m_session.reset();
        return {};
    }

    int stepsRun() const { return m_stepsRun; }
    int runs() const { return m_runs; }
    int runsWithChannel() const { return m_runsWithChannel; }

private:
    void startRun()
    {
        ++m_runs;
        m_firstChannel.clear();
        m_channelEverOpened = false;
        m_statusSeen = false;
    }

    void log(const QString &what)
    {
        m_log.append(QStringLiteral("step %1: %2").arg(m_stepIndex).arg(what));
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

    QList<QWidget *> windows() const
    {
        QList<QWidget *> result;
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            if (w->isVisible() && qobject_cast<tk::Form *>(w))
                result.append(w);
        }
        // The top-level list comes from a hash: order it, or a seed would not replay.
        std::sort(result.begin(), result.end(), [](QWidget *a, QWidget *b) {
            return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
        });
        if (Form1) {
            const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
            for (QMdiSubWindow *sub : subs) {
                if (sub->isVisible() && sub->widget())
                    result.append(sub->widget());
            }
        }
        return result;
    }

    QList<QWidget *> controls(QWidget *window) const
    {
        QList<QWidget *> result{window};
        const auto all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->isVisible() && !qobject_cast<QMenu *>(w))
                result.append(w);
        }
        return result;
    }

    QWidget *randomControl()
    {
        const auto wins = windows();
        if (wins.isEmpty())
            return nullptr;
        const auto list = controls(wins.at(pick(int(wins.size()))));
        return list.at(pick(int(list.size())));
    }

    QWidget *keyTarget()
    {
        if (QWidget *f = QApplication::focusWidget())
            return f;
        if (QWidget *a = QApplication::activeWindow())
            return a;
        return Form1;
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
            // A pasted megabyte, rarely: a document's worth of lines.
            if (pick(20) == 0) {
                QString big;
                big.reserve((1 << 20) + 100);
                while (big.size() < (1 << 20))
                    big += QStringLiteral("Texto pegado desde otro programa, línea tras línea.\n");
                return big;
            }
            return QStringLiteral("pegado");
        default: {
            QString s;
            const int n = 1 + pick(12);
            for (int i = 0; i < n; ++i)
                s += QChar(0x20 + pick(0x5f));
            return s;
        }
        }
    }

    void typeText(QWidget *target)
    {
        const QString text = randomText();
        log(QStringLiteral("type %1 chars into %2").arg(text.size()).arg(describe(target)));
        if (text.size() > 64) {
            // Long input arrives the way a paste would: all at once.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(target, &commit);
        } else {
            for (const QChar c : text)
                typeChar(target, c);
        }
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
            {Qt::Key_F4, Qt::ControlModifier, "Ctrl+F4"},
        };
        const Key &k = keys[pick(int(std::size(keys)))];
        log(QStringLiteral("key %1 on %2").arg(QLatin1String(k.name), describe(target)));
        QTest::keyClick(target, k.key, k.mods);
    }

    void mnemonic(QWidget *target)
    {
        const char letter = char('A' + pick(26));
        log(QStringLiteral("Alt+%1 on %2").arg(QLatin1Char(letter)).arg(describe(target)));
        QTest::keyClick(target, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
    }

    void chooseMenuEntry()
    {
        auto leaves = testing::leaves(Form1->menuBar()->actions(), true);
        if (leaves.isEmpty())
            return;
        QAction *a = leaves.at(pick(int(leaves.size())));
        if (a->objectName() == QLatin1String("Exit1") && pick(10) != 0)
            return; // ending the run is rarer than any other entry
        log(QStringLiteral("menu %1").arg(a->objectName()));
        a->trigger();
    }

    void closeSomething()
    {
        const auto wins = windows();
        if (wins.isEmpty())
            return;
        QWidget *w = wins.at(pick(int(wins.size())));
        if (w == Form1 && pick(10) != 0)
            return;
        log(QStringLiteral("close request on %1").arg(describe(w)));
        if (auto *form = qobject_cast<tk::Form *>(w))
            form->requestClose();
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
        QTimer::singleShot(0, Form1, [this] { handlePopup(); });
        const int roll = pick(100);
        if (roll < 25) {
            QWidget *w = randomControl();
            if (!w)
                return;
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("click %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            QTest::mouseClick(s, Qt::LeftButton, {}, p);
        } else if (roll < 33) {
            QWidget *w = randomControl();
            if (!w)
                return;
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("double click %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            QTest::mouseDClick(s, Qt::LeftButton, {}, p);
        } else if (roll < 41) {
            QWidget *w = randomControl();
            if (!w)
                return;
            QWidget *s = surface(w);
            const QPoint p = randomPoint(s);
            log(QStringLiteral("right press %1 at %2,%3").arg(describe(w)).arg(p.x()).arg(p.y()));
            QTest::mousePress(s, Qt::RightButton, {}, p);
            handlePopup();
            if (s && !QApplication::activePopupWidget())
                QTest::mouseRelease(s, Qt::RightButton, {}, p);
        } else if (roll < 56) {
            typeText(keyTarget());
        } else if (roll < 70) {
            pressKey(keyTarget());
        } else if (roll < 74) {
            mnemonic(keyTarget());
        } else if (roll < 88) {
            chooseMenuEntry();
        } else if (roll < 94) {
            closeSomething();
        } else if (roll < 97) {
            log(QStringLiteral("tile"));
            Form1->tile();
        } else {
            log(QStringLiteral("cascade"));
            Form1->cascade();
        }
    }

    QString checkInvariants(bool helpShown)
    {
        if (tk::programEnded()) {
            // The user ended the program; the next steps belong to a new run.
            log(QStringLiteral("program ended; starting again"));
            m_session.reset();
            if (!QApplication::topLevelWidgets().isEmpty())
                return QStringLiteral("windows outlived the end of the program");
            m_session = std::make_unique<testing::Session>();
            startRun();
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
                ++m_runsWithChannel;
            } else if (channels.first() != m_firstChannel.data() || !m_firstChannel) {
                return QStringLiteral("a second channel window was created in the same run");
            }
        }
        if (testing::findChild<QPushButton>(Form1, "Button2")->isVisibleTo(Form1)
            != m_channelEverOpened)
            return QStringLiteral("\"#Tertulia\" visible: %1, channel opened: %2")
                .arg(testing::findChild<QPushButton>(Form1, "Button2")->isVisibleTo(Form1))
                .arg(m_channelEverOpened);
        if (helpShown) {
            if (!Form4->isVisible())
                return QStringLiteral("show help left the info window hidden");
            if (tk::lines(testing::findChild<QPlainTextEdit>(Form4, "Memo1")) != lastShownHelp())
                return QStringLiteral("the info window holds more than the one help text");
        }
        return {};
    }

    QRandomGenerator m_rng;
    quint32 m_seed;
    std::unique_ptr<testing::Session> m_session;
    QStringList m_log;
    int m_stepIndex = 0;
    int m_stepsRun = 0;
    QPointer<QWidget> m_firstChannel;
    bool m_channelEverOpened = false;
    bool m_statusSeen = false;
    int m_runs = 0;
    int m_runsWithChannel = 0;
};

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
    for (quint32 seed : {1u, 7u, 42u, 1999u, 20261222u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestSoak::soak()
{
    QFETCH(quint32, seed);
    // Steps and time are both bounded; sanitizer builds run slower and stop at the time limit.
    const int steps = qEnvironmentVariableIntValue("NEVGUIA_SOAK_STEPS") > 0
        ? qEnvironmentVariableIntValue("NEVGUIA_SOAK_STEPS")
        : 6000;
    Soak soak(seed);
    const QString failure = soak.run(steps, 90'000);
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
    qInfo("seed %u: %d steps in %d runs of the program, %d of them with the channel window", seed,
          soak.stepsRun(), soak.runs(), soak.runsWithChannel());
}

NEVGUIA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
