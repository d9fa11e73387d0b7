// The channel window: the learner's way in from the status window, the join report and the nick
// list, the echo of typed lines, the explanations of the mouse, docking, and closing.

#include "support/fixture.h"

#include "chat/Unit2.h"
#include "chat/Unit3.h"
#include "chat/Unit9.h"
#include "common/demo.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Presses Enter without typing anything, so what the status window's command line already holds
// has to open the channel. The newest window is taken to be the last child; the cast gives null if
// that is not a channel, and the tests use the result unchecked.
TForm2 *openChannel()
{
    TForm3 *status = testing::openStatus();
    QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
    return qobject_cast<TForm2 *>(testing::mdiChildren().last()->widget());
}

// What one right press in the text adds. These four lines, like the two lists below, are compared
// as a block after the ten lines of the join report.
const QStringList kTextLines = {
    QStringLiteral("-"),
    QStringLiteral(
        "La ventana de canal posee su propio menú contextual, que se obtiene pulsando el botón "
        "derecho del ratón."),
    QStringLiteral(
        "Se denomina -channel menú-, y, principalmente, integra opciones para el control del canal "
        "en donde te encuentres."),
    QStringLiteral("-"),
};

// What one right press on the nick list adds: four lines, wherever in the list the press lands.
const QStringList kNickListLines = {
    QStringLiteral("-"),
    QStringLiteral("Con doble click, abrirás query hacia el nick seleccionado."),
    QStringLiteral("Ésta se denomina la lista de nicks, y posee su propio menú contextual."),
    QStringLiteral("-"),
};

// What one double click on a nick adds. It has three lines, not four, and its wording differs from
// the double click sentence in the list above.
const QStringList kNickDoubleClickLines = {
    QStringLiteral("-"),
    QStringLiteral(
        "Con doble click, abrirás una ventana para charlar privadamente con el nick seleccionado."),
    QStringLiteral("-"),
};

// Reads the rows from top to bottom with their @ or + prefix, so a comparison checks order and
// status marks as well as names.
QStringList nicks(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

// Types any Latin-1 text; QTest::keyClicks knows ASCII only.
void type(QWidget *w, const QString &text)
{
    // The key code comes from the upper-case letter, because Qt numbers its Latin-1 keys by those
    // code points: é gives U+00C9, which is Key_Eacute. The text sent with the key keeps the
    // original case. An empty string sends nothing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// Types into the channel's command line and presses Enter. With an empty string this is a bare
// Enter, which the empty line case depends on.
void echo(TForm2 *channel, const QString &typed)
{
    type(testing::findChild<tk::LineEdit>(channel, "Edit1"), typed);
    QTest::keyClick(testing::findChild<tk::LineEdit>(channel, "Edit1"), Qt::Key_Return);
}

// The ways of closing the channel window that closingDestroys runs through, one per data row.
enum class CloseWay { Button, SystemMenu, CtrlF4 };

} // namespace

// Lets QTest carry the enum in a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CloseWay)

class TestChannel : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // One continuous session from the empty main window to the channel central dialog. Each step
    // starts from what the one before it left, so the line positions below depend on this order.
    void learnerPath()
    {
        // The Favorites menu's help: open Status, type /join #Tertulia, press Enter.
        QVERIFY(!testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        QTest::mouseClick(testing::findChild<QPushButton>(Form1, "Button1"), Qt::LeftButton);
        auto *status = qobject_cast<TForm3 *>(Form1->mdiArea()->activeSubWindow()->widget());
        QVERIFY(status);
        // Focus may only arrive once events have been processed, so it is waited for. The keys
        // below then go to whatever has the focus, which would show a window that opens without
        // its command line ready.
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(status, "Edit1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/join #Tertulia"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // Takes the active window rather than the newest one: the cast gives null if the channel
        // opened behind the status window.
        auto *channel = qobject_cast<TForm2 *>(Form1->mdiArea()->activeSubWindow()->widget());
        QVERIFY(channel);
        QVERIFY(channel->isVisible());
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).first(),
                 QStringLiteral("[· EntraS ·] Tu nick es: nevadaGUIA Entras en #Tertulia con la "
                                "máscara: "));
        QCOMPARE(testing::findChild<QListWidget>(channel, "ListBox1")->count(), 10);
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(channel, "Edit1"));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hola a todos"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).last(),
                 QStringLiteral("<+nevadaGUIA> Hola a todos"));

        testing::rightPress(testing::findChild<QListWidget>(channel, "ListBox1"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(11),
                 kNickListLines);

        QVERIFY(!Form9->isVisible());
        testing::doubleClick(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(30, 30));
        QVERIFY(Form9->isVisible());
        // The dialog has to become the active window, not merely be visible.
        QTRY_COMPARE(QApplication::activeWindow(), Form9);
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button2"), Qt::LeftButton);
        // The whole memo is compared, so a line left over from before the click would fail.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form9, "Memo1")),
                 QStringList{QStringLiteral("Listado de nicks exceptuados.")});
    }

    // Pins the fixed texts a channel opens with. The other tests skip the report by its length of
    // ten lines, so adding or removing a line here means changing their offsets too.
    void captionJoinReportAndNicks()
    {
        TForm2 *channel = openChannel();
        // The caption ends in a blank after the bracket, and the comparison is exact.
        QCOMPARE(channel->windowTitle(),
                 QStringLiteral("Bienvenid@ a #Tertulia [ ") + QLatin1String(demo::kScriptHomeWww)
                     + QStringLiteral(" - ") + QLatin1String(demo::kScriptMirrorWww)
                     + QStringLiteral(" ] "));
        const QString home = QLatin1String(demo::kScriptHomeWww);
        const QString mirror = QLatin1String(demo::kScriptMirrorWww);
        // The totals agree with the nick list checked below: five names with @, four with + and
        // one plain make 10.
        const QStringList report = {
            QStringLiteral(
                "[· EntraS ·] Tu nick es: nevadaGUIA Entras en #Tertulia con la máscara: "),
            QStringLiteral("(nevadaGUIA!h@") + QLatin1String(demo::kCloakedHost)
                + QStringLiteral(")"),
            QStringLiteral(
                "·[ TopiC ]· El Topic de #Tertulia es: Bienvenid@ a #Tertulia canal oficial del "),
            QStringLiteral("Ventisca [ ") + home + QStringLiteral(" - ") + mirror
                + QStringLiteral(" - "),
            QLatin1String(demo::kContributor) + QStringLiteral(" - ")
                + QLatin1String(demo::kDedicatee) + QStringLiteral("]"),
            QStringLiteral("·[[ Info ]]· Topic puesto por  CHaN  el Fri Jul 00 19:59:51 2026"),
            QStringLiteral(
                "·[[ Info ]]· Estado de #Tertulia:  Total: 10 -Normales: 1 -Voz: 4 -Ops.: 5"),
            QStringLiteral("·]· CHaN activa +v hacia nevadaGUIA"),
            QStringLiteral("·[[ Info ]]· Modos de #Tertulia:  +tn"),
            QStringLiteral("·[[ Info ]]· IRCops :  1 (-GaRGoLa)"),
        };
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")), report);
        // The middle dot is one character, U+00B7.
        QCOMPARE(report.at(5).at(0), QChar(0x00B7));
        QCOMPARE(nicks(testing::findChild<QListWidget>(channel, "ListBox1")),
                 (QStringList{QStringLiteral("@Corvino"), QStringLiteral("@Almirez"),
                              QStringLiteral("@prm0913"), QStringLiteral("@Brumaluna"),
                              QStringLiteral("@Kolo"), QStringLiteral("+tiMiDo"),
                              QStringLiteral("+nevadaGUIA"), QStringLiteral("+ZuR"),
                              QStringLiteral("+GaRGoLa"), QStringLiteral("Despistado")}));
        QCOMPARE(testing::findChild<QListWidget>(channel, "ListBox1")->selectionMode(),
                 QAbstractItemView::SingleSelection);
        // The names stand in the order given above. Sorting would move them, and with them the
        // rows that nickList picks by number.
        QVERIFY(!testing::findChild<QListWidget>(channel, "ListBox1")->isSortingEnabled());
        // The second row starts at 13, so with the first at 0 a row is 13 pixels high.
        QCOMPARE(testing::findChild<QListWidget>(channel, "ListBox1")
                     ->visualItemRect(testing::findChild<QListWidget>(channel, "ListBox1")->item(1))
                     .top(),
                 13);
        // The text can be typed into, so the tests that read it must not send it stray keys.
        QVERIFY(!testing::findChild<QPlainTextEdit>(channel, "Memo1")->isReadOnly());
    }

    void opensInFrontOfStatusWithCommandLineFocused()
    {
        TForm2 *channel = openChannel();
        QCOMPARE(Form1->mdiArea()->activeSubWindow(), channel->subWindow());
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(channel, "Edit1"));
        // StackingOrder lists the windows from the bottom up, so the last one is in front. Being
        // active is checked separately above.
        const auto stack = Form1->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.last(), channel->subWindow());
    }

    // Each row gives what is typed and the exact line expected. The nick prefix ends in a blank,
    // which remains even when nothing was typed.
    void echoesTypedLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty line") << QString() << "<+nevadaGUIA> ";
        QTest::newRow("a command is not carried out") << "/join #Tertulia"
                                                      << "<+nevadaGUIA> /join #Tertulia";
        QTest::newRow("blanks kept") << "  hola  a todos "
                                     << "<+nevadaGUIA>   hola  a todos ";
        QTest::newRow("accents") << "¿Qué tal?"
                                 << "<+nevadaGUIA> ¿Qué tal?";
    }
    void echoesTypedLines()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        TForm2 *channel = openChannel();
        echo(channel, typed);
        // Everything after the ten report lines is compared, so a second line from the same Enter
        // would fail as well.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(10),
                 QStringList{line});
        QVERIFY(testing::findChild<tk::LineEdit>(channel, "Edit1")->text().isEmpty());
        // Still the status window and the one channel: the typed /join must not have opened
        // another.
        QCOMPARE(testing::mdiChildren().size(), 2);
    }

    // Equal lines in a row are neither merged nor dropped, and the command line accepts the same
    // text again.
    void sameTextTwiceGivesTwoLines()
    {
        TForm2 *channel = openChannel();
        echo(channel, QStringLiteral("eco"));
        echo(channel, QStringLiteral("eco"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(10),
                 (QStringList{QStringLiteral("<+nevadaGUIA> eco"),
                              QStringLiteral("<+nevadaGUIA> eco")}));
    }

    // The explanation does not depend on where the text is pressed, and it is added again each
    // time rather than shown once.
    void rightPressesInTextExplain()
    {
        TForm2 *channel = openChannel();
        testing::rightPress(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(20, 20));
        testing::rightPress(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(200, 150));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(10),
                 kTextLines + kTextLines);
        // Neither the left nor the middle button explains; a left click moves to the command line.
        testing::findChild<QPlainTextEdit>(channel, "Memo1")->setFocus();
        // Focus was put on the text just before, so the check at the end shows that a click moved
        // it and not that it had been on the command line all along.
        QTest::mouseClick(testing::findChild<QPlainTextEdit>(channel, "Memo1")->viewport(),
                          Qt::MiddleButton, {}, QPoint(20, 20));
        testing::click(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(20, 20));
        // 10 report lines and two explanations of 4 make 18; the middle and left clicks added
        // none.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).size(), 18);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(channel, "Edit1"));
    }

    // The three mouse actions run in one session, so the expected line numbers grow from step to
    // step: 10 after the click, 18 after two right presses, 21 after the double click.
    void nickList()
    {
        TForm2 *channel = openChannel();
        QListWidget *list = testing::findChild<QListWidget>(channel, "ListBox1");
        // Row 4, counted from 0, is @Kolo.
        const QRect kolo = list->visualItemRect(list->item(4));

        // A left click only selects.
        testing::click(list, kolo.center());
        QCOMPARE(list->currentItem()->text(), QStringLiteral("@Kolo"));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).size(), 10);

        // A right press explains, on a nick or below the last one.
        testing::rightPress(list, kolo.center());
        // Five pixels above the bottom edge, under the ten rows, where no item is hit.
        testing::rightPress(list, QPoint(10, list->viewport()->height() - 5));
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(10),
                 kNickListLines + kNickListLines);

        // A double click explains whichever nick it hits.
        testing::doubleClick(list, list->visualItemRect(list->item(9)).center());
        // Skips 10 report lines and two right press explanations of 4 lines. The double click adds
        // its own three lines and nothing from the presses it is made of.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).mid(18),
                 kNickDoubleClickLines);
        // The text speaks of a window for private talk, but none opens: there are still just the
        // status window and the channel.
        QCOMPARE(testing::mdiChildren().size(), 2);
        QVERIFY(!Form9->isVisible());
    }

    // The same gesture has two meanings: on the nick list it explains, in the text it shows Form9
    // and adds no line.
    void doubleClickInTextShowsChannelCentral()
    {
        TForm2 *channel = openChannel();
        testing::doubleClick(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(40, 40));
        QVERIFY(Form9->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form9);
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(channel, "Memo1")).size(), 10);

        // Already visible: it comes to the front as it was.
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button3"), Qt::LeftButton);
        testing::findChild<QCheckBox>(Form9, "CheckBox4")->click();
        // The button and the check box have now changed the dialog. If the second double click
        // built it anew or reset it, the memo or the box would differ.
        const QStringList explained = tk::lines(testing::findChild<QPlainTextEdit>(Form9, "Memo1"));
        // The main window has to be in front first, or the second double click would have nothing
        // to bring forward.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        testing::doubleClick(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(40, 40));
        QTRY_COMPARE(QApplication::activeWindow(), Form9);
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form9, "Memo1")), explained);
        QVERIFY(testing::findChild<QCheckBox>(Form9, "CheckBox4")->isChecked());
        // The main window and one dialog; a second copy of the dialog would make three.
        QCOMPARE(testing::visibleWindows().size(), 2);
    }

    // Checks the layout at two sizes. The panel keeps its height of 28 at the bottom, the list its
    // width of 104 at the right, and the text takes what remains.
    void docking()
    {
        TForm2 *channel = openChannel();
        QMdiSubWindow *sub = channel->subWindow();
        // What the title bar and borders add. Adding it to the wanted size lets the expected
        // rectangles be worked out from the content alone.
        const QSize frame = sub->size() - channel->size();
        sub->resize(QSize(512, 338) + frame);
        // 338 - 28 = 310 is the top of the panel and the height of the list and the text; 512 -
        // 104 = 408 is where the list begins. Only this first check waits; the rest expect the
        // same layout pass to have placed everything.
        QTRY_COMPARE(testing::findChild<QFrame>(channel, "Panel1")->geometry(),
                     QRect(0, 310, 512, 28));
        QCOMPARE(testing::findChild<QListWidget>(channel, "ListBox1")->geometry(),
                 QRect(408, 0, 104, 310));
        QCOMPARE(testing::findChild<QPlainTextEdit>(channel, "Memo1")->geometry(),
                 QRect(0, 0, 408, 310));
        QCOMPARE(testing::findChild<tk::LineEdit>(channel, "Edit1")->geometry(),
                 QRect(2, 4, 505, 21));

        sub->resize(QSize(300, 200) + frame);
        // The same sums for the smaller size: 200 - 28 = 172 and 300 - 104 = 196.
        QTRY_COMPARE(testing::findChild<QFrame>(channel, "Panel1")->geometry(),
                     QRect(0, 172, 300, 28));
        QCOMPARE(testing::findChild<QListWidget>(channel, "ListBox1")->geometry(),
                 QRect(196, 0, 104, 172));
        QCOMPARE(testing::findChild<QPlainTextEdit>(channel, "Memo1")->geometry(),
                 QRect(0, 0, 196, 172));
        // The command line does not follow the window: it stays 505 wide in a panel of 300, so its
        // right part is cut off.
        QCOMPARE(testing::findChild<tk::LineEdit>(channel, "Edit1")->geometry(),
                 QRect(2, 4, 505, 21));
    }

    // Tab goes round in a ring: command line, nick list, text, and back to the command line.
    void tabOrder()
    {
        TForm2 *channel = openChannel();
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(channel, "Edit1"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(channel, "Edit1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QListWidget>(channel, "ListBox1"));
        QTest::keyClick(testing::findChild<QListWidget>(channel, "ListBox1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPlainTextEdit>(channel, "Memo1"));
        // The text is editable, yet Tab must leave it and not insert a tab character.
        QTest::keyClick(testing::findChild<QPlainTextEdit>(channel, "Memo1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(channel, "Edit1"));
    }

    // All ways of closing have to end in the same state, so they share one test body.
    void closingDestroys_data()
    {
        QTest::addColumn<CloseWay>("way");
        QTest::newRow("close button") << CloseWay::Button;
        QTest::newRow("system menu") << CloseWay::SystemMenu;
        QTest::newRow("Ctrl+F4") << CloseWay::CtrlF4;
    }
    void closingDestroys()
    {
        QFETCH(CloseWay, way);
        TForm2 *opened = openChannel();
        // Turns null when the window is destroyed, which tells a real close from a window that is
        // merely hidden.
        QPointer<TForm2> channel = opened;
        // Fetched while both windows are open; it is needed again once the channel is gone.
        auto *status = qobject_cast<TForm3 *>(testing::mdiChildren().first()->widget());
        // The dialog is opened from the channel on purpose, to see below that it outlives it.
        testing::doubleClick(testing::findChild<QPlainTextEdit>(channel, "Memo1"), QPoint(40, 40));
        QVERIFY(Form9->isVisible());
        // Opening the dialog took the activation away. The main window, the channel and its
        // command line get it back, in that order, so that Ctrl+F4 reaches the channel.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        Form1->mdiArea()->setActiveSubWindow(channel->subWindow());
        testing::findChild<tk::LineEdit>(channel, "Edit1")->setFocus();

        switch (way) {
        case CloseWay::Button:
            channel->subWindow()->close();
            break;
        case CloseWay::SystemMenu: {
            // The system menu's Close is the entry that shows Ctrl+F4.
            QAction *close = nullptr;
            const auto actions = channel->subWindow()->systemMenu()->actions();
            for (QAction *a : actions) {
                // Looked up by shortcut rather than by its text, which may be translated. If no
                // entry matches, the pointer stays null and the check below stops the test.
                if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                    close = a;
            }
            QVERIFY2(close, "the system menu has no entry for Ctrl+F4");
            close->trigger();
            break;
        }
        case CloseWay::CtrlF4:
            // Sent to the command line, where the focus usually is, so the shortcut has to work
            // from inside the edit field.
            QTest::keyClick(testing::findChild<tk::LineEdit>(channel, "Edit1"), Qt::Key_F4,
                            Qt::ControlModifier);
            break;
        }
        // Destruction may be deferred to the event loop, so it is waited for before the windows
        // are counted.
        QTRY_VERIFY(channel.isNull());
        QCOMPARE(testing::mdiChildren().size(), 1);
        // This button was hidden until the channel opened, but closing the channel does not hide
        // it again.
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        // The channel central dialog is not the channel window's.
        QVERIFY(Form9->isVisible());

        // Nothing opens it again.
        Form1->mdiArea()->setActiveSubWindow(status->subWindow());
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        // The same key in the same field opened the channel at the start; now only the status
        // window may remain.
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        QCOMPARE(testing::mdiChildren().size(), 1);
        QTest::mouseClick(testing::findChild<QPushButton>(Form1, "Button1"), Qt::LeftButton);
        // Button1, which opened the status window in learnerPath, must add neither a second status
        // window nor a channel.
        QCOMPARE(testing::mdiChildren().size(), 1);
    }
};

NEVGUIA_TEST_MAIN(TestChannel)
#include "tst_channel.moc"
