// The input request dialog: its controls, the prompts the script menu gives it, and its OK,
// which sends the typed text to the phone only in the SMS prompt.
#include "support/fixture.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit7.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The prompt the dialog starts with, which stays until a menu entry that sets its own prompt is
// used.
const QString kStartPrompt = QStringLiteral("Teclea el nombre del canal:");
// The one prompt under which OK delivers; the match is exact, down to case, spaces and the colon.
const QString kSmsPrompt = QStringLiteral("Introduce el texto:");
const QString kNickPrompt = QStringLiteral("Teclea el nuevo apodo:");
const QString kFingerPrompt = QStringLiteral("Escribe el nick:");

// These helpers look the control up and read it on each call, so a test can call them again after
// every step.
QString prompt() { return testing::findChild<QLabel>(Form7, "Label1")->text(); }
QString field() { return testing::findChild<tk::LineEdit>(Form7, "Edit1")->text(); }
QStringList phoneLines() { return tk::lines(testing::findChild<QPlainTextEdit>(Form10, "Memo1")); }

// Waits for the dialog to be active, because activation arrives later than the call that shows the
// window. The keys add to what the field holds and do not clear it. A failed wait leaves only this
// helper, and the calling test runs on to its next line.
void typeIntoField(const QString &text)
{
    QTRY_COMPARE(QApplication::activeWindow(), Form7);
    testing::findChild<tk::LineEdit>(Form7, "Edit1")->setFocus();
    QTest::keyClicks(testing::findChild<tk::LineEdit>(Form7, "Edit1"), text);
}

void pressOk() { testing::click(testing::findChild<QPushButton>(Form7, "Button1")); }
void pressCancel() { testing::click(testing::findChild<QPushButton>(Form7, "Button2")); }

} // namespace

// The tests open Form7 through the main window's menu entries and watch Form10's memo for what OK
// delivers. Two kinds of entry matter: the plain openers, Unirseauncanal1 and Salirdeuncanal1,
// show the dialog as it stands, while Cambiarnick1, EnviarunSMSSenD1 and Finger1 set a prompt and
// empty the field. Many tests use a plain opener to look at what an earlier step left behind.
class TestInputRequest : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. The forms are globals that the tests alter, and
    // several tests count on the start-up prompt and an empty field.
    void init()
    {
        beginSession();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    void controls()
    {
        QCOMPARE(testing::findChild<QLabel>(Form7, "Label1")->geometry(), QRect(8, 8, 131, 13));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form7, "Edit1")->geometry(),
                 QRect(24, 32, 229, 21));
        QCOMPARE(testing::findChild<QPushButton>(Form7, "Button1")->geometry(),
                 QRect(58, 62, 75, 25));
        QCOMPARE(testing::findChild<QPushButton>(Form7, "Button2")->geometry(),
                 QRect(150, 62, 75, 25));
        QCOMPARE(testing::findChild<QLabel>(Form7, "Label1")->text(), kStartPrompt);
        QVERIFY(testing::findChild<tk::LineEdit>(Form7, "Edit1")->text().isEmpty());
        QCOMPARE(testing::findChild<QPushButton>(Form7, "Button1")->text(), QStringLiteral("OK"));
        QCOMPARE(testing::findChild<QPushButton>(Form7, "Button2")->text(),
                 QStringLiteral("Cancel"));
        // Neither kind of default may be set, or Enter typed in the field could press a button;
        // enterAndEscapePressNoButton checks the effect.
        QVERIFY(!testing::findChild<QPushButton>(Form7, "Button1")->isDefault()
                && !testing::findChild<QPushButton>(Form7, "Button1")->autoDefault());
        QVERIFY(!testing::findChild<QPushButton>(Form7, "Button2")->isDefault()
                && !testing::findChild<QPushButton>(Form7, "Button2")->autoDefault());
        Form7->showForm();
        QTRY_COMPARE(QApplication::activeWindow(), Form7);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(Form7, "Edit1"));
        // Focus starts in the field, so three Tabs go to OK, to Cancel and back to the field,
        // which closes the ring.
        for (QWidget *next :
             {static_cast<QWidget *>(testing::findChild<QPushButton>(Form7, "Button1")),
              static_cast<QWidget *>(testing::findChild<QPushButton>(Form7, "Button2")),
              static_cast<QWidget *>(testing::findChild<tk::LineEdit>(Form7, "Edit1"))}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(Form7->windowTitle(), QStringLiteral("Input Request"));
    }

    void plainOpenersAtStart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Unirse a un canal") << "Unirseauncanal1";
        QTest::newRow("Salir de un canal") << "Salirdeuncanal1";
    }

    void plainOpenersAtStart()
    {
        QFETCH(QString, entry);
        testing::trigger(entry);
        QVERIFY(Form7->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form7);
        QCOMPARE(prompt(), kStartPrompt);
        QVERIFY(field().isEmpty());
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(Form7, "Edit1"));
    }

    // Neither plain opener touches the prompt or the field, so the second one shows the text typed
    // after the first, even though Cancel came between.
    void plainOpenersShowItAsItWasLeft()
    {
        testing::trigger("Unirseauncanal1");
        typeIntoField(QStringLiteral("#Tertulia"));
        pressCancel();
        QVERIFY(!Form7->isVisible());
        testing::trigger("Salirdeuncanal1");
        QCOMPARE(prompt(), kStartPrompt);
        QCOMPARE(field(), QStringLiteral("#Tertulia"));
    }

    // Each row gives a menu entry and the prompt it must lead to; the first keeps the start-up
    // prompt and the other two set their own.
    void okDoesNothingInOtherPrompts_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("expectedPrompt");
        QTest::newRow("start-up prompt") << "Unirseauncanal1" << kStartPrompt;
        QTest::newRow("Cambiar nick") << "Cambiarnick1" << kNickPrompt;
        QTest::newRow("Finger") << "Finger1" << kFingerPrompt;
    }

    void okDoesNothingInOtherPrompts()
    {
        QFETCH(QString, opener);
        QFETCH(QString, expectedPrompt);
        // A known line in the memo makes an unwanted delivery visible, since a delivery replaces
        // the memo's contents.
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("anterior")});
        testing::trigger(opener);
        QCOMPARE(prompt(), expectedPrompt);
        typeIntoField(QStringLiteral("nevadaGUIA"));
        pressOk();
        QVERIFY(Form7->isVisible());
        QCOMPARE(prompt(), expectedPrompt);
        QCOMPARE(field(), QStringLiteral("nevadaGUIA"));
        QVERIFY(!Form10->isVisible());
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("anterior")});
        // Only the main window and this dialog: OK has opened nothing else, such as a message.
        QCOMPARE(testing::visibleWindows().size(), 2);
    }

    void smsDeliversToThePhone()
    {
        // Two old lines, so that the single line expected below proves that a delivery replaces
        // the memo and does not append to it.
        tk::setLines(testing::findChild<QPlainTextEdit>(Form10, "Memo1"),
                     {QStringLiteral("uno"), QStringLiteral("dos")});
        testing::trigger("EnviarunSMSSenD1");
        QCOMPARE(prompt(), kSmsPrompt);
        QVERIFY(field().isEmpty());
        typeIntoField(QStringLiteral("hola a todos"));
        pressOk();
        QVERIFY(Form10->isVisible());
        QVERIFY(!Form7->isVisible());
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = hola a todos")});
        // The memo's raw text ends in a line break, which the list of lines above does not show as
        // an extra empty line.
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->toPlainText(),
                 QStringLiteral("nevadaGUIA Nokia 6630 = hola a todos\n"));
        QTRY_COMPARE(QApplication::activeWindow(), Form10);
        // The typed text stays in the field for the next opening.
        QCOMPARE(field(), QStringLiteral("hola a todos"));
    }

    // An empty field is not refused: the phone gets the prefix alone, with its trailing space, and
    // the dialog closes as for any other message.
    void emptySmsDeliversTheBarePrefix()
    {
        testing::trigger("EnviarunSMSSenD1");
        pressOk();
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = ")});
        QVERIFY(!Form7->isVisible());
    }

    // Cancel resets nothing, so a plain opener brings back the SMS prompt with its text. OK then
    // delivers, although the dialog was opened from the entry for joining a channel.
    void smsPromptSurvivesCancelAndReopening()
    {
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("mensaje"));
        pressCancel();
        QVERIFY(!Form7->isVisible());
        QVERIFY(!Form10->isVisible());

        Form1->activateWindow();
        testing::trigger("Unirseauncanal1");
        QCOMPARE(prompt(), kSmsPrompt);
        QCOMPARE(field(), QStringLiteral("mensaje"));
        pressOk();
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = mensaje")});
    }

    void smsEntryEmptiesTheFieldEveryTime()
    {
        testing::trigger("Cambiarnick1");
        typeIntoField(QStringLiteral("nuevo"));
        // The dialog is left open with text in it, so the SMS entry must empty a field that is
        // already on screen.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        testing::trigger("EnviarunSMSSenD1");
        QTRY_COMPARE(QApplication::activeWindow(), Form7);
        QCOMPARE(prompt(), kSmsPrompt);
        QVERIFY(field().isEmpty());

        typeIntoField(QStringLiteral("texto"));
        // Chosen again while its own prompt is showing: the field is emptied once more, and the
        // same dialog is used, so the window count stays at two.
        testing::trigger("EnviarunSMSSenD1");
        QVERIFY(field().isEmpty());
        QCOMPARE(testing::visibleWindows().size(), 2);
    }

    // Goes from one prompt to another with no Cancel between; Finger must replace both the caption
    // and the text "Pepe".
    void fingerAfterCambiarNick()
    {
        testing::trigger("Cambiarnick1");
        QCOMPARE(prompt(), kNickPrompt);
        typeIntoField(QStringLiteral("Pepe"));
        testing::trigger("Finger1");
        QCOMPARE(prompt(), kFingerPrompt);
        QVERIFY(field().isEmpty());
    }

    // The prompt label keeps its corner and takes the width of whatever prompt it shows.
    void promptLabelIsSizedToItsText()
    {
        for (const char *entry : {"Cambiarnick1", "EnviarunSMSSenD1", "Finger1"}) {
            testing::trigger(QString::fromLatin1(entry));
            QLabel *label = testing::findChild<QLabel>(Form7, "Label1");
            QCOMPARE(label->pos(), QPoint(8, 8));
            // Compared with the size hint and not with fixed numbers, so the check follows the
            // label's text and font.
            QCOMPARE(label->size(), label->sizeHint());
        }
    }

    // The nick prompt outlasts Cancel just as the SMS one does, and the plain opener does not
    // bring the start-up prompt back.
    void cambiarNickThenUnirse()
    {
        testing::trigger("Cambiarnick1");
        typeIntoField(QStringLiteral("Pepe"));
        pressCancel();
        testing::trigger("Unirseauncanal1");
        QCOMPARE(prompt(), kNickPrompt);
        QCOMPARE(field(), QStringLiteral("Pepe"));
    }

    void enterAndEscapePressNoButton()
    {
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("hola"));
        // Return and the keypad's Enter are different keys in Qt, so both are tried. The SMS
        // prompt is used because a stray press of OK would show at once as a delivery.
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form7, "Edit1"), Qt::Key_Return);
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form7, "Edit1"), Qt::Key_Enter);
        QVERIFY(Form7->isVisible());
        QVERIFY(!Form10->isVisible());
        QCOMPARE(field(), QStringLiteral("hola"));
        // Escape presses no button either: it does what the close box does, which keeps the
        // text, from the field as from a button.
        for (const char *name : {"Edit1", "Button1"}) {
            // This entry empties the field, so each round starts clean and ends with exactly
            // "hola"; text left from the round before would make it "holahola".
            testing::trigger("EnviarunSMSSenD1");
            typeIntoField(QStringLiteral("hola"));
            auto *control = testing::findChild<QWidget>(Form7, name);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
            QVERIFY(!Form7->isVisible());
            QVERIFY(!Form10->isVisible());
            // A plain opener is needed to look again, since the SMS entry would wipe the text
            // being checked.
            testing::trigger("Salirdeuncanal1");
            QCOMPARE(prompt(), kSmsPrompt);
            QCOMPARE(field(), QStringLiteral("hola"));
        }
        // Enter presses the focused button only, as the focused button of any window does.
        testing::findChild<QPushButton>(Form7, "Button2")->setFocus();
        // The loop's last step left the dialog open, so its hiding here is the work of Cancel, and
        // the phone stays away.
        QTest::keyClick(testing::findChild<QPushButton>(Form7, "Button2"), Qt::Key_Return);
        QVERIFY(!Form7->isVisible());
        QVERIFY(!Form10->isVisible());
    }

    // One Tab from the field reaches OK and Space presses it, so a message can be sent without the
    // mouse.
    void okFromTheKeyboard()
    {
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("por teclado"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form7, "Edit1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form7, "Button1"));
        QTest::keyClick(testing::findChild<QPushButton>(Form7, "Button1"), Qt::Key_Space);
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = por teclado")});
    }

    // The caption alone decides: no trimming, no case folding, no remembered mode.
    void theCaptionIsTheMode()
    {
        // Opened as Finger, then given the SMS caption by hand: OK delivers, which shows that it
        // reads the label and not the entry that was used.
        testing::trigger("Finger1");
        testing::findChild<QLabel>(Form7, "Label1")->setText(kSmsPrompt);
        typeIntoField(QStringLiteral("a"));
        pressOk();
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = a")});

        testing::trigger("EnviarunSMSSenD1");
        // Each caption differs from the real one in one way: a small first letter, a space after,
        // a space before, no colon. OK must leave the dialog open each time.
        for (const char *almost : {"introduce el texto:", "Introduce el texto: ",
                                   " Introduce el texto:", "Introduce el texto"}) {
            testing::findChild<QLabel>(Form7, "Label1")->setText(QString::fromUtf8(almost));
            pressOk();
            QVERIFY2(Form7->isVisible(), almost);
        }
        // The field was empty during the loop, so a wrong delivery would have left the bare prefix
        // here in place of "= a".
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = a")});
    }

    void closeBoxHidesAndKeepsTheText()
    {
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("guardado"));
        // The request succeeds, yet the dialog is only hidden: the same form, prompt and text are
        // there when it is next opened.
        QVERIFY(Form7->requestClose());
        QVERIFY(!Form7->isVisible());
        QVERIFY(!Form10->isVisible());
        testing::trigger("Salirdeuncanal1");
        QCOMPARE(prompt(), kSmsPrompt);
        QCOMPARE(field(), QStringLiteral("guardado"));
    }

    void deliveryIntoAHiddenMemo()
    {
        Form10->showForm();
        // A double click on the phone's picture hides the memo, as the next line confirms; the
        // phone is then closed in that state.
        testing::doubleClick(testing::findChild<QLabel>(Form10, "Image1"), QPoint(10, 10));
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QVERIFY(Form10->requestClose());

        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("oculto"));
        pressOk();
        QVERIFY(Form10->isVisible());
        // Delivery shows the phone but not its memo: the line is written all the same and waits
        // there, hidden.
        QVERIFY(testing::findChild<QPlainTextEdit>(Form10, "Memo1")->isHidden());
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = oculto")});
    }

    void phoneClosedAndDeliveredAgain()
    {
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("primero"));
        pressOk();
        // Button3 closes the phone from its own window; the next delivery must show it again.
        testing::click(testing::findChild<QPushButton>(Form10, "Button3"));
        QVERIFY(!Form10->isVisible());

        Form1->activateWindow();
        testing::trigger("EnviarunSMSSenD1");
        typeIntoField(QStringLiteral("segundo"));
        pressOk();
        QVERIFY(Form10->isVisible());
        // Only the second message is left, so closing the phone does not make later deliveries
        // pile up on the first.
        QCOMPARE(phoneLines(), QStringList{QStringLiteral("nevadaGUIA Nokia 6630 = segundo")});
    }
};

NEVGUIA_TEST_MAIN(TestInputRequest)
#include "tst_inputrequest.moc"
