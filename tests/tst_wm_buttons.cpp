// Title-bar buttons and window actions as a window manager that honours each window's wishes
// offers them: the main window can be minimised and closed but not maximised, the dialogs can
// only be closed, the about window offers nothing. Runs under Xvfb + metacity (run-wm.sh);
// openbox draws every button whatever a window asks for, so there it is skipped.

#include "support/fixture.h"
#include "support/x11.h"

#include "common/Unit4.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "shell/Unit1.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

// The actions the window manager offers on a window, without the _NET_WM_ACTION_ prefix.
QStringList allowedActions(QWidget *w)
{
    const QString out = testing::xprop({QStringLiteral("-id"), QString::number(w->winId()),
                                        QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    const int eq = out.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    QStringList actions;
    const auto parts = out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        actions.append(part.trimmed().remove(QStringLiteral("_NET_WM_ACTION_")));
    return actions;
}

bool waitForFrame(QWidget *w)
{
    return QTest::qWaitFor([w] { return w->frameGeometry().top() < w->geometry().top(); }, 5000);
}

// What the screen shows of a window's title bar.
QImage titleBar(QWidget *w)
{
    const QRect frame = w->frameGeometry();
    const int height = w->geometry().top() - frame.top();
    return w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), height).toImage();
}

// Makes another window the active one, as the window manager reports it.
bool activate(QWidget *elsewhere)
{
    elsewhere->activateWindow();
    return QTest::qWaitFor([elsewhere] { return QApplication::activeWindow() == elsewhere; });
}

// The left end of a title bar, away from the buttons (on the right in this layout) and from the
// centred title: drawn in the inactive colours once the window manager has repainted a
// deactivated frame.
QImage awayFromButtons(const QImage &bar)
{
    return bar.copy(0, 0, std::min(12, bar.width()), bar.height());
}

enum Button { SystemMenu = 1, Minimise = 2, Maximise = 4, Close = 8 };

// A plain window of the same size, title and kind that asks the window manager for exactly the
// given buttons.
std::unique_ptr<QWidget> referenceFor(QWidget *form, int buttons, bool dialog)
{
    Qt::WindowFlags flags = (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
    if (buttons & SystemMenu)
        flags |= Qt::WindowSystemMenuHint;
    if (buttons & Minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons & Maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    if (buttons & Close)
        flags |= Qt::WindowCloseButtonHint;
    auto w = std::make_unique<QWidget>(nullptr, flags);
    w->setWindowTitle(form->windowTitle());
    w->setWindowIcon(form->windowIcon());
    if (form->minimumSize() == form->maximumSize())
        w->setFixedSize(form->size());
    else
        w->resize(form->size());
    // Where the form's own frame is.
    w->move(form->pos());
    return w;
}

} // namespace

class TestWmButtons : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (run through run-wm.sh)");
        if (qgetenv("NEVGUIA_TEST_WM") != "metacity")
            QSKIP("this window manager draws every button whatever a window asks for");
    }

    void offersOnlyItsOwnButtons_data();
    void offersOnlyItsOwnButtons();
};

void TestWmButtons::offersOnlyItsOwnButtons_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("refused");
    const QStringList all{QStringLiteral("MINIMIZE"),      QStringLiteral("MAXIMIZE_HORZ"),
                          QStringLiteral("MAXIMIZE_VERT"), QStringLiteral("FULLSCREEN"),
                          QStringLiteral("RESIZE"),        QStringLiteral("CLOSE")};
    auto except = [&all](const QStringList &offered) {
        QStringList refused = all;
        for (const QString &a : offered)
            refused.removeAll(a);
        return refused;
    };
    const QStringList closeOnly{QStringLiteral("CLOSE")};
    // Single border: fixed size; system menu, minimise and close.
    QTest::newRow("main window") << 1 << (SystemMenu | Minimise | Close) << false
                                 << QStringList{QStringLiteral("MINIMIZE"), QStringLiteral("CLOSE")}
                                 << except({QStringLiteral("MINIMIZE"), QStringLiteral("CLOSE")});
    // Dialog border: fixed size, close alone.
    QTest::newRow("info window") << 4 << int(Close) << true << closeOnly << except(closeOnly);
    QTest::newRow("colours dialog") << 5 << int(Close) << true << closeOnly << except(closeOnly);
    QTest::newRow("connection dialog")
        << 13 << int(Close) << true << closeOnly << except(closeOnly);
    // No system menu at all: nothing in the title bar.
    QTest::newRow("about window") << 6 << 0 << true << QStringList() << except({});
    // Single border with system menu and close.
    QTest::newRow("working modeller")
        << 11 << (SystemMenu | Close) << false << closeOnly << except(closeOnly);
    // Sizeable border with system menu and close: resized by its edges, never maximised.
    // (The window manager offers full screen, which has no button, to every resizable window.)
    QTest::newRow("options dialog")
        << 12 << (SystemMenu | Close) << false
        << QStringList{QStringLiteral("RESIZE"), QStringLiteral("CLOSE")}
        << except(
               {QStringLiteral("RESIZE"), QStringLiteral("CLOSE"), QStringLiteral("FULLSCREEN")});
}

void TestWmButtons::offersOnlyItsOwnButtons()
{
    QFETCH(int, which);
    QFETCH(int, buttons);
    QFETCH(bool, dialog);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, refused);

    tk::Form *form = nullptr;
    switch (which) {
    case 1:
        form = Form1;
        break;
    case 4:
        form = Form4;
        break;
    case 5:
        form = Form5;
        break;
    case 6:
        form = Form6;
        break;
    case 11:
        form = Form11;
        break;
    case 12:
        form = Form12;
        break;
    case 13:
        form = Form13;
        break;
    }
    QVERIFY(form);
    form->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(waitForFrame(form));

    QStringList actions;
    QTRY_VERIFY((actions = allowedActions(form)).contains(QLatin1String("MOVE")));
    for (const QString &a : std::as_const(offered))
        QVERIFY2(actions.contains(a),
                 qPrintable(a + QLatin1String(" missing from ") + actions.join(u' ')));
    for (const QString &a : std::as_const(refused))
        QVERIFY2(!actions.contains(a),
                 qPrintable(a + QLatin1String(" offered: ") + actions.join(u' ')));

    // The drawn buttons: the title bar looks exactly like that of a window that asks for just
    // these buttons, and unlike one that differs by the close button. The form and a reference
    // window are shown at once, title bars apart, both inactive so that both are drawn alike;
    // the window manager repaints each frame it deactivates when it gets to it, so each
    // comparison waits for that repaint: the pictures match once both are drawn, and never
    // match when the buttons differ.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("elsewhere"));
    elsewhere.setGeometry(800, 650, 100, 40);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    auto same = referenceFor(form, buttons, dialog);
    auto other = referenceFor(form, buttons ^ Close, dialog);
    // Below the form's title bar, over its body: both title bars in view. Each reference in a
    // place of its own: a frame just mapped shows what was there until it is drawn, and that
    // must not be a title bar.
    const int below = form->geometry().top() - form->frameGeometry().top() + 40;
    same->move(form->pos() + QPoint(0, below));
    other->move(form->pos() + QPoint(0, 2 * below));

    same->show();
    QVERIFY(QTest::qWaitForWindowExposed(same.get()));
    QVERIFY(waitForFrame(same.get()));
    QVERIFY(activate(&elsewhere));
    QImage shown;
    QImage drawn;
    const bool alike = QTest::qWaitFor(
        [&] {
            shown = titleBar(form);
            drawn = titleBar(same.get());
            return shown == drawn;
        },
        5000);
    same->hide();

    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    QVERIFY(waitForFrame(other.get()));
    QVERIFY(activate(&elsewhere));
    QImage differing;
    // Drawn inactive where it has no buttons; the buttons are drawn in the same repaint.
    const bool repainted = QTest::qWaitFor(
        [&] {
            shown = titleBar(form);
            differing = titleBar(other.get());
            return differing.size() == shown.size()
                && awayFromButtons(differing) == awayFromButtons(shown);
        },
        5000);
    // NEVGUIA_TEST_DUMP=<folder> keeps the compared pictures, to look at a failure.
    if (qEnvironmentVariableIsSet("NEVGUIA_TEST_DUMP")) {
        const QString dir = qEnvironmentVariable("NEVGUIA_TEST_DUMP");
        shown.save(dir + QStringLiteral("/%1-form.png").arg(which));
        drawn.save(dir + QStringLiteral("/%1-same.png").arg(which));
        differing.save(dir + QStringLiteral("/%1-other.png").arg(which));
    }
    QVERIFY2(alike, "the title bar shows just these buttons");
    QVERIFY2(repainted, "the window manager repaints the other window's frame inactive");
    QVERIFY2(differing != shown, "the comparison sees the close button");
}

NEVGUIA_TEST_MAIN(TestWmButtons)
#include "tst_wm_buttons.moc"
