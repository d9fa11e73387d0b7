// The channel central dialog: its controls, tab order, explanations, mnemonics and keys, and
// what survives hiding it.

#include "support/fixture.h"

#include "chat/Unit9.h"
#include "common/demo.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The one line Memo1 holds until a control is used. Tests compare against it after an action to
// show that the action explained nothing.
const QString kBans = QStringLiteral("*.!*@tang*.*");
const QString kTopic = QStringLiteral("Te permite modificar el tema del canal.");

// Memo1 is looked up and read on each call, so the result is its content at that moment. Comparing
// it with a one-element list checks two things at once: the text itself, and that the new
// explanation replaced the old one instead of being added below it.
QStringList memo() { return tk::lines(testing::findChild<QPlainTextEdit>(Form9, "Memo1")); }

// Waits until Form9 is the active window, because activation can arrive after the show call
// returns and QApplication::focusWidget() is only useful to the tests once the form is active. It
// can be called again after the form was hidden, as the Escape and closing tests do.
void showDialog()
{
    Form9->showForm();
    QTRY_COMPARE(QApplication::activeWindow(), Form9);
}

} // namespace

// Each slot ending in _data fills a table, and the slot of the same name then runs once per row.
// The form keeps its text and check marks when hidden, yet many tests expect the initial ban line
// or initial check marks right after showDialog(), so each one depends on starting from a form
// that earlier tests have not changed.
class TestChannelCentral : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void initialState()
    {
        // Must come before showDialog(): it checks that the form exists hidden until asked for.
        QVERIFY(!Form9->isVisible());
        showDialog();
        QCOMPARE(Form9->windowTitle(), QStringLiteral("mIRC Channel Central #Tertulia"));
        // Measures the content area, so the window frame does not enter into the expected size.
        QCOMPARE(Form9->centralWidget()->size(), QSize(301, 308));
        // The starting focus matters to other tests: tabOrder() counts its steps from ComboBox1,
        // and typingTheTopicExplainsOnce() types there without setting the focus first.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QComboBox>(Form9, "ComboBox1"));
        QCOMPARE(testing::findChild<QComboBox>(Form9, "ComboBox1")->currentText(),
                 QStringLiteral("Bienvenid@ a #Tertulia [ ") + QLatin1String(demo::kScriptHomeWww)
                     + QStringLiteral(" - ") + QLatin1String(demo::kScriptMirrorWww)
                     + QStringLiteral(" ] "));
        QVERIFY(testing::findChild<QComboBox>(Form9, "ComboBox1")->isEditable());
        // The topic is only text in the edit field, not an entry of the drop-down list, so the
        // text is present while the count is 0.
        QCOMPARE(testing::findChild<QComboBox>(Form9, "ComboBox1")->count(), 0);
        QCOMPARE(memo(), QStringList{kBans});
        QVERIFY(testing::findChild<QPlainTextEdit>(Form9, "Memo1")->isReadOnly());
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form9, "Memo1")->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form9, "Memo1")->horizontalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
        QVERIFY(testing::findChild<tk::LineEdit>(Form9, "Edit1")->text().isEmpty());
        QVERIFY(testing::findChild<tk::LineEdit>(Form9, "Edit2")->text().isEmpty());
        QVERIFY(testing::findChild<QCheckBox>(Form9, "CheckBox1")->isChecked());
        // CheckBox1 is left out because it is the one box that starts checked. The object name is
        // passed as the message so that a failure tells which box was wrong.
        for (QCheckBox *box : {testing::findChild<QCheckBox>(Form9, "CheckBox2"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox3"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox4"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox5"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox6"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox7"),
                               testing::findChild<QCheckBox>(Form9, "CheckBox8")})
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        const auto buttons = Form9->findChildren<QPushButton *>();
        // The count keeps the loop below from passing on an empty or partial list of buttons.
        QCOMPARE(buttons.size(), 5);
        for (const QPushButton *button : buttons)
            QVERIFY(!button->isDefault());
    }

    // The rows cover a selection of controls: Button3, Button5, CheckBox2, CheckBox3 and CheckBox6
    // have none. An empty caption marks a control that has no caption to compare.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // Streaming a plain string literal into a row stores a QString, which is why these values
        // fit columns declared as QString.
        QTest::newRow("Label1") << "Label1" << QRect(6, 2, 63, 13) << "Topic history:";
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(6, 18, 281, 21) << QString();
        QTest::newRow("Label2") << "Label2" << QRect(8, 46, 46, 13) << "Bans List:";
        QTest::newRow("Memo1") << "Memo1" << QRect(8, 64, 201, 145) << QString();
        QTest::newRow("Button1") << "Button1" << QRect(216, 64, 71, 23) << "&Bans";
        QTest::newRow("Button2") << "Button2" << QRect(216, 90, 71, 23) << "E&xcepts";
        QTest::newRow("Button4") << "Button4" << QRect(216, 162, 71, 23) << "&Remove";
        QTest::newRow("CheckBox1")
            << "CheckBox1" << QRect(8, 216, 171, 17) << "Sólo los ops cambian el Tema";
        QTest::newRow("Edit1") << "Edit1" << QRect(246, 216, 41, 21) << QString();
        QTest::newRow("CheckBox5") << "CheckBox5" << QRect(184, 218, 55, 17) << "Clave:";
        QTest::newRow("CheckBox8") << "CheckBox8" << QRect(146, 240, 73, 17) << "Limitado a:";
        QTest::newRow("Edit2") << "Edit2" << QRect(224, 240, 27, 21) << QString();
        QTest::newRow("Label3") << "Label3" << QRect(256, 244, 39, 13) << "usuarios";
        QTest::newRow("CheckBox7") << "CheckBox7" << QRect(146, 283, 55, 21) << "Secreto";
        QTest::newRow("CheckBox4") << "CheckBox4" << QRect(8, 284, 81, 17) << "Moderado";
    }
    // Runs without showing the form, so positions and captions have to be in place before the
    // first show.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // Looked up as a plain QWidget because the rows mix labels, edits, buttons and boxes; the
        // casts below then choose how to read the caption.
        QWidget *w = testing::findChild<QWidget>(Form9, name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Covers push buttons and check boxes alike. text() returns the caption with its
            // mnemonic marker, so "&Bans" is compared with the ampersand included.
            QCOMPARE(button->text(), caption);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            // What the label reads, with its underlined letter.
            QTextDocument doc;
            // The label text may carry markup for the underline; passing it through a document
            // leaves only the visible characters, for example "Bans List:".
            doc.setHtml(label->text());
            QCOMPARE(doc.toPlainText(), caption);
        } else {
            // Stops a row from giving a caption to a control whose caption is never compared,
            // which would otherwise pass unnoticed.
            QVERIFY2(caption.isEmpty(), qPrintable(name + QStringLiteral(" has no caption")));
        }
    }

    // Walks one full circle. Focus starts on ComboBox1, the first Tab reaches Button1, and the
    // seventeenth returns to ComboBox1, which is why it stands last in the list. Edit1 follows
    // CheckBox5 and Edit2 follows CheckBox8, so each field comes right after the box it belongs
    // to.
    void tabOrder()
    {
        showDialog();
        const QStringList expected = {QStringLiteral("Button1"),   QStringLiteral("Button2"),
                                      QStringLiteral("Button3"),   QStringLiteral("Button4"),
                                      QStringLiteral("Button5"),   QStringLiteral("CheckBox1"),
                                      QStringLiteral("CheckBox2"), QStringLiteral("CheckBox3"),
                                      QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"),
                                      QStringLiteral("Edit1"),     QStringLiteral("CheckBox6"),
                                      QStringLiteral("CheckBox7"), QStringLiteral("CheckBox8"),
                                      QStringLiteral("Edit2"),     QStringLiteral("Memo1"),
                                      QStringLiteral("ComboBox1")};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // The focus widget is read again for each step, since every Tab moves it. Memo1 has to
            // let Tab move on as well, or the walk would stop there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        // Comparing the whole list after the loop makes a failure report the first position that
        // differs.
        QCOMPARE(visited, expected);
        // Tabbing explained nothing.
        QCOMPARE(memo(), QStringList{kBans});
    }

    // Each row uses one control on a form still showing the ban line. The controls without a row
    // here are used in other tests: Button2 and CheckBox7 in laterExplanationReplacesEarlier(),
    // CheckBox4 in checkBoxTwiceTogglesTwice() and CheckBox2 in spaceUsesTheFocusedControl().
    void firstUseReplacesTheBansLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("Bans") << "Button1"
                              << "Listado de nicks baneados -prohibido que entren en el canal-.";
        QTest::newRow("Invites") << "Button3"
                                 << "Listado de nicks invitados.";
        QTest::newRow("Remove") << "Button4"
                                << "Vacía la lista o la dirección seleccionada.";
        QTest::newRow("Edit") << "Button5"
                              << "Te permite editar la máscara de los nicks.";
        QTest::newRow("topic protection")
            << "CheckBox1"
            << "Con ello activado, sólo los Operadores podrán cambiar el tema del canal.";
        QTest::newRow("invite only")
            << "CheckBox3"
            << "Solamente podrán entrar aquéllos nicks que sean invitados a hacerlo.";
        QTest::newRow("key") << "CheckBox5"
                             << "Te permite introducir una clave, y sólo quienes la conozcan "
                                "podrán entrar al canal.";
        QTest::newRow("private") << "CheckBox6"
                                 << "El canal es privado: no podrán listarlo.";
        QTest::newRow("limit") << "CheckBox8"
                               << "Limitas el canal al número de usuarios especificado.";
    }
    void firstUseReplacesTheBansLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        showDialog();
        // The common base class lets one test body serve push buttons and check boxes.
        auto *button = qobject_cast<QAbstractButton *>(testing::findChild<QWidget>(Form9, name));
        QVERIFY(button);
        // Read before the click because the starting states differ: CheckBox1 goes from checked to
        // unchecked, while CheckBox3 goes the other way.
        const bool wasChecked = button->isChecked();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(memo(), QStringList{line});
        // Push buttons that are not checkable have no state to flip, so only the explanation is
        // compared for them.
        if (button->isCheckable())
            QCOMPARE(button->isChecked(), !wasChecked);
    }

    // Goes from one button to another and then to a check box, so replacement is checked both
    // within a kind of control and across kinds.
    void laterExplanationReplacesEarlier()
    {
        showDialog();
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button1"), Qt::LeftButton);
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button2"), Qt::LeftButton);
        QCOMPARE(memo(), QStringList{QStringLiteral("Listado de nicks exceptuados.")});
        QTest::mouseClick(testing::findChild<QCheckBox>(Form9, "CheckBox7"), Qt::LeftButton);
        QCOMPARE(memo(),
                 QStringList{
                     QStringLiteral("El canal es secreto, no aparece en la lista de canales.")});
    }

    // The explanation belongs to the box and not to its state: unchecking shows the same line as
    // checking.
    void checkBoxTwiceTogglesTwice()
    {
        showDialog();
        const QStringList line
            = {QStringLiteral("Puedes moderar el canal: no todo el mundo podrá hablar.")};
        QTest::mouseClick(testing::findChild<QCheckBox>(Form9, "CheckBox4"), Qt::LeftButton);
        QVERIFY(testing::findChild<QCheckBox>(Form9, "CheckBox4")->isChecked());
        QCOMPARE(memo(), line);
        QTest::mouseClick(testing::findChild<QCheckBox>(Form9, "CheckBox4"), Qt::LeftButton);
        QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox4")->isChecked());
        QCOMPARE(memo(), line);
    }

    void spaceUsesTheFocusedControl()
    {
        showDialog();
        testing::findChild<QCheckBox>(Form9, "CheckBox2")->setFocus();
        // A button reacts to Space when the key is released; keyClick() sends both the press and
        // the release.
        QTest::keyClick(testing::findChild<QCheckBox>(Form9, "CheckBox2"), Qt::Key_Space);
        QVERIFY(testing::findChild<QCheckBox>(Form9, "CheckBox2")->isChecked());
        QCOMPARE(memo(),
                 QStringList{QStringLiteral("Impides que entren mensajes externos al canal.")});
        // Moving on to a push button shows that Space follows the focus, and its different line
        // proves that this second key press had an effect.
        testing::findChild<QPushButton>(Form9, "Button3")->setFocus();
        QTest::keyClick(testing::findChild<QPushButton>(Form9, "Button3"), Qt::Key_Space);
        QCOMPARE(memo(), QStringList{QStringLiteral("Listado de nicks invitados.")});
    }

    void typingTheTopicExplainsOnce()
    {
        showDialog();
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QComboBox>(Form9, "ComboBox1"));
        // End puts the cursor behind the existing topic and drops any selection, so the typed text
        // is appended instead of replacing the topic.
        QTest::keyClick(testing::findChild<QComboBox>(Form9, "ComboBox1"), Qt::Key_End);
        QTest::keyClicks(testing::findChild<QComboBox>(Form9, "ComboBox1"),
                         QStringLiteral("nuevo tema"));
        // Ten characters were typed, yet the memo holds a single line.
        QCOMPARE(memo(), QStringList{kTopic});
        // Deleting is also an edit, and it too must leave just the one line. The topic then ends
        // in "nuevo tem".
        QTest::keyClick(testing::findChild<QComboBox>(Form9, "ComboBox1"), Qt::Key_Backspace);
        QCOMPARE(memo(), QStringList{kTopic});
        QVERIFY(testing::findChild<QComboBox>(Form9, "ComboBox1")
                    ->currentText()
                    .endsWith(QLatin1String("nuevo tem")));
        // Enter neither explains again nor files the topic in the list.
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button1"), Qt::LeftButton);
        // The click on Button1 put the ban explanation in the memo. If Enter explained the topic
        // again, that line would be replaced and the last check would fail.
        testing::findChild<QComboBox>(Form9, "ComboBox1")->setFocus();
        QTest::keyClick(testing::findChild<QComboBox>(Form9, "ComboBox1"), Qt::Key_Return);
        // An editable QComboBox by default adds the typed text to its list on Return, so a count
        // still at 0 shows that this does not happen here.
        QCOMPARE(testing::findChild<QComboBox>(Form9, "ComboBox1")->count(), 0);
        QCOMPARE(memo().size(), 1);
        QVERIFY(memo().first().startsWith(QLatin1String("Listado de nicks baneados")));
    }

    void keyAndLimitFieldsExplainNothing()
    {
        showDialog();
        // The keys are sent straight to the field, so it does not need to have the focus first.
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form9, "Edit1"),
                         QStringLiteral("secreta"));
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form9, "Edit2"), QStringLiteral("25"));
        // Return in the limit field is included because it could otherwise trigger a button or an
        // explanation.
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form9, "Edit2"), Qt::Key_Return);
        QCOMPARE(testing::findChild<tk::LineEdit>(Form9, "Edit1")->text(),
                 QStringLiteral("secreta"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form9, "Edit2")->text(), QStringLiteral("25"));
        QCOMPARE(memo(), QStringList{kBans});
    }

    // The letters are those marked in the button captions: "E&xcepts", "&Remove" and "&Bans".
    void buttonMnemonics_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("line");
        QTest::newRow("Alt+X") << Qt::Key_X << "Listado de nicks exceptuados.";
        QTest::newRow("Alt+R") << Qt::Key_R << "Vacía la lista o la dirección seleccionada.";
        QTest::newRow("Alt+B") << Qt::Key_B
                               << "Listado de nicks baneados -prohibido que entren en el canal-.";
    }
    void buttonMnemonics()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, line);
        showDialog();
        // The key goes to whatever has the focus, since a mnemonic has to work from anywhere in
        // the window.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // A mnemonic presses the button visibly, so the click comes a moment later.
        QTRY_COMPARE(memo(), QStringList{line});
    }

    void labelMnemonicsDoNothing()
    {
        showDialog();
        // Counts clicks on all buttons and check boxes of the form, so a stray click is noticed
        // even if a later explanation overwrites its line in the memo.
        int clicks = 0;
        const auto buttons = Form9->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons)
            connect(b, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
        testing::findChild<QCheckBox>(Form9, "CheckBox3")->setFocus();
        QTest::keyClick(testing::findChild<QCheckBox>(Form9, "CheckBox3"), Qt::Key_C,
                        Qt::AltModifier);
        QTest::keyClick(testing::findChild<QCheckBox>(Form9, "CheckBox3"), Qt::Key_L,
                        Qt::AltModifier);
        // Checks that neither key moved the focus, which is what a label mnemonic tied to a
        // control would do.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QCheckBox>(Form9, "CheckBox3"));
        // A mnemonic's click comes a moment later; once Alt+X's has come, any earlier one
        // would have come too.
        QTest::keyClick(testing::findChild<QCheckBox>(Form9, "CheckBox3"), Qt::Key_X,
                        Qt::AltModifier);
        // Waiting for this line also means the counter has been updated, because both happen
        // during the same clicked signal.
        QTRY_COMPARE(memo(), QStringList{QStringLiteral("Listado de nicks exceptuados.")});
        // The single click is the one from Alt+X. A click caused by Alt+C or Alt+L would make the
        // count 2 or more.
        QCOMPARE(clicks, 1);
        QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox3")->isChecked());
        // The lambdas hold a reference to the local counter, while their context object, the test
        // class, outlives this function. They must be disconnected before the counter goes out of
        // scope.
        for (QAbstractButton *b : buttons)
            disconnect(b, &QAbstractButton::clicked, this, nullptr);
    }

    void onlyTheFocusedButtonTakesEnter()
    {
        showDialog();
        // No default button: Enter elsewhere presses nothing.
        testing::findChild<QCheckBox>(Form9, "CheckBox6")->setFocus();
        // Return on a check box must neither toggle it nor reach a button; the next line tries the
        // same from a text field.
        QTest::keyClick(testing::findChild<QCheckBox>(Form9, "CheckBox6"), Qt::Key_Return);
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form9, "Edit1"), Qt::Key_Return);
        QCOMPARE(memo(), QStringList{kBans});
        QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox6")->isChecked());
        QVERIFY(Form9->isVisible());

        // Escape presses no button either: it does what the close box does.
        for (const char *name : {"CheckBox6", "Button5"}) {
            // Inside the loop because Escape hides the form on each pass. One pass starts from a
            // check box and the other from a push button.
            showDialog();
            auto *control = testing::findChild<QWidget>(Form9, name);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
            QCOMPARE(memo(), QStringList{kBans});
            QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox6")->isChecked());
            // Checked at once, without waiting, so Escape has to hide the form before keyClick()
            // returns.
            QVERIFY(!Form9->isVisible());
        }
        showDialog();
        testing::findChild<QPushButton>(Form9, "Button5")->setFocus();
        QTest::keyClick(testing::findChild<QPushButton>(Form9, "Button5"), Qt::Key_Return);
        QCOMPARE(memo(), QStringList{QStringLiteral("Te permite editar la máscara de los nicks.")});
        // Key_Enter with the keypad modifier is the numeric keypad's key, distinct from Key_Return
        // above. A different button is used so that the memo has to change for the check to pass.
        QTest::keyClick(testing::findChild<QPushButton>(Form9, "Button4"), Qt::Key_Enter,
                        Qt::KeypadModifier);
        QCOMPARE(memo(),
                 QStringList{QStringLiteral("Vacía la lista o la dirección seleccionada.")});
    }

    // Changes check boxes, both fields, the topic and the memo, then hides and shows the form by
    // two routes, Alt+F4 and requestClose(), and expects everything as it was left.
    void everythingSurvivesClosingAndShowing()
    {
        showDialog();
        QTest::mouseClick(testing::findChild<QCheckBox>(Form9, "CheckBox1"), Qt::LeftButton);
        QTest::mouseClick(testing::findChild<QCheckBox>(Form9, "CheckBox8"), Qt::LeftButton);
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form9, "Edit1"), QStringLiteral("clave"));
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form9, "Edit2"), QStringLiteral("12"));
        testing::findChild<QComboBox>(Form9, "ComboBox1")->setFocus();
        QTest::keyClick(testing::findChild<QComboBox>(Form9, "ComboBox1"), Qt::Key_End);
        QTest::keyClicks(testing::findChild<QComboBox>(Form9, "ComboBox1"), QStringLiteral("!"));
        // Must be the last control used: the check boxes and the topic field each put their own
        // line in the memo, and this click leaves the line that is expected after reopening.
        QTest::mouseClick(testing::findChild<QPushButton>(Form9, "Button3"), Qt::LeftButton);
        // Saved before closing, so the later comparison is with the text as the user left it.
        const QString topic = testing::findChild<QComboBox>(Form9, "ComboBox1")->currentText();

        QTest::keyClick(testing::findChild<QPushButton>(Form9, "Button3"), Qt::Key_F4,
                        Qt::AltModifier);
        QVERIFY(!Form9->isVisible());
        QVERIFY(Form9);
        showDialog();

        QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox1")->isChecked());
        QVERIFY(testing::findChild<QCheckBox>(Form9, "CheckBox8")->isChecked());
        // A box that was not touched, to show that reopening does not simply check them all.
        QVERIFY(!testing::findChild<QCheckBox>(Form9, "CheckBox2")->isChecked());
        QCOMPARE(testing::findChild<tk::LineEdit>(Form9, "Edit1")->text(), QStringLiteral("clave"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form9, "Edit2")->text(), QStringLiteral("12"));
        QCOMPARE(testing::findChild<QComboBox>(Form9, "ComboBox1")->currentText(), topic);
        // The initial topic ends in "] " with a trailing space, so typing "!" at the end gives "]
        // !". This proves the edit itself was kept, which comparing with the saved text alone
        // would not.
        QVERIFY(topic.endsWith(QLatin1String("] !")));
        QCOMPARE(memo(), QStringList{QStringLiteral("Listado de nicks invitados.")});

        // The second route hides the form from code instead of by a key, and the memo must again
        // be unchanged.
        Form9->requestClose();
        QVERIFY(!Form9->isVisible());
        showDialog();
        QCOMPARE(memo(), QStringList{QStringLiteral("Listado de nicks invitados.")});
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
NEVGUIA_TEST_MAIN(TestChannelCentral)
#include "tst_channelcentral.moc"
