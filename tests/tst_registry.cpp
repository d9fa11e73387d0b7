// Start-up and the registry of windows: which windows exist, their frames and close rules.

#include "support/fixture.h"

#include "chat/Unit9.h"
#include "common/Unit4.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "shell/program.h"
#include "toolkit/widgets/hotspot.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// The windows that exist from start to end, by their numbers.
const QList<int> kStartUpNumbers = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// A start-up window of the registry by its number, or none.
tk::Form *startUpWindow(int number)
{
    // Registry lookups go by object name, TForm4 for number 4, not by the global pointers. The
    // whole name is compared, so 1 does not match TForm10. Callers must check for null before they
    // use the result.
    const QString name = QStringLiteral("TForm%1").arg(number);
    const auto windows = shell::Program::startUpWindows();
    for (tk::Form *form : windows) {
        if (form->objectName() == name)
            return form;
    }
    return nullptr;
}

} // namespace

// The tests compare the registry, shell::Program::startUpWindows(), with the global Form pointers
// and with the frames and close behaviour of the windows themselves. Most use the session's
// program. The last two need a program that builds its windows late, so they end the session,
// create shell::Program objects in inner blocks and begin a session again for cleanup() to end.
class TestRegistry : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // This runs after each test function and data row. The session has to end before the two
        // checks; the second also counts hidden windows, so a dialog that was never shown but not
        // destroyed is caught as well.
        endSession();
        // Nothing of the program outlives it.
        QTRY_VERIFY(testing::visibleWindows().isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void atStartOnlyTheMainWindowIsVisible();
    void mainWindowTitleAndTaskBarName();
    void mainWindowFrame();
    void frames_data();
    void frames();
    void dialogsHideOnCloseAndComeBackWhereLeft_data();
    void dialogsHideOnCloseAndComeBackWhereLeft();
    void aboutWindowHasNoTitleBarButtons();
    void largestWindowHoldsEveryWindow();
    void closingTheMainWindowEndsTheProgram();
    void statusWindowFrame();
    void startUpWindowsFollowTheFirstFrame();
    void inputBeforeTheFirstFrameFindsEveryWindow();
};

void TestRegistry::atStartOnlyTheMainWindowIsVisible()
{
    QCOMPARE(testing::visibleWindows(), QList<QWidget *>{Form1});
    QStringList built;
    const auto windows = shell::Program::startUpWindows();
    // The names are collected in registry order and compared as a list, so the order matters as
    // well as the set. Numbers 2 and 3 are not among the expected ones.
    for (tk::Form *form : windows)
        built.append(form->objectName());
    QStringList expected;
    for (int n : kStartUpNumbers)
        expected.append(QStringLiteral("TForm%1").arg(n));
    QCOMPARE(built, expected);
    const QList<tk::Form *> globals
        = {Form1, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
    // This compares pointers: each global must be the very object the registry holds, at the same
    // position.
    QCOMPARE(windows, globals);
    // The main window comes first in the list and is the visible one, so mid(1) leaves the windows
    // that must still be hidden.
    for (tk::Form *form : windows.mid(1))
        QVERIFY2(!form->isVisible(), qPrintable(form->objectName()));
    QVERIFY(testing::mdiChildren().isEmpty());
    QVERIFY(!testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
}

void TestRegistry::mainWindowTitleAndTaskBarName()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("."));
    // The widget and its native window handle each hold a title, and it is the handle's that the
    // platform receives.
    QCOMPARE(Form1->windowHandle()->title(), QStringLiteral("."));
    QCOMPARE(Form1->windowIconText(), QStringLiteral("NevGuia"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("NevGuia"));
    QVERIFY(QGuiApplication::applicationDisplayName() == QStringLiteral("NevGuia")
            || QGuiApplication::applicationDisplayName().isEmpty());
}

void TestRegistry::largestWindowHoldsEveryWindow()
{
    // The size a screen's work area must hold for a larger scale is that of the widest and of
    // the tallest window as designed, frames included: no window is left out, none is smaller.
    QSize largest;
    const auto windows = shell::Program::startUpWindows();
    // expandedTo() takes the larger width and the larger height separately, so the result need not
    // be the size of one window. From 599×338 and 214×434, for example, it makes 599×434.
    for (tk::Form *form : windows)
        largest = largest.expandedTo(form->designOuterSize());
    QCOMPARE(shell::largestWindow(), largest);
}

void TestRegistry::mainWindowFrame()
{
    // Client area 504×410 below the menu bar; minimisable, neither maximisable nor resizable.
    QCOMPARE(Form1->centralWidget()->size(), QSize(504, 410));
    // Equal minimum and maximum sizes are what make the window fixed; frames() uses the same test
    // for its resizable column.
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The main window must not stay on top, while frames() requires that hint of the other
    // start-up windows.
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
    QVERIFY(Form1->menuBar()->isVisible());
}

void TestRegistry::frames_data()
{
    // The column names must match those fetched in frames(). After the client size, the three
    // flags in each row are resizable, systemMenu and closeButton, in that order.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("systemMenu");
    QTest::addColumn<bool>("closeButton");
    // Sizes as designed; the options dialog is given by its outer size 416×333.
    QTest::newRow("info") << 4 << QStringLiteral("Ventisca Tutorial - Info") << QSize(319, 280)
                          << false << false << true;
    QTest::newRow("colours") << 5 << QStringLiteral("mIRC Colors") << QSize(354, 316) << false
                             << false << true;
    // The caption ends in a space, which counts because frames() compares it exactly. This is the
    // one row without a close button.
    QTest::newRow("about") << 6 << QStringLiteral("About mIRC ") << QSize(337, 254) << false
                           << false << false;
    QTest::newRow("input request")
        << 7 << QStringLiteral("Input Request") << QSize(280, 101) << false << false << true;
    QTest::newRow("graphic panel")
        << 8 << QStringLiteral("Panel Gráfico /pg") << QSize(446, 134) << false << false << true;
    QTest::newRow("channel central") << 9 << QStringLiteral("mIRC Channel Central #Tertulia")
                                     << QSize(301, 308) << false << false << true;
    QTest::newRow("phone") << 10 << QStringLiteral("Nokia 6630") << QSize(168, 331) << false
                           << false << true;
    QTest::newRow("working modeller") << 11 << QStringLiteral("Working modeller of Ventisca")
                                      << QSize(599, 338) << false << true << true;
    // An empty QSize() is invalid, which makes frames() skip the size comparison for this row. It
    // is also the one row marked resizable.
    QTest::newRow("options") << 12 << QStringLiteral("mIRC Options") << QSize() << true << true
                             << true;
    QTest::newRow("connection") << 13 << QStringLiteral("Conexión /xconn") << QSize(214, 434)
                                << false << false << true;
}

void TestRegistry::frames()
{
    QFETCH(int, number);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, resizable);
    QFETCH(bool, systemMenu);
    QFETCH(bool, closeButton);
    tk::Form *form = startUpWindow(number);
    // A failed check returns from the test at once, so the null pointer is not used below.
    QVERIFY2(form, qPrintable(QStringLiteral("no start-up window TForm%1").arg(number)));
    QCOMPARE(form->windowTitle(), caption);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The flag test yields a flags value, so it is converted to bool to compare with the column.
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeButton);
    // The hint is required where the column is true; where it is false, this step checks nothing.
    if (systemMenu)
        QVERIFY(flags & Qt::WindowSystemMenuHint);
    QCOMPARE(form->minimumSize() != form->maximumSize(), resizable);
    if (client.isValid())
        QCOMPARE(form->size(), client);
    // Only a window with a single or sizeable border shows the icon; all carry it.
    QCOMPARE((flags & Qt::WindowType_Mask) == Qt::Dialog, !systemMenu);
}

void TestRegistry::dialogsHideOnCloseAndComeBackWhereLeft_data()
{
    QTest::addColumn<int>("number");
    // Two start-up windows are left out: 1, whose closing ends the program, and 6, which has no
    // close button.
    for (int n : {4, 5, 7, 8, 9, 10, 11, 12, 13})
        QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
}

void TestRegistry::dialogsHideOnCloseAndComeBackWhereLeft()
{
    QFETCH(int, number);
    tk::Form *form = startUpWindow(number);
    QVERIFY2(form, qPrintable(QStringLiteral("no start-up window TForm%1").arg(number)));
    form->showForm();
    QVERIFY(form->isVisible());
    // Centred at the first showing (exactly so under a window manager: tst_wm_frames; the
    // offscreen platform invents a 2-pixel frame of its own).
    const QRect screen = form->screen()->geometry();
    const QPoint centred = tk::Form::centredPosition(form->frameGeometry().size(), screen);
    // Two pixels of invented frame on each axis can add up to a distance of 4, hence the limit.
    QVERIFY((form->frameGeometry().topLeft() - centred).manhattanLength() <= 4);
    // The position is well away from the centre, so the last comparison can tell a remembered
    // place from a second centring.
    form->move(17, 23);
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    // A window deleted on close would be destroyed only when its deferred delete event is handled.
    // Sending those events now makes such a deletion happen before the registry is asked for the
    // same pointer again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(startUpWindow(number), form);
    form->showForm();
    QVERIFY(form->isVisible());
    // pos() and move() both include the frame, so the two values can be compared directly.
    QCOMPARE(form->pos(), QPoint(17, 23));
}

void TestRegistry::aboutWindowHasNoTitleBarButtons()
{
    const Qt::WindowFlags flags = Form6->windowFlags();
    // Without this hint Qt chooses default title bar buttons for the window type; with it, the
    // hints given are the ones that count.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags
              & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                 | Qt::WindowMaximizeButtonHint)));
}

void TestRegistry::closingTheMainWindowEndsTheProgram()
{
    // Two dialogs and the status window are open when the main window closes, to show that none of
    // them keeps the program running. The status window refuses to close by itself, as
    // statusWindowFrame() checks, yet it must not block this close.
    Form4->showForm();
    Form12->showForm();
    testing::findChild<QPushButton>(Form1, "Button1")->click();
    // The flag must still be false here, otherwise the check after closing would prove nothing.
    QVERIFY(!tk::programEnded());
    QVERIFY(Form1->close());
    QVERIFY(tk::programEnded());
}

void TestRegistry::statusWindowFrame()
{
    testing::findChild<QPushButton>(Form1, "Button1")->click();
    const auto children = testing::mdiChildren();
    // The count is checked before first() is called, which needs a list that is not empty.
    QCOMPARE(children.size(), 1);
    QMdiSubWindow *status = children.first();
    QCOMPARE(status->windowTitle(), QStringLiteral("mIRC Ventisca"));
    const Qt::WindowFlags flags = status->windowFlags();
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(status->isVisible());
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), status);
    // Close requests leave it open.
    status->close();
    QVERIFY(status->isVisible());
    // The child must also still belong to the MDI area, not merely be visible.
    QCOMPARE(testing::mdiChildren().size(), 1);
}

void TestRegistry::startUpWindowsFollowTheFirstFrame()
{
    // The session's program has to go first, because the Form pointers and the registry are shared
    // globals and the checks below expect them to start empty.
    endSession();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    {
        // The inner block decides when the program is destroyed: its destructor runs at the
        // closing brace, before the checks that nothing is left.
        shell::Program program(shell::Program::Build::AfterFirstFrame);
        QVERIFY(Form1);
        QVERIFY(!shell::Program::complete());
        // In this mode the constructor builds the main window alone; the other globals stay null
        // until later.
        QCOMPARE(shell::Program::startUpWindows(), QList<tk::Form *>{Form1});
        QVERIFY(!Form4);
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The remaining windows are built from the event loop after the first frame, so completion
        // is polled for.
        QTRY_VERIFY(shell::Program::complete());
        QCOMPARE(shell::Program::startUpWindows().size(), kStartUpNumbers.size());
        for (tk::Form *form : shell::Program::startUpWindows().mid(1))
            QVERIFY2(!form->isVisible(), qPrintable(form->objectName()));
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    // Destruction must empty the registry and reset the globals, or a later program would find
    // pointers to destroyed windows.
    QVERIFY(shell::Program::startUpWindows().isEmpty());
    QVERIFY(!Form1 && !Form4 && !Form13);
    beginSession();
}

void TestRegistry::inputBeforeTheFirstFrameFindsEveryWindow()
{
    endSession();
    {
        // start() is not called in any of these blocks, so no first frame can trigger the building
        // of the windows; the input itself has to.
        shell::Program program(shell::Program::Build::AfterFirstFrame);
        QVERIFY(!shell::Program::complete());
        // A key that arrives before anything was painted: the windows exist before it is handled.
        QTest::keyClick(Form1, Qt::Key_F1);
        // This is checked once, without waiting: the windows must exist by the time the key press
        // returns.
        QVERIFY(shell::Program::complete());
    }
    {
        // A screen reader presses a hot spot or a menu entry without any input event.
        shell::Program program(shell::Program::Build::AfterFirstFrame);
        // click() is a direct call and sends no key or mouse event, so the hot spot itself must
        // cause the windows to be built before Form5 is shown.
        testing::findChild<tk::HotSpot>(Form1, "Image9")->click();
        QVERIFY(shell::Program::complete());
        QVERIFY(Form5->isVisible());
    }
    {
        shell::Program program(shell::Program::Build::AfterFirstFrame);
        // A fresh program is used because the one above is already complete. Form4 is null until
        // the build is finished, so its being visible proves that too.
        testing::trigger(QStringLiteral("Tertulia1"));
        QVERIFY(Form4->isVisible());
    }
    // cleanup() ends a session after this test, so one must be running again.
    beginSession();
}

NEVGUIA_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
