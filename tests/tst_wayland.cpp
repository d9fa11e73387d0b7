// The program as a native Wayland client, where the compositor alone places and stacks windows:
// show help must still bring the info window in front of the main window, and asking for a
// maximised fixed-size window must not end the program. Runs under a headless weston
// (run-wayland.sh native); the compositor's own stacking is read with weston-debug.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "platform/platform.h"
#include "shell/Unit1.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>

namespace {

// How long the compositor may take to show, stack or repaint a window: generous, since a wait
// ends as soon as what it waits for is there and a loaded machine with the sanitizers is slow.
constexpr int kCompositorWait = 30000;

struct View
{
    QString title;
    QSize size;
};

// This process's top-level windows as the compositor stacks them, the front one first.
QList<View> compositorStacking()
{
    QProcess p;
    p.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!p.waitForFinished(kCompositorWait)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // "View 0 (role xdg_toplevel, PID 12, surface ID 7, top-level window '.' of nevguia, …):"
    // followed by "position: (323, 218) -> (833, 679)".
    static const QRegularExpression view(QStringLiteral(
        R"(View \d+ \(role xdg_toplevel, PID (\d+),[^\n]*top-level window '([^\n]*)' of [^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    QList<View> views;
    auto it = view.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1).toLongLong() != QCoreApplication::applicationPid())
            continue;
        views.append({m.captured(2),
                      QSize(m.captured(5).toInt() - m.captured(3).toInt(),
                            m.captured(6).toInt() - m.captured(4).toInt())});
    }
    return views;
}

qsizetype depthOf(const QList<View> &views, const QString &title)
{
    for (qsizetype i = 0; i < views.size(); ++i) {
        if (views.at(i).title == title)
            return i;
    }
    return -1;
}

// The size the compositor shows the window titled `title` at, once it shows it; an empty size
// when it has not within the wait. Each look at the compositor is a new weston-debug run, so
// the size is taken from the same look that found the window.
QSize shownSize(const QString &title)
{
    QSize size;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            const auto views = compositorStacking();
            const qsizetype at = depthOf(views, title);
            if (at >= 0)
                size = views.at(at).size;
            return at >= 0;
        },
        kCompositorWait);
    return size;
}

// Whether the compositor shows the window titled `front` in front of the one titled `back`.
bool inFront(const QString &front, const QString &back)
{
    const auto views = compositorStacking();
    const qsizetype f = depthOf(views, front);
    const qsizetype b = depthOf(views, back);
    return f >= 0 && b >= 0 && f < b;
}

// Counts the paints a widget gets.
class Painted : public QObject
{
public:
    explicit Painted(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

const QString kMain = QStringLiteral(".");
const QString kInfo = QStringLiteral("Ventisca Tutorial - Info");

} // namespace

class TestWayland : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!platform::nativeWayland())
            QSKIP("needs a Wayland compositor (run through run-wayland.sh native)");
        QProcess list;
        list.setProcessChannelMode(QProcess::MergedChannels);
        list.start(QStringLiteral("weston-debug"), {QStringLiteral("-l")});
        QVERIFY(list.waitForFinished(kCompositorWait));
        QVERIFY2(list.readAllStandardOutput().contains("scene-graph"),
                 "the compositor offers its debug protocol");
    }
    void init()
    {
        // As at start-up; a compositor without a keyboard (headless) reports no window active.
        beginSession(false);
        Form1->showForm();
    }

    void showHelpAfterClickOnMainWindowPutsInfoWindowInFront();
    void maximisingKeepsTheProgramRunning_data();
    void maximisingKeepsTheProgramRunning();
};

void TestWayland::showHelpAfterClickOnMainWindowPutsInfoWindowInFront()
{
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    showHelp({QStringLiteral("uno")});
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    QTRY_VERIFY_WITH_TIMEOUT(inFront(kInfo, kMain), kCompositorWait);

    // The learner clicks the main window: the compositor brings it in front of the info
    // window, which Wayland lets nothing keep on top. A client can only do the same by
    // mapping the window anew.
    testing::click(Form1->centralWidget());
    Form1->hide();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_VERIFY_WITH_TIMEOUT(inFront(kMain, kInfo), kCompositorWait);

    // The learner types into the info window's text, then chooses the next element.
    testing::findChild<QPlainTextEdit>(Form4, "Memo1")->appendPlainText(QStringLiteral("x"));
    showHelp({QStringLiteral("dos"), QStringLiteral("-")});
    QTRY_VERIFY_WITH_TIMEOUT(inFront(kInfo, kMain), kCompositorWait);
    QVERIFY(Form4->isVisible());
    QCOMPARE(testing::infoLines(), QStringList({QStringLiteral("dos"), QStringLiteral("-")}));
    QCOMPARE(Form4->focusWidget(), testing::findChild<QPlainTextEdit>(Form4, "Memo1"));
}

void TestWayland::maximisingKeepsTheProgramRunning_data()
{
    QTest::addColumn<bool>("infoWindow");
    QTest::addColumn<bool>("fromTitleBar");
    // Qt's own title bar asks through the window's state, as setWindowStates() does here.
    QTest::newRow("main window, by the program") << false << false;
    QTest::newRow("main window, by the title bar") << false << true;
    QTest::newRow("info window, by the title bar") << true << true;
}

void TestWayland::maximisingKeepsTheProgramRunning()
{
    QFETCH(bool, infoWindow);
    QFETCH(bool, fromTitleBar);
    QWidget *window = Form1;
    if (infoWindow) {
        showHelp({QStringLiteral("uno")});
        window = Form4;
    }
    QVERIFY(testing::openStatusWindow());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString title = window->windowTitle();
    const QSize shownBefore = shownSize(title);
    QVERIFY2(shownBefore.isValid(), "the compositor does not show the window");
    const QSize before = window->size();

    // Twice in a row, too: the second request comes while the first is being taken back.
    for (int i = 0; i < 2; ++i) {
        if (fromTitleBar)
            window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        else
            window->showMaximized();
    }
    // The window comes back in its normal state, shown anew: the compositor has handled every
    // request made before, the one to maximise among them, once it shows the new surface. A
    // broken answer would have ended the connection, and with it this program.
    // Each request is taken back by a remap of its own: the last one is what stays.
    QTRY_VERIFY_WITH_TIMEOUT(!platform::beingRemapped(window) && window->isVisible()
                                 && window->windowHandle()->isExposed(),
                             kCompositorWait);
    QVERIFY(!(window->windowState() & Qt::WindowMaximized));
    QCOMPARE(window->size(), before);
    QVERIFY2(shownSize(title).isValid(), "the compositor does not show the window again");
    // What the learner sees next is painted anew: the compositor checks every new frame.
    Painted painted(window);
    window->update();
    QTRY_VERIFY_WITH_TIMEOUT(painted.count > 0, kCompositorWait);
    QCOMPARE(shownSize(title), shownBefore);
    // The program still answers: show help works, and the window came back as it was, not
    // shown for the first time: its status window is the only one, however often Status is
    // clicked.
    showHelp({QStringLiteral("tres")});
    QCOMPARE(testing::infoLines(), QStringList({QStringLiteral("tres")}));
    testing::openStatusWindow();
    QCOMPARE(testing::mdiChildren().size(), 1);
}

NEVGUIA_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
