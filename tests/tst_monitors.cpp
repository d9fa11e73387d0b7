// The program on the desktops that ask for a scale and on desktops of several monitors. Each
// row starts a display of its own (Xvfb with openbox, tests/run-wm.sh), sized and set up as
// the row says (the X resources a desktop at 125, 150 or 175 % sets, KDE's
// QT_SCREEN_SCALE_FACTORS, two monitors side by side), and runs one case of this program there
// as a child process, which checks what a user sees on that desktop.

#include "support/fixture.h"
#include "support/x11.h"

#include "common/Unit4.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"

#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <cstring>

namespace {

// The environment the test was started in, before the program's own set-up changed it.
QProcessEnvironment &startEnvironment()
{
    static QProcessEnvironment env;
    return env;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QScreen *screenNamed(const QString &name)
{
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Waits until a window is framed and lies in a screen's work area, centred there (to a pixel
// of the frame's rounding); says where it is when it does not.
QString centredIn(QWidget *window, QScreen *screen)
{
    QString where;
    const bool centred = QTest::qWaitFor(
        [&] {
            const QRect frame = window->frameGeometry();
            const QRect area = screen->availableGeometry();
            where = QStringLiteral("%1 at %2, work area %3")
                        .arg(window->objectName(), describe(frame), describe(area));
            const QPoint off = frame.center() - area.center();
            return frame != window->geometry() && area.contains(frame) && std::abs(off.x()) <= 2
                && std::abs(off.y()) <= 2;
        },
        10000);
    return centred ? QString() : where;
}

} // namespace

// The cases that run on a prepared display, one per child process.
class OnDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The monitor the mouse rests on when the program starts (NEVGUIA_POINTER_ON).
        if (QScreen *pointer = screenNamed(qEnvironmentVariable("NEVGUIA_POINTER_ON"))) {
            QCursor::setPos(pointer->geometry().center());
            QTRY_COMPARE(QGuiApplication::screenAt(QCursor::pos()), pointer);
        }
    }
    void init() { session = std::make_unique<testing::Session>(); }
    void cleanup() { session.reset(); }

    // The main window's width in device pixels is NEVGUIA_EXPECTED_WIDTH.
    void mainWindowWidth()
    {
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const int device = qRound(Form1->width() * Form1->devicePixelRatioF());
        qInfo("screen %s, %g device pixels per pixel; main window %d device pixels wide",
              qPrintable(describe(Form1->screen()->geometry())), Form1->devicePixelRatioF(),
              device);
        QCOMPARE(device, qEnvironmentVariableIntValue("NEVGUIA_EXPECTED_WIDTH"));
        QCOMPARE(centredIn(Form1, Form1->screen()), QString());
    }

    // The main window opens on the monitor with the mouse, centred in its work area, at its
    // scale. On the monitor RIGHT (where it opened, or moved there), the windows it opens
    // open there too, not on the primary monitor LEFT. Moved to LEFT, the main window takes
    // that monitor's scale.
    void windowsOpenOnTheMainWindowsMonitor()
    {
        QScreen *left = screenNamed(QStringLiteral("LEFT"));
        QScreen *right = screenNamed(QStringLiteral("RIGHT"));
        QVERIFY(left && right);
        QCOMPARE(QGuiApplication::primaryScreen(), left);
        QScreen *pointer = QGuiApplication::screenAt(QCursor::pos());
        QCOMPARE(centredIn(Form1, pointer), QString());
        QCOMPARE(Form1->devicePixelRatioF(), pointer->devicePixelRatio());

        if (pointer != right) {
            Form1->move(right->availableGeometry().topLeft() + QPoint(20, 20));
            QTRY_COMPARE(Form1->screen(), right);
            QTRY_COMPARE(Form1->devicePixelRatioF(), right->devicePixelRatio());
        }

        QTest::keyClick(Form1, Qt::Key_F5);
        QTRY_VERIFY(Form13->isVisible());
        QCOMPARE(centredIn(Form13, right), QString());
        QCOMPARE(Form13->devicePixelRatioF(), right->devicePixelRatio());

        testing::trigger("ColorsAltK1");
        QTRY_VERIFY(Form5->isVisible());
        QCOMPARE(centredIn(Form5, right), QString());

        testing::trigger("Options1");
        QTRY_VERIFY(Form4->isVisible());
        QCOMPARE(centredIn(Form4, right), QString());

        Form1->move(left->availableGeometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(Form1->screen(), left);
        QTRY_COMPARE(Form1->devicePixelRatioF(), left->devicePixelRatio());
        QTRY_COMPARE(qRound(Form1->width() * Form1->devicePixelRatioF()),
                     qRound(504 * left->devicePixelRatio()));
    }

    // Every window a user can open, open at once, lies inside the work area, framed.
    void everyWindowInsideTheWorkArea()
    {
        QList<QWidget *> windows;
        for (const testing::ShownWindow &w : testing::openEveryWindow()) {
            if (qobject_cast<tk::Form *>(w.widget))
                windows.append(w.widget);
        }
        QVERIFY(windows.size() >= 11);
        QString outside;
        const bool inside = QTest::qWaitFor(
            [&] {
                outside.clear();
                for (QWidget *w : std::as_const(windows)) {
                    const QRect frame = w->frameGeometry();
                    const QRect area = w->screen()->availableGeometry();
                    if (frame == w->geometry() || !area.contains(frame))
                        outside += QStringLiteral("%1 at %2 (work area %3); ")
                                       .arg(w->objectName(), describe(frame), describe(area));
                }
                return outside.isEmpty();
            },
            10000);
        QVERIFY2(inside, qPrintable(outside));
        qInfo("at %g device pixels per pixel", Form1->devicePixelRatioF());
        QCOMPARE(Form1->devicePixelRatioF(),
                 qEnvironmentVariable("NEVGUIA_EXPECTED_RATIO").toDouble());
    }

    // In the connection dialog cut down to the screen, every control that Tab stops at lies in
    // the visible part once it has the focus.
    void everyTabStopInView()
    {
        Form13->showForm();
        QVERIFY(QTest::qWaitForWindowActive(Form13));
        auto *scroller = testing::findChild<QScrollArea>(Form13, "tkWorkAreaScroller");
        QVERIFY(scroller->isVisible());
        const QList<QWidget *> stops = Form13->tabOrder();
        QVERIFY(stops.size() >= 10);
        const QRect view(scroller->viewport()->mapTo(Form13, QPoint(0, 0)),
                         scroller->viewport()->size());
        for (qsizetype i = 0; i < stops.size() + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QString shown;
            const bool inView = QTest::qWaitFor(
                [&] {
                    const QRect at(focus->mapTo(Form13, QPoint(0, 0)), focus->size());
                    shown = QStringLiteral("%1 at %2, view %3")
                                .arg(focus->objectName(), describe(at), describe(view));
                    return view.contains(at);
                },
                5000);
            QVERIFY2(inView, qPrintable(shown));
        }
    }

    // Every Tab stop of the options and connection dialogs that explains itself on arrival
    // stays in sight: the info window it brings in front lies in the work area, off the
    // control, on this screen's size and scale (NEVGUIA_ROOM_BESIDE=0: a screen too small for
    // that, where more than half of the control stays uncovered). The keys go through the X
    // server, as a user's do.
    void explanationsLeaveTheFocusInSight()
    {
        const bool wholly = qEnvironmentVariable("NEVGUIA_ROOM_BESIDE") != QLatin1String("0");
        const std::pair<const char *, tk::Form *> dialogs[]
            = {{"SelectServer1", Form12}, {"Gestordeconexiones1", Form13}};
        for (const auto &[entry, dialog] : dialogs) {
            testing::trigger(QString::fromLatin1(entry));
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            QList<QWidget *> seen;
            int explained = 0;
            for (int i = 0; i < 40; ++i) {
                QWidget *before = QApplication::focusWidget();
                QVERIFY(testing::xdotoolKey(QStringLiteral("Tab")));
                QVERIFY(QTest::qWaitFor([before] { return QApplication::focusWidget() != before; },
                                        5000));
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus && focus->window() == dialog);
                if (seen.contains(focus))
                    break;
                seen.append(focus);
                if (!Form4->isVisible())
                    continue;
                ++explained;
                QString where;
                const bool inSight = QTest::qWaitFor(
                    [&] {
                        const QRect control(focus->mapToGlobal(QPoint(0, 0)), focus->size());
                        const QRect info = Form4->frameGeometry();
                        const QRect area = Form4->screen()->availableGeometry();
                        where = QStringLiteral("%1 at %2, info window at %3, work area %4")
                                    .arg(focus->objectName(), describe(control), describe(info),
                                         describe(area));
                        const QRect covered = info.intersected(control);
                        const bool inView = wholly ? covered.isEmpty()
                                                   : 2 * covered.width() * covered.height()
                                < control.width() * control.height();
                        return info != Form4->geometry() && inView && area.contains(info);
                    },
                    5000);
                QVERIFY2(inSight, qPrintable(where));
            }
            QVERIFY(explained > 0);
            qInfo("%s: %d of %d Tab stops explained, each in sight", entry, explained,
                  int(seen.size()));
            QVERIFY(testing::xdotoolKey(QStringLiteral("Escape")));
            QTRY_VERIFY(!dialog->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), Form1);
        }
        // Asked for with the mouse, the info window stands where the mouse user saw it first:
        // in the middle of the work area.
        testing::click(testing::findChild<QWidget>(Form1, "Image2"));
        QCOMPARE(centredIn(Form4, Form4->screen()), QString());
    }

private:
    std::unique_ptr<testing::Session> session;
};

class TestMonitors : public QObject
{
    Q_OBJECT

private slots:
    void onItsOwnDisplay_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("check");
        const QString width = QStringLiteral("mainWindowWidth");
        QTest::newRow("desktop at 150 % (Xft.dpi 144), 1920×1080: 2×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=1008")}
            << width;
        QTest::newRow("desktop at 150 % (Xft.dpi 144), 1366×768: 1×")
            << QStringLiteral("1366x768x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=504")}
            << width;
        QTest::newRow("desktop at 125 % (Xft.dpi 120), 1920×1080: 1×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t120"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=504")}
            << width;
        QTest::newRow("desktop at 175 % (Xft.dpi 168), 1920×1080: 2×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t168"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=1008")}
            << width;
        QTest::newRow("KDE at 150 % (QT_SCREEN_SCALE_FACTORS=1.5), 1920×1080: 2×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=1.5"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=1008")}
            << width;
        QTest::newRow("scale by hand (QT_SCALE_FACTOR=1.5), 1920×1080: 1.5×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.5"),
                           QStringLiteral("NEVGUIA_EXPECTED_WIDTH=756")}
            << width;
        QTest::newRow("two monitors at 150 %: 1600×1200 primary at 2×, 1024×600 at 1×, the mouse "
                      "on the right")
            << QStringLiteral("2624x1200x24")
            << QStringList{QStringLiteral("NEVGUIA_XVFB_MONITORS=LEFT:0,0,1600x1200,primary "
                                          "RIGHT:1600,0,1024x600"),
                           QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144"),
                           QStringLiteral("NEVGUIA_POINTER_ON=RIGHT")}
            << QStringLiteral("windowsOpenOnTheMainWindowsMonitor");
        QTest::newRow("two monitors at 100 %, the mouse on the left")
            << QStringLiteral("2624x1200x24")
            << QStringList{QStringLiteral("NEVGUIA_XVFB_MONITORS=LEFT:0,0,1600x1200,primary "
                                          "RIGHT:1600,0,1024x600")}
            << QStringLiteral("windowsOpenOnTheMainWindowsMonitor");
        for (const char *size : {"800x600x24", "1024x600x24", "1280x720x24"}) {
            QTest::addRow("desktop at 150 %% (Xft.dpi 144), %s: every window inside at 1×", size)
                << QString::fromLatin1(size)
                << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144"),
                               QStringLiteral("NEVGUIA_EXPECTED_RATIO=1")}
                << QStringLiteral("everyWindowInsideTheWorkArea");
        }
        QTest::newRow("desktop at 150 % (Xft.dpi 144), 1920×1080: every window inside at 2×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144"),
                           QStringLiteral("NEVGUIA_EXPECTED_RATIO=2")}
            << QStringLiteral("everyWindowInsideTheWorkArea");
        for (const char *size : {"800x600x24", "1024x768x24", "1920x1080x24"}) {
            QTest::addRow("%s: the focus stays in sight", size)
                << QString::fromLatin1(size) << QStringList()
                << QStringLiteral("explanationsLeaveTheFocusInSight");
        }
        QTest::newRow("640×480: the focus stays mostly in sight")
            << QStringLiteral("640x480x24") << QStringList{QStringLiteral("NEVGUIA_ROOM_BESIDE=0")}
            << QStringLiteral("explanationsLeaveTheFocusInSight");
        QTest::newRow("desktop at 150 % (Xft.dpi 144), 1920×1080: the focus stays in sight at 2×")
            << QStringLiteral("1920x1080x24")
            << QStringList{QStringLiteral("NEVGUIA_X_RESOURCES=Xft.dpi:\t144")}
            << QStringLiteral("explanationsLeaveTheFocusInSight");
        QTest::newRow("800×600 at 1.5 (QT_SCALE_FACTOR)")
            << QStringLiteral("800x600x24") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.5")}
            << QStringLiteral("everyTabStopInView");
    }
    void onItsOwnDisplay()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, environment);
        QFETCH(QString, check);
        QProcessEnvironment env = startEnvironment();
        for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("NEVGUIA_XVFB_SCREEN"), screen);
        for (const QString &setting : std::as_const(environment)) {
            const qsizetype at = setting.indexOf(QLatin1Char('='));
            env.insert(setting.left(at), setting.mid(at + 1));
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(NEVGUIA_RUN_WM),
                    {QStringLiteral("openbox"), QCoreApplication::applicationFilePath(),
                     QStringLiteral("--on-display"), check});
        QVERIFY(child.waitForFinished(240000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("QINFO")))
                qInfo("%s", qPrintable(line));
        }
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--on-display") == 0) {
        shell::prepareEnvironment();
        QApplication app(argc, argv);
        shell::setUpApplication(app);
        OnDisplay tc;
        char *args[] = {argv[0], argv[2], nullptr};
        return QTest::qExec(&tc, 2, args);
    }
    startEnvironment() = QProcessEnvironment::systemEnvironment();
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    TestMonitors tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_monitors.moc"
