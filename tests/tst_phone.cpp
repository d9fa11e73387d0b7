// The phone window: its picture and screen memo, the buttons that explain themselves on the
// screen, and the double click on the picture that hides and shows the screen text.
#include "support/fixture.h"

#include "common/Unit4.h"
#include "dialogs/Unit10.h"
#include "toolkit/widgets/memo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace {

const QString kReply = QStringLiteral("Respondes al nick con otro mensaje SMS-SenD.");
const QString kIgnore = QStringLiteral(
    "Te permite ignorar al nick que te ha enviado el SMS-SenD para que no te pueda envíar más.");

QStringList screen() { return tk::lines(testing::findChild<QPlainTextEdit>(Form10, "Memo1")); }

// A point on the picture well away from the screen memo.
const QPoint kOnThePicture(80, 260);

} // namespace

// Each test drives Form10 as a user would, with clicks, double clicks and keys, and then reads the
// result back from its child widgets, which are looked up by object name. What the tests mostly
// watch is the memo Memo1, which has two independent pieces of state: its text and whether it is
// hidden. Buttons change the text, a double click on Image1 changes the hiding, and several tests
// check that one leaves the other alone.
class TestPhone : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row, so no test depends on the memo
    // text or visibility another one left. The session must begin before Form10 is used, because
    // the window belongs to it.
    void init()
    {
        beginSession();
        Form10->showForm();
        // Activation arrives through the event loop, so this polls instead of comparing once. The
        // focus checks in controls() and the Alt keys in mnemonicsPressTheButtons() need an active
        // window.
        QTRY_COMPARE(QApplication::activeWindow(), Form10);
    }

    void controls()
    {
        QCOMPARE(Form10->windowTitle(), QStringLiteral("Nokia 6630"));
        QCOMPARE(testing::findChild<QLabel>(Form10, "Image1")->geometry(), QRect(2, 0, 167, 303));
        // The label is 167×303 but its picture is 164×300, so scaled contents would stretch it by
        // three pixels each way. Unscaled and aligned to the top left, the spare three pixels stay
        // at the right and bottom.
        QVERIFY(!testing::findChild<QLabel>(Form10, "Image1")->hasScaledContents());
        QCOMPARE(testing::findChild<QLabel>(Form10, "Image1")->alignment(),
                 Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->geometry(),
                 QRect(34, 56, 101, 123));
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isReadOnly());
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->lineWrapMode(),
                 QPlainTextEdit::WidgetWidth);
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->horizontalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->toPlainText().isEmpty());
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isVisible());
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button1")->geometry(),
                 QRect(4, 306, 71, 23));
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button2")->geometry(),
                 QRect(80, 306, 53, 23));
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button3")->geometry(),
                 QRect(138, 306, 27, 23));
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button1")->text(),
                 QStringLiteral("&Responder"));
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button2")->text(),
                 QStringLiteral("&Ignorar"));
        QCOMPARE(testing::findChild<QPushButton>(Form10, "Button3")->text(), QStringLiteral("&Ok"));
        // Tab order: the three buttons, then the memo.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form10, "Button1"));
        // Button1 already has the focus, so the list starts with Button2 and ends with Button1 to
        // prove that the chain closes. The casts give the list elements one common type, without
        // which the braces could not be looped over.
        for (QWidget *next :
             {static_cast<QWidget *>(testing::findChild<QPushButton>(Form10, "Button2")),
              static_cast<QWidget *>(testing::findChild<QPushButton>(Form10, "Button3")),
              static_cast<QWidget *>(testing::findChild<QPlainTextEdit>(Form10, "Memo1")),
              static_cast<QWidget *>(testing::findChild<QPushButton>(Form10, "Button1"))}) {
            // The key goes to whichever widget has the focus now, so one wrong step makes the
            // following ones wrong too. The last step also shows that Tab leaves the read-only
            // memo instead of being kept as input.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // The memo lies over the picture.
        const QPoint onScreen
            = testing::findChild<QPlainTextEdit>(Form10, "Memo1")->geometry().center();
        // The memo covers x 34 to 134 and y 56 to 178, so the point tested is (84, 117). childAt()
        // returns the deepest widget there, normally the viewport inside the memo; the second
        // condition is needed because a widget is not its own ancestor.
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")
                    ->isAncestorOf(
                        testing::findChild<QWidget>(Form10, "centralwidget")->childAt(onScreen))
                || testing::findChild<QWidget>(Form10, "centralwidget")->childAt(onScreen)
                    == testing::findChild<QPlainTextEdit>(Form10, "Memo1"));
        QVERIFY(!testing::findChild<QLabel>(Form10, "Image1")->accessibleName().isEmpty());
        QVERIFY(!testing::findChild<QPlainTextEdit>(Form10, "Memo1")->accessibleName().isEmpty());
    }

    void pictureDrawnUnscaledFromTheCorner()
    {
        const QPixmap picture(QStringLiteral(":/assets/phone.png"));
        // A missing resource gives a null pixmap without any error, so this separates a lost file
        // from a wrong size.
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(164, 300));
        QCOMPARE(testing::findChild<QLabel>(Form10, "Image1")->pixmap().size(), QSize(164, 300));
    }

    void buttonsExplainOnTheScreen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Responder") << "Button1" << kReply;
        QTest::newRow("Ignorar") << "Button2" << kIgnore;
    }

    void buttonsExplainOnTheScreen()
    {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        // Two lines are put in first so that the comparison with a one-line list proves the
        // explanation replaces the text and is not appended.
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("nevadaGUIA Nokia 6630 = hola"), QStringLiteral("más")});
        auto *b = testing::findChild<QPushButton>(Form10, button);
        testing::click(b);
        QCOMPARE(screen(), QStringList{expected});
        // A second press must give the same single line, not a second copy of it.
        testing::click(b);
        QCOMPARE(screen(), QStringList{expected});
        // The info window is not involved.
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form10->isVisible());
    }

    void mnemonicsPressTheButtons()
    {
        // A mnemonic presses its button the way a click animates it, a moment later.
        QTest::keyClick(Form10, Qt::Key_I, Qt::AltModifier);
        // Each key is waited for before the next is sent. The expected text differs from the one
        // before it, so an old result cannot satisfy the wait.
        QTRY_COMPARE(screen(), QStringList{kIgnore});
        QTest::keyClick(Form10, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(screen(), QStringList{kReply});
        QTest::keyClick(Form10, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!Form10->isVisible());
    }

    void okClosesTheWindow()
    {
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("texto")});
        testing::click(testing::findChild<QPushButton>(Form10, "Button3"));
        QVERIFY(!Form10->isVisible());
        // Showing the window again must not clear the memo: closing hides the window and leaves
        // its contents alone.
        Form10->showForm();
        QCOMPARE(screen(), QStringList{QStringLiteral("texto")});
    }

    void doubleClickOnThePictureTogglesTheScreenText()
    {
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("mensaje")});
        testing::doubleClick(testing::findChild<QLabel>(Form10, "Image1"), kOnThePicture);
        // isHidden() reports the memo's own hiding, whereas isVisible() would also be false if the
        // window were not shown.
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        // The point is relative to the label, which starts at x 2, so it is (42, 100) in the
        // window and inside the memo's rectangle. With the memo hidden, that part of the picture
        // must respond too.
        testing::doubleClick(testing::findChild<QLabel>(Form10, "Image1"),
                             QPoint(40, 100)); // where the memo was
        QVERIFY(!testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QCOMPARE(screen(), QStringList{QStringLiteral("mensaje")});
    }

    void doubleClickOnTheMemoDoesNotToggle()
    {
        testing::doubleClick(testing::findChild<QPlainTextEdit>(Form10, "Memo1"));
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isVisible());
    }

    void singleClickOnThePictureDoesNothing()
    {
        // This is the same point at which a double click hides the memo in the other tests, so the
        // number of clicks is the sole difference.
        testing::click(testing::findChild<QLabel>(Form10, "Image1"), kOnThePicture);
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isVisible());
    }

    void explanationsReplaceTheTextOfAHiddenMemo()
    {
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("mensaje")});
        testing::doubleClick(testing::findChild<QLabel>(Form10, "Image1"), kOnThePicture);
        testing::click(testing::findChild<QPushButton>(Form10, "Button1"));
        // A button writes to the memo but must not bring it back; its text can be read while it is
        // hidden.
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QCOMPARE(screen(), QStringList{kReply});
        testing::click(testing::findChild<QPushButton>(Form10, "Button2"));
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QCOMPARE(screen(), QStringList{kIgnore});
    }

    void stateSurvivesHidingTheWindow()
    {
        testing::doubleClick(testing::findChild<QLabel>(Form10, "Image1"), kOnThePicture);
        testing::click(testing::findChild<QPushButton>(Form10, "Button2"));
        QVERIFY(Form10->requestClose());
        QVERIFY(!Form10->isVisible());
        Form10->showForm();
        // Qt shows a window's children along with it except those hidden explicitly, so the memo
        // stays hidden unless showForm() itself shows it.
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QCOMPARE(screen(), QStringList{kIgnore});
    }
};

NEVGUIA_TEST_MAIN(TestPhone)
#include "tst_phone.moc"
