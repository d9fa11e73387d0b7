// The status window: its connection log, the command line whose first Enter opens the channel
// window, focus, docking and close requests.

#include "support/fixture.h"

#include "chat/Unit2.h"
#include "chat/Unit3.h"
#include "common/demo.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAction>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Drives the status window (TForm3) with synthetic key, mouse and window events, then checks its
// log Memo1, its command line Edit1 and the channel windows (TForm2) inside the MDI area of Form1.
// Each test opens its own status window through testing::openStatus(), and cleanup() ends the
// session afterwards, so no test relies on what another one left behind. Two facts recur: an
// untouched log has 19 lines, and Form1's Button2 stays hidden until the first Enter opens a
// channel. The helpers in the unnamed namespace find the channel windows, build expected log lines
// and send close requests in three ways.
QList<TForm2 *> channelWindows()
{
    QList<TForm2 *> result;
    const auto children = testing::mdiChildren();
    for (QMdiSubWindow *sub : children) {
        // The cast gives null for a sub-window that holds some other form, which is how the status
        // window drops out of the result.
        if (auto *channel = qobject_cast<TForm2 *>(sub->widget()))
            result.append(channel);
    }
    return result;
}

// Expected lines take the server name from demo::kPrimaryServer, so they follow that constant when
// it changes. Either side may be empty, as in the line that begins with the server name.
QString withServer(const QString &before, const QString &after)
{
    return before + QLatin1String(demo::kPrimaryServer) + after;
}

// Routes by which a user can ask to close an MDI child. closeRequestsAreIgnored() runs once for
// each of them.
enum class CloseWay { Button, SystemMenu, CtrlF4 };

// Sends one close request and leaves judging the outcome to the caller. The focused widget matters
// for CtrlF4 alone, where it receives the key press. A failed QVERIFY2 in here marks the test as
// failed but returns from this helper only.
void requestCloseBy(CloseWay way, tk::Form *form, QWidget *focused)
{
    QMdiSubWindow *sub = form->subWindow();
    switch (way) {
    case CloseWay::Button:
        // What the title bar's close button does.
        sub->close();
        break;
    case CloseWay::SystemMenu: {
        // The system menu's Close is the entry that shows Ctrl+F4.
        QAction *close = nullptr;
        const auto actions = sub->systemMenu()->actions();
        for (QAction *a : actions) {
            // Matching on the shortcut rather than on the caption keeps the lookup independent of
            // the language Qt shows its system menu in.
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                close = a;
        }
        QVERIFY2(close, "the system menu has no entry for Ctrl+F4");
        close->trigger();
        break;
    }
    case CloseWay::CtrlF4:
        QTest::keyClick(focused, Qt::Key_F4, Qt::ControlModifier);
        break;
    }
}

} // namespace

// Needed so that CloseWay can travel through a QVariant as a test data column. The macro
// specialises a Qt template and therefore has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(CloseWay)

class TestStatus : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and after every data row, also when a check
    // failed and the function returned early. Popups are closed first, while the session that owns
    // their windows still exists.
    void cleanup()
    {
        testing::closePopups();
        endSession();
    }

    void opensInFrontWithCommandLineFocused()
    {
        TForm3 *status = testing::openStatus();
        QVERIFY(status);
        QCOMPARE(status->windowTitle(), QStringLiteral("mIRC Ventisca"));
        QVERIFY(status->isVisible());
        QCOMPARE(Form1->mdiArea()->activeSubWindow(), status->subWindow());
        // Focus may settle only once the event loop has run, so this check polls instead of
        // comparing once.
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(status, "Edit1"));
        QVERIFY(testing::findChild<tk::LineEdit>(status, "Edit1")->text().isEmpty());
        QVERIFY(!testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        // A second click on Status creates nothing.
        QTest::mouseClick(testing::findChild<QPushButton>(Form1, "Button1"), Qt::LeftButton);
        // The one child is the status window opened above; a second one would raise the count to
        // 2.
        QCOMPARE(testing::mdiChildren().size(), 1);
    }

    void logHoldsTheConnection()
    {
        TForm3 *status = testing::openStatus();
        const QStringList log = tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1"));
        // One credit line plus the 18 entries of the list below. Other tests use the same 19 to
        // prove that the log was left alone, so a change to the opening text has to be carried
        // through to them and to the menu tests.
        QCOMPARE(log.size(), 19);
        // The credit line names the script and both of its addresses in their http form.
        QVERIFY(log.at(0).contains(QLatin1String("Ventisca")));
        // Comparing the two positions fixes the order of the addresses without pinning the wording
        // around them.
        QVERIFY(log.at(0).indexOf(QLatin1String(demo::kScriptHomeHttp))
                < log.at(0).indexOf(QLatin1String(demo::kScriptMirrorHttp)));
        const QStringList rest = {
            QStringLiteral("-"),
            withServer(QStringLiteral("* Connecting to "), QStringLiteral(" (6667)")),
            QStringLiteral("-"),
            withServer(QStringLiteral("- "), QStringLiteral(" - Verifying Hostname'")),
            QStringLiteral("-"),
            QStringLiteral("Welcome to the Internet Relay Network nevadaGUIA"),
            withServer(QStringLiteral("Your host is "), QStringLiteral(", running version 9.25")),
            QStringLiteral("This server was created on Oct 24 1999 20:30:42"),
            withServer(QString(), QStringLiteral(" oiwsnx abiklmnopstvw")),
            QStringLiteral("-"),
            QStringLiteral("There are 10 users and 0 invisible on 1 servers"),
            QStringLiteral("IRCops: 1"),
            QStringLiteral("0 unknown connection(s)"),
            QStringLiteral("1 Channels formed"),
            QStringLiteral("I have 1 clients and 1 servers"),
            QStringLiteral("-"),
            QStringLiteral("Total connections 1"),
            QStringLiteral("-"),
        };
        // mid(1) drops the credit line, which was checked by its content above. What remains must
        // match exactly, including the order and the \"-\" lines.
        QCOMPARE(log.mid(1), rest);
        // The log accepts typing by design; logStaysEditableByTab() relies on this.
        QVERIFY(!testing::findChild<QPlainTextEdit>(status, "Memo1")->isReadOnly());
        QCOMPARE(testing::findChild<QPlainTextEdit>(status, "Memo1")->lineWrapMode(),
                 QPlainTextEdit::WidgetWidth);
        QCOMPARE(testing::findChild<QPlainTextEdit>(status, "Memo1")->horizontalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
    }

    // The three rows expect the same result, because it is the key press and not the text that
    // opens the channel. For the empty line keyClicks() sends nothing, so Enter arrives alone.
    void firstEnterOpensChannel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the join command") << QStringLiteral("/join #Tertulia");
        QTest::newRow("any other text") << QStringLiteral("hola");
        QTest::newRow("empty line") << QString();
    }
    void firstEnterOpensChannel()
    {
        QFETCH(QString, typed);
        TForm3 *status = testing::openStatus();
        QTest::keyClicks(testing::findChild<tk::LineEdit>(status, "Edit1"), typed);
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);

        const auto channels = channelWindows();
        // Has to come before first(): a failed comparison returns from the test, so first() is not
        // called on an empty list.
        QCOMPARE(channels.size(), 1);
        TForm2 *channel = channels.first();
        QVERIFY(channel->isVisible());
        QCOMPARE(Form1->mdiArea()->activeSubWindow(), channel->subWindow());
        // The channel records the status window that opened it as its owner.
        QCOMPARE(channel->owner(), status);
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        QVERIFY(testing::findChild<tk::LineEdit>(status, "Edit1")->text().isEmpty());
        // The typed text is neither echoed into the log nor carried out.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
        // Both forms name their log Memo1, so the form passed to findChild() decides which one is
        // read. The channel's log starts with 10 lines of its own.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).size(), 10);
    }

    // Covers the case where the channel is still open: another Enter must neither open a second
    // one nor consume the text.
    void laterEntersDoNothing()
    {
        TForm3 *status = testing::openStatus();
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        QCOMPARE(channelWindows().size(), 1);

        // The first Enter put the channel in front, so the status window has to be brought back
        // and its command line focused before typing again.
        status->subWindow()->showNormal();
        Form1->mdiArea()->setActiveSubWindow(status->subWindow());
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        QTest::keyClicks(testing::findChild<tk::LineEdit>(status, "Edit1"),
                         QStringLiteral("/join #Tertulia"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        QCOMPARE(channelWindows().size(), 1);
        // The first Enter empties the command line, a later one does not. Text still standing here
        // shows that the key press was passed over completely.
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->text(),
                 QStringLiteral("/join #Tertulia"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
    }

    // Closing the channel does not re-arm the command line. What counts is that a channel was
    // opened once from this status window, not whether one exists now.
    void enterAfterChannelClosedDoesNothing()
    {
        TForm3 *status = testing::openStatus();
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        // QPointer turns null when the window is destroyed, which lets the test wait for the real
        // deletion. A raw pointer would dangle instead.
        QPointer<TForm2> channel = channelWindows().first();
        channel->subWindow()->close();
        // The deletion may happen only after close() has returned, hence the polling. Going on too
        // early could still find the old channel among the MDI children.
        QTRY_VERIFY(channel.isNull());
        // Button2 outlives the channel: it appeared with the first Enter and is still shown, here
        // and at the end of the test.
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button2")->isVisible());

        Form1->mdiArea()->setActiveSubWindow(status->subWindow());
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        QTest::keyClicks(testing::findChild<tk::LineEdit>(status, "Edit1"),
                         QStringLiteral("otra vez"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        // A second Enter in a row, in case the first one after the close had only reset some
        // state.
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        QVERIFY(channelWindows().isEmpty());
        QCOMPARE(testing::mdiChildren().size(), 1);
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->text(),
                 QStringLiteral("otra vez"));
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
    }

    void maximisingDoesNotReopenTheChannel()
    {
        // Maximising, restoring and tiling do not make the window newly visible, so the
        // channel-opened flag stays set.
        TForm3 *status = testing::openStatus();
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        status->subWindow()->showMaximized();
        status->subWindow()->showNormal();
        status->subWindow()->showMaximized();
        // Tiling changes the geometry of the children in yet another way, after the switches
        // between maximised and normal.
        Form1->tile();
        Form1->mdiArea()->setActiveSubWindow(status->subWindow());
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        // The one window is the channel from the first Enter. A count of 2 would mean that one of
        // the window state changes had cleared the flag.
        QCOMPARE(channelWindows().size(), 1);
    }

    // Editing and navigation keys must not act like Enter. Backspace turns \"/join #Tert\" into
    // \"/join #Ter\", and the keys after it leave that text as it is.
    void otherKeysOnlyEdit()
    {
        TForm3 *status = testing::openStatus();
        QTest::keyClicks(testing::findChild<tk::LineEdit>(status, "Edit1"),
                         QStringLiteral("/join #Tert"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Backspace);
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Escape);
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Tab,
                        Qt::ShiftModifier);
        // Shift+Tab can move the focus away, so it is put back before the function keys are tried.
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        // F9 and F2 stand in the captions of two context menu entries but are not bound to
        // anything here.
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_F9);
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_F2);
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->text(),
                 QStringLiteral("/join #Ter"));
        QCOMPARE(testing::mdiChildren().size(), 1);
        QVERIFY(!testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void closeRequestsAreIgnored_data()
    {
        QTest::addColumn<CloseWay>("way");
        QTest::newRow("close button") << CloseWay::Button;
        QTest::newRow("system menu") << CloseWay::SystemMenu;
        QTest::newRow("Ctrl+F4") << CloseWay::CtrlF4;
    }
    // A refused close must leave the window as it was: same object, still visible, with its
    // half-typed text and its log intact.
    void closeRequestsAreIgnored()
    {
        QFETCH(CloseWay, way);
        // If a close were accepted and the form deleted, the QPointer would read as null and the
        // check below would fail cleanly instead of touching freed memory.
        QPointer<TForm3> status = testing::openStatus();
        QTest::keyClicks(testing::findChild<tk::LineEdit>(status, "Edit1"),
                         QStringLiteral("a medias"));
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(status, "Edit1"));

        requestCloseBy(way, status, testing::findChild<tk::LineEdit>(status, "Edit1"));
        // Runs deletions queued with deleteLater() right now. Without it, a window already doomed
        // by the request could still look alive in the checks that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(status);
        QVERIFY(status->isVisible());
        QVERIFY(status->subWindow()->isVisible());
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->text(),
                 QStringLiteral("a medias"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
        // Still the same window: its first Enter still opens the channel.
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        QCOMPARE(channelWindows().size(), 1);
    }

    // Positions are relative to the log and cover its corner, its text and its lower part.
    void leftClickInLogFocusesCommandLine_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("top left") << QPoint(3, 3);
        QTest::newRow("on a log line") << QPoint(40, 20);
        QTest::newRow("below the last line") << QPoint(100, 180);
    }
    void leftClickInLogFocusesCommandLine()
    {
        QFETCH(QPoint, pos);
        TForm3 *status = testing::openStatus();
        // The focus starts in the log, so finding it in the command line afterwards can only be
        // the work of the click.
        testing::findChild<QPlainTextEdit>(status, "Memo1")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<QPlainTextEdit>(status, "Memo1"));
        testing::click(testing::findChild<QPlainTextEdit>(status, "Memo1"), pos);
        // Compared once, without polling: the focus must have moved by the time the click has been
        // handled.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(status, "Edit1"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
    }

    // A click hands the focus to the command line, so Tab is the way to get the keyboard into the
    // log and write there.
    void logStaysEditableByTab()
    {
        TForm3 *status = testing::openStatus();
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(status, "Edit1"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPlainTextEdit>(status, "Memo1"));
        QTest::keyClicks(testing::findChild<QPlainTextEdit>(status, "Memo1"),
                         QStringLiteral("mis notas"));
        QStringList log = tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1"));
        // The typed text lands on a line of its own below the opening text: 19 + 1 = 20.
        QCOMPARE(log.size(), 20);
        QCOMPARE(log.last(), QStringLiteral("mis notas"));
        // Tab leaves the log instead of being typed into it.
        QTest::keyClick(testing::findChild<QPlainTextEdit>(status, "Memo1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(status, "Edit1"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).last(),
                 QStringLiteral("mis notas"));
    }

    void rightClickOnLogOpensMenuAtMouse()
    {
        TForm3 *status = testing::openStatus();
        QWidget *viewport = testing::findChild<QPlainTextEdit>(status, "Memo1")->viewport();
        // Given in viewport coordinates, so the same viewport has to map it to the screen for the
        // comparison with the menu's position.
        const QPoint pos(60, 40);
        testing::platformRightClick(viewport, pos);
        QTRY_VERIFY(status->menu1->isVisible());
        QCOMPARE(status->menu1->pos(), viewport->mapToGlobal(pos));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
    }

    void rightClickOnCommandLineDoesNotOpenMenu()
    {
        TForm3 *status = testing::openStatus();
        testing::platformRightClick(testing::findChild<tk::LineEdit>(status, "Edit1"),
                                    QPoint(20, 10));
        // A popup that should not appear cannot be waited for. Handling the pending events once
        // gives a queued menu its chance to show before the check.
        QCoreApplication::processEvents();
        QVERIFY(!status->menu1->isVisible());
    }

    // Checks the layout at a width smaller than the command line, at a larger one and maximised.
    // Panel1 keeps its height of 32 at the bottom, the log takes the rest, and Edit1 stays at
    // 525×21.
    void commandLineKeepsItsSizeAndIsClippedByThePanel()
    {
        TForm3 *status = testing::openStatus();
        QMdiSubWindow *sub = status->subWindow();
        // Title bar and borders depend on the style. Adding this difference to a wanted inner size
        // gives the sub-window size that yields exactly that inner size.
        const QSize frame = sub->size() - status->size();

        // The design size: 458×323 inside.
        sub->resize(QSize(458, 323) + frame);
        // The panel starts at 323 - 32 = 291, which is also the height left for the log.
        QTRY_COMPARE(testing::findChild<QFrame>(status, "Panel1")->geometry(),
                     QRect(0, 291, 458, 32));
        QCOMPARE(testing::findChild<QPlainTextEdit>(status, "Memo1")->geometry(),
                 QRect(0, 0, 458, 291));
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->geometry(),
                 QRect(2, 6, 525, 21));
        // Edit1 would reach from x = 2 to 527, but the panel ends at 458, so 458 - 2 = 456 pixels
        // can be seen.
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")
                     ->visibleRegion()
                     .boundingRect()
                     .width(),
                 456);

        // Wider than the field: the panel no longer cuts it, and it does not stretch.
        sub->resize(QSize(640, 200) + frame);
        // Now the panel starts at 200 - 32 = 168. Its width of 640 leaves room for the field,
        // which ends at 527.
        QTRY_COMPARE(testing::findChild<QFrame>(status, "Panel1")->geometry(),
                     QRect(0, 168, 640, 32));
        QCOMPARE(testing::findChild<QPlainTextEdit>(status, "Memo1")->geometry(),
                 QRect(0, 0, 640, 168));
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->geometry(),
                 QRect(2, 6, 525, 21));
        QVERIFY(testing::findChild<QFrame>(status, "Panel1")
                    ->rect()
                    .contains(testing::findChild<tk::LineEdit>(status, "Edit1")->geometry()));

        sub->showMaximized();
        // The maximised size depends on the MDI area, so the expected values come from the central
        // widget instead of fixed numbers.
        QTRY_COMPARE(testing::findChild<QFrame>(status, "Panel1")->width(),
                     status->centralWidget()->width());
        QCOMPARE(testing::findChild<QFrame>(status, "Panel1")->y() + 32,
                 status->centralWidget()->height());
        QCOMPARE(testing::findChild<tk::LineEdit>(status, "Edit1")->geometry(),
                 QRect(2, 6, 525, 21));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp file and not
// in a header.
NEVGUIA_TEST_MAIN(TestStatus)
#include "tst_status.moc"
