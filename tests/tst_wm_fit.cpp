// Every window fits the room the desktop leaves it: on a small screen at a fractional scale
// (1024×600 at 1.5, a small laptop: 683×400 pixels of layout) and with a panel across the top,
// each window lies wholly inside the work area, one too big for it scrolls its contents, and
// a panel that appears later moves the windows out from under it. Runs under Xvfb with a
// window manager (run-wm.sh), on a screen of the size NEVGUIA_XVFB_SCREEN gives.

#include "support/fixture.h"
#include "support/x11.h"

#include "dialogs/Unit13.h"
#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <memory>

namespace {

// A panel across the top of the screen, as a desktop's top bar reserves it: a dock window
// whose strut the window manager takes out of the work area.
class TopPanel
{
public:
    explicit TopPanel(int devicePixels)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpr = screen->devicePixelRatio();
        m_panel.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_panel.setGeometry(0, 0, screen->geometry().width(), qCeil(devicePixels / dpr));
        const QString id = QString::number(m_panel.winId());
        const int right = qRound(screen->geometry().width() * dpr) - 1;
        testing::xprop({QStringLiteral("-id"), id, QStringLiteral("-f"),
                        QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("32a"),
                        QStringLiteral("-set"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                        QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")});
        testing::xprop(
            {QStringLiteral("-id"), id, QStringLiteral("-f"),
             QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"), QStringLiteral("-set"),
             QStringLiteral("_NET_WM_STRUT_PARTIAL"),
             QStringLiteral("0, 0, %1, 0, 0, 0, 0, 0, 0, %2, 0, 0").arg(devicePixels).arg(right)});
        testing::xprop({QStringLiteral("-id"), id, QStringLiteral("-f"),
                        QStringLiteral("_NET_WM_STRUT"), QStringLiteral("32c"),
                        QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT"),
                        QStringLiteral("0, 0, %1, 0").arg(devicePixels)});
        m_panel.show();
    }

private:
    QWidget m_panel;
};

bool workAreaStartsBelow(int logicalTop)
{
    return QTest::qWaitFor(
        [logicalTop] {
            return QGuiApplication::primaryScreen()->availableGeometry().top() >= logicalTop;
        },
        10000);
}

// Every window a user can open, open at once; the top-level ones.
QList<tk::Form *> openEveryWindow()
{
    QList<tk::Form *> shown;
    for (const testing::ShownWindow &w : testing::openEveryWindow()) {
        if (auto *form = qobject_cast<tk::Form *>(w.widget))
            shown.append(form);
    }
    return shown;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until every window is framed by the window manager and inside the work area; names
// those that are not.
QString windowsOutside(const QList<tk::Form *> &forms)
{
    QString outside;
    (void)QTest::qWaitFor(
        [&] {
            outside.clear();
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            for (tk::Form *form : forms) {
                const QRect frame = form->frameGeometry();
                if (frame == form->geometry() || !area.contains(frame))
                    outside += QStringLiteral("%1 at %2 (client %4, work area %3); ")
                                   .arg(form->objectName(), describe(frame), describe(area),
                                        describe(form->geometry()));
            }
            return outside.isEmpty();
        },
        10000);
    return outside;
}

} // namespace

class TestWmFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (run through run-wm.sh)");
        const QScreen *screen = QGuiApplication::primaryScreen();
        qInfo("screen %s at scale %g", qPrintable(describe(screen->geometry())),
              screen->devicePixelRatio());
        // The small laptop: 1024×600 device pixels at 1.5.
        QCOMPARE(screen->geometry().size(), QSize(683, 400));
        QCOMPARE(screen->devicePixelRatio(), 1.5);
    }
    void cleanup() { session.reset(); }

    void everyWindowInsideTheWorkArea_data()
    {
        QTest::addColumn<int>("panel");
        QTest::newRow("whole screen") << 0;
        QTest::newRow("top panel of 48 device pixels") << 48;
    }
    void everyWindowInsideTheWorkArea()
    {
        QFETCH(int, panel);
        std::unique_ptr<TopPanel> top;
        if (panel) {
            top = std::make_unique<TopPanel>(panel);
            QVERIFY(workAreaStartsBelow(panel * 2 / 3));
        }
        session = std::make_unique<testing::Session>();
        const QList<tk::Form *> forms = openEveryWindow();
        QVERIFY(forms.size() >= 11);
        const QString outside = windowsOutside(forms);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));

        // What a cut-down window holds can be scrolled into view: the connection dialog's
        // last button.
        auto *button = testing::findChild<QPushButton>(Form13, "Button5");
        auto *scroller = testing::findChild<QScrollArea>(Form13, "tkWorkAreaScroller");
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        const QRect shown(button->mapTo(Form13, QPoint(0, 0)), button->size());
        QVERIFY2(Form13->rect().contains(shown), qPrintable(describe(shown)));
    }

    void aPanelThatComesLaterPushesWindowsDown()
    {
        session = std::make_unique<testing::Session>();
        const QList<tk::Form *> forms = openEveryWindow();
        QString outside = windowsOutside(forms);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        TopPanel top(48);
        QVERIFY(workAreaStartsBelow(32));
        outside = windowsOutside(forms);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
    }

private:
    std::unique_ptr<testing::Session> session;
};

NEVGUIA_TEST_MAIN(TestWmFit)
#include "tst_wm_fit.moc"
