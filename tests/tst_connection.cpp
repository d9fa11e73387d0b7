// The script's connection dialog: its two server groups and the line each control explains
// itself with in the info window.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/demo.h"
#include "dialogs/Unit13.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Shared by the Edit5 and Edit10 rows, which must give the same line. The comparison is exact, so
// the accents and the two spaces before "-Otros" count.
const QString kServerLine = QStringLiteral(
    "En éste campo puedes introducir un nuevo servidor de IRC, o escribirlo a mano, o cogerlo de "
    "la lista de servidores que obtendras al pulsar sobre el botón de  -Otros servidores IRC-");

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name ending in _data, whose rows it feeds to it one by one. A case needs both its
// declaration here and, if it has rows, that exact name.
class TestConnection : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Runs before each case and before each data row, so no row depends on the clicks or typing of
    // the one before it. The session has to begin before Form13 is used.
    void init()
    {
        beginSession();
        Form13->showForm();
        // Activation comes from the window system some time after the show, hence the retry. The
        // keyboard cases need it: QApplication::focusWidget() is null while no window is active,
        // and tabOrder sends its keys there.
        QTRY_COMPARE(QApplication::activeWindow(), Form13);
    }

    void opensWithItsTwoGroups();
    void groupsShareOneLayout_data();
    void groupsShareOneLayout();
    void bottomRow();
    void bannerIsDrawnUnscaledAtTheTopLeft();
    void tabOrder();
    void controlsExplainThemselves_data();
    void controlsExplainThemselves();
    void groupAreaAndFrameExplainTheGroup_data();
    void groupAreaAndFrameExplainTheGroup();
    void labelsBannerAndBackgroundSayNothing_data();
    void labelsBannerAndBackgroundSayNothing();
    void eachClickReplacesTheInfoWindowAndBringsItBack();
    void checkBoxTicksBothWaysWithTheSameHelp();
    void buttonsOpenNothing();
    void mnemonicPressesOtherServers();
    void typedTextsAndTicksOutliveClosing();
};

// Checks the frame that the later cases build on: the title, both groups and the starting focus,
// from which tabOrder begins to count.
void TestConnection::opensWithItsTwoGroups()
{
    QVERIFY(Form13->isVisible());
    QCOMPARE(Form13->windowTitle(), QStringLiteral("Conexión /xconn"));
    QCOMPARE(testing::findChild<QGroupBox>(Form13, "GroupBox1")->title(),
             QStringLiteral("Uniserver"));
    // Positions are relative to the parent widget. This box ends at 46 + 145 = 191, so the second
    // one, starting at 194, leaves a gap of three pixels.
    QCOMPARE(testing::findChild<QGroupBox>(Form13, "GroupBox1")->geometry(),
             QRect(2, 46, 209, 145));
    QCOMPARE(testing::findChild<QGroupBox>(Form13, "GroupBox2")->title(),
             QStringLiteral("Multiserver"));
    QCOMPARE(testing::findChild<QGroupBox>(Form13, "GroupBox2")->geometry(),
             QRect(4, 194, 209, 145));
    // The first field takes the focus when the dialog opens.
    QCOMPARE(Form13->focusWidget(), testing::findChild<tk::LineEdit>(Form13, "Edit1"));
}

// The rows take some controls from one group and some from the other. Positions are relative to
// the group box, so twins carry equal numbers: Edit1 and Edit6 are both at (42, 14) with size
// 75×21, though their boxes lie 148 pixels apart.
void TestConnection::groupsShareOneLayout_data()
{
    // The values of a row must follow in this order and with these types. Plain literals are
    // accepted for the QString columns because Qt Test converts them from UTF-8.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Nick: label") << "Label1"
                                 << "GroupBox1" << QRect(6, 18, 25, 13) << "Nick:";
    QTest::newRow("uni nick") << "Edit1"
                              << "GroupBox1" << QRect(42, 14, 75, 21) << "nevadaGUIA";
    QTest::newRow("multi nick") << "Edit6"
                                << "GroupBox2" << QRect(42, 14, 75, 21) << "NevGuia";
    QTest::newRow("uni save") << "Button1"
                              << "GroupBox1" << QRect(124, 16, 75, 25) << "Guardar info";
    QTest::newRow("Ident: label multi") << "Label7"
                                        << "GroupBox2" << QRect(4, 42, 27, 13) << "Ident:";
    QTest::newRow("multi ident") << "Edit7"
                                 << "GroupBox2" << QRect(42, 38, 75, 21) << "nev";
    QTest::newRow("uni name") << "Edit3"
                              << "GroupBox1" << QRect(42, 62, 75, 21) << "Ventisca";
    QTest::newRow("E-mail: label") << "Label4"
                                   << "GroupBox1" << QRect(4, 88, 31, 13) << "E-mail:";
    QTest::newRow("multi e-mail") << "Edit9"
                                  << "GroupBox2" << QRect(42, 86, 75, 21) << demo::kEmail;
    QTest::newRow("Server: label multi") << "Label10"
                                         << "GroupBox2" << QRect(6, 118, 34, 13) << "Server:";
    QTest::newRow("uni server") << "Edit5"
                                << "GroupBox1" << QRect(44, 116, 159, 21) << demo::kPrimaryServer;
    QTest::newRow("multi server") << "Edit10"
                                  << "GroupBox2" << QRect(44, 116, 159, 21)
                                  << demo::kSecondaryServer;
    QTest::newRow("multi connect") << "Button4"
                                   << "GroupBox2" << QRect(124, 66, 75, 45) << "Conectar!";
}

// One body serves three kinds of control, so it looks the control up as a plain QWidget and finds
// out its kind when it comes to the text.
void TestConnection::groupsShareOneLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    QWidget *w = testing::findChild<QWidget>(Form13, name);
    QVERIFY(w);
    // Checked before the geometry, because the numbers of the row mean something only inside the
    // right group box.
    QCOMPARE(w->parentWidget()->objectName(), group);
    QCOMPARE(w->geometry(), geometry);
    // A widget counts as visible only when its parents are too, so this relies on the dialog
    // having been shown in init().
    QCOMPARE(w->isVisible(), true);
    // A row may name a label, an edit field or a push button. Whatever is neither of the first two
    // is taken for a push button, so a row for another kind of control needs a branch of its own.
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<tk::LineEdit *>(w))
        QCOMPARE(edit->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(w)->text(), text);
}

// Covers the controls below the groups. They stack downwards: the second group ends at 194 + 145 =
// 339, the web page field at 365, the check boxes at 385 and 405, and the button starts at 408.
void TestConnection::bottomRow()
{
    QCOMPARE(testing::findChild<QLabel>(Form13, "Label11")->text(), QStringLiteral("Página web:"));
    QCOMPARE(testing::findChild<QLabel>(Form13, "Label11")->geometry(), QRect(2, 346, 59, 13));
    QCOMPARE(testing::findChild<tk::LineEdit>(Form13, "Edit11")->text(),
             QString::fromUtf8(demo::kScriptHomeHttp));
    QCOMPARE(testing::findChild<tk::LineEdit>(Form13, "Edit11")->geometry(),
             QRect(66, 344, 143, 21));
    // A field wider than its box shows its beginning.
    QCOMPARE(testing::findChild<tk::LineEdit>(Form13, "Edit11")->cursorPosition(), 0);
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox1")->text(),
             QStringLiteral("No poner la próxima vez"));
    // The two check boxes start in opposite states, and later cases count on it: one click ticks
    // CheckBox1 in typedTextsAndTicksOutliveClosing, and one click clears CheckBox2 in
    // checkBoxTicksBothWaysWithTheSameHelp.
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox1")->isChecked(), false);
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox1")->geometry(),
             QRect(4, 368, 143, 17));
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox2")->text(),
             QStringLiteral("Resetear y activar ident"));
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox2")->isChecked(), true);
    QCOMPARE(testing::findChild<QCheckBox>(Form13, "CheckBox2")->geometry(),
             QRect(4, 388, 143, 17));
    // text() returns the ampersand as well. It makes O the mnemonic, which
    // mnemonicPressesOtherServers presses as Alt+O.
    QCOMPARE(testing::findChild<QPushButton>(Form13, "Button5")->text(),
             QStringLiteral("< &Otros servidores IRC >"));
    QCOMPARE(testing::findChild<QPushButton>(Form13, "Button5")->geometry(),
             QRect(86, 408, 125, 25));
}

// Checks the settings that decide how the picture is drawn, not its pixels.
void TestConnection::bannerIsDrawnUnscaledAtTheTopLeft()
{
    QLabel *banner = testing::findChild<QLabel>(Form13, "Image1");
    QCOMPARE(banner->geometry(), QRect(2, 0, 213, 43));
    // A QLabel centres its content vertically unless told otherwise, so the top alignment has to
    // be set on purpose.
    QCOMPARE(banner->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // With scaled contents the picture would be stretched to 213×43 and the alignment would no
    // longer matter.
    QVERIFY(!banner->hasScaledContents());
}

// Walks the whole focus chain with the Tab key, as a user would, instead of asking the widgets for
// their neighbours.
void TestConnection::tabOrder()
{
    // Eighteen different controls, then Edit1 again to prove that the chain closes. The order does
    // not simply run from field to field: Button1 comes between Edit1 and Edit2, and Button3
    // between Edit6 and Edit7.
    const QStringList expected = {
        QStringLiteral("Edit1"),     QStringLiteral("Button1"),   QStringLiteral("Edit2"),
        QStringLiteral("Edit3"),     QStringLiteral("Edit4"),     QStringLiteral("Edit5"),
        QStringLiteral("Button2"),   QStringLiteral("Edit6"),     QStringLiteral("Button3"),
        QStringLiteral("Edit7"),     QStringLiteral("Edit8"),     QStringLiteral("Edit9"),
        QStringLiteral("Edit10"),    QStringLiteral("Button4"),   QStringLiteral("Edit11"),
        QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"), QStringLiteral("Button5"),
        QStringLiteral("Edit1"),
    };
    // The starting control goes in before any key is pressed, so the loop starts at 1 and presses
    // Tab 18 times for 19 names.
    QStringList seen{Form13->focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The focus is asked for anew on each round, because the key must go to the control that
        // the previous Tab reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    // Comparing the complete lists shows the first place where the path leaves the expected one.
    QCOMPARE(seen, expected);
}

// Lists the line expected for a click on a control. Edit8, Button2 and CheckBox2 have no row here
// because the cases further down click them.
void TestConnection::controlsExplainThemselves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");

    // Kept in a variable because the nick fields of both groups must give the same text; the save
    // buttons below are handled likewise.
    const QString nick = QStringLiteral(
        "Aquí puedes escribir tu nick: el apodo con el que los demás te verán en la red. En caso "
        "de estar ocupado, el Ventisca te pondrá otro aleatorio");
    QTest::newRow("Edit1 nick") << "Edit1" << nick;
    QTest::newRow("Edit6 nick, Multiserver") << "Edit6" << nick;
    const QString save = QStringLiteral(
        "Éste botón te permite guardar la información que hayas introducido, para no tener que "
        "volver a escribirla otra vez");
    QTest::newRow("Button1 save") << "Button1" << save;
    QTest::newRow("Button3 save, Multiserver") << "Button3" << save;
    QTest::newRow("Edit7 ident, Multiserver")
        << "Edit7"
        << "En éste campo incorporas tu ident, un identificador que el server usará para tu mask";
    QTest::newRow("Edit3 name")
        << "Edit3"
        << "En éste campo incorporas tu nombre, puede ser un nombre real o cualquiera que te guste";
    QTest::newRow("Edit9 e-mail, Multiserver")
        << "Edit9"
        << "En éste campo incorporas tu e-mail, puede ser cualquier dirección de e-mail válida";
    QTest::newRow("Edit5 server") << "Edit5" << kServerLine;
    // Uses the same constant as the row above, so the two server fields cannot drift apart
    // unnoticed.
    QTest::newRow("Edit10 server, own handler") << "Edit10" << kServerLine;
    QTest::newRow("Button4 connect, Multiserver")
        << "Button4"
        << "Pulsando éste botón el Ventisca intentará conectarte al servidor";
    QTest::newRow("Edit11 web page")
        << "Edit11"
        << "Personaliza tu página web para que la puedas publicitar y dar a los demás cuando "
           "estés conectado";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Evita que ésta ventana te aparezca la próxima vez";
    QTest::newRow("Button5 other servers")
        << "Button5"
        << "Te permite administrar tus servidores de IRC, incorporar nuevos y borrar los que no te "
           "interesen";
}

// Each row starts with a new session from init(), so the window that appears and the line in it
// come from this one click.
void TestConnection::controlsExplainThemselves()
{
    QFETCH(QString, name);
    QFETCH(QString, line);

    QWidget *w = testing::findChild<QWidget>(Form13, name);
    QVERIFY(w);
    testing::click(w);
    // The lines are read only after the window has appeared, which may take some turns of the
    // event loop.
    QTRY_VERIFY(Form4->isVisible());
    // The whole list is compared, so a second line or a leftover one fails the row as much as a
    // wrong text does.
    QCOMPARE(testing::infoLines(), QStringList{line});
}

// The points are in the coordinates of the group box, which is 209×145, so x runs to 208 and y to
// 144. (100, 144) is therefore on the bottom row of pixels and (0, 70) on the left edge.
void TestConnection::groupAreaAndFrameExplainTheGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("line");

    const QString uni = QStringLiteral(
        "Éstos campos configura el uniserver: usará la ventana actual para conectarte sin abrirte "
        "nuevas ventanas");
    const QString multi = QStringLiteral(
        "Éstos campos configura el multiserver: es decir, te abre una nueva ventana de conexión "
        "respetando las conexiones que ya tengas abiertas");
    // The server field of this group ends at 116 + 21 = 137, so y = 140 falls just below it,
    // inside the box.
    QTest::newRow("Uniserver empty area") << "GroupBox1" << QPoint(160, 140) << uni;
    QTest::newRow("Uniserver caption") << "GroupBox1" << QPoint(20, 4) << uni;
    QTest::newRow("Uniserver left frame") << "GroupBox1" << QPoint(0, 70) << uni;
    // x = 20 is left of the edit fields, which start at 42 or 44, and y = 104 is above the
    // "Server:" label at 118.
    QTest::newRow("Multiserver empty area") << "GroupBox2" << QPoint(20, 104) << multi;
    QTest::newRow("Multiserver bottom frame") << "GroupBox2" << QPoint(100, 144) << multi;
}

void TestConnection::groupAreaAndFrameExplainTheGroup()
{
    QFETCH(QString, group);
    QFETCH(QPoint, pos);
    QFETCH(QString, line);

    QWidget *box = testing::findChild<QWidget>(Form13, group);
    QVERIFY(box);
    // Makes sure that the point belongs to the box itself. If a control moved over it, the row
    // would otherwise be testing that control's line.
    QCOMPARE(box->childAt(pos), nullptr);
    testing::click(box, pos);
    QTRY_VERIFY(Form4->isVisible());
    QCOMPARE(testing::infoLines(), QStringList{line});
}

// The last row names the widget behind all the controls, for which the test picks its point by
// hand.
void TestConnection::labelsBannerAndBackgroundSayNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Nick:") << "Label1";
    QTest::newRow("Server:") << "Label5";
    QTest::newRow("Name:, Multiserver") << "Label8";
    QTest::newRow("E-mail:, Multiserver") << "Label9";
    QTest::newRow("Página web:") << "Label11";
    QTest::newRow("banner") << "Image1";
    QTest::newRow("window background") << "centralwidget";
}

void TestConnection::labelsBannerAndBackgroundSayNothing()
{
    QFETCH(QString, name);

    QWidget *w = testing::findChild<QWidget>(Form13, name);
    QVERIFY(w);
    // The background: the strip right of the check boxes.
    const QPoint pos = name == QLatin1String("centralwidget") ? QPoint(180, 380)
                                                              : w->rect().center();
    // (180, 380) is free because the check boxes end at x = 147, the web page field ends at y =
    // 365 and the button starts at y = 408. A label or the banner must have no child at its
    // centre.
    QCOMPARE(w->childAt(pos), nullptr);
    testing::click(w, pos);
    // Waiting with a retry would prove nothing here, as the info window is hidden to begin with.
    // Pending events are run first, so that a window about to open has its chance to do so.
    QCoreApplication::processEvents();
    QVERIFY(!Form4->isVisible());
    // Also catches a line written to the info window without showing it.
    QVERIFY(testing::infoLines().isEmpty());
}

// Two things in one session: a click while the info window is open, and a click after the user has
// closed it.
void TestConnection::eachClickReplacesTheInfoWindowAndBringsItBack()
{
    testing::click(testing::findChild<tk::LineEdit>(Form13, "Edit1"));
    QTRY_VERIFY(Form4->isVisible());
    testing::click(testing::findChild<tk::LineEdit>(Form13, "Edit8"));
    // The nick line of the first click must be gone. There is no retry, since the window is
    // already open and the new text is expected as soon as the click returns.
    QCOMPARE(testing::infoLines(),
             QStringList{
                 QStringLiteral("En éste campo incorporas tu nombre, puede ser un nombre real o "
                                "cualquiera que te guste")});

    // Closing must be accepted and must really hide the window; otherwise the wait for visibility
    // after the next click would pass at once.
    QVERIFY(Form4->requestClose());
    QTRY_VERIFY(!Form4->isVisible());
    testing::click(testing::findChild<QPushButton>(Form13, "Button2"));
    QTRY_VERIFY(Form4->isVisible());
    QCOMPARE(testing::infoLines(),
             QStringList{QStringLiteral(
                 "Pulsando éste botón el Ventisca intentará conectarte al servidor")});
}

// CheckBox2 starts ticked, so the first click clears it and the second one ticks it again. Both
// must explain the control in the same words.
void TestConnection::checkBoxTicksBothWaysWithTheSameHelp()
{
    const QStringList help
        = {QStringLiteral("Reinicia tu información de identificador en el IRC -lo que "
                          "escribas en el campo Ident-")};
    QCheckBox *box = testing::findChild<QCheckBox>(Form13, "CheckBox2");
    // x = 6 at half height is on the tick square at the left end. The control is 143 wide, and a
    // style need not accept clicks beyond its text.
    testing::click(box, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), false);
    QTRY_COMPARE(testing::infoLines(), help);

    // Both clicks give the same help, so without emptying the memo the last comparison would pass
    // on the text of the first click.
    testing::findChild<QPlainTextEdit>(Form4, "Memo1")->clear();
    testing::click(box, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), true);
    QTRY_COMPARE(testing::infoLines(), help);
}

// Clicks all five buttons in one session, then looks at which windows exist. None of them may do
// more than explain itself.
void TestConnection::buttonsOpenNothing()
{
    for (QPushButton *button : {testing::findChild<QPushButton>(Form13, "Button1"),
                                testing::findChild<QPushButton>(Form13, "Button2"),
                                testing::findChild<QPushButton>(Form13, "Button3"),
                                testing::findChild<QPushButton>(Form13, "Button4"),
                                testing::findChild<QPushButton>(Form13, "Button5")}) {
        testing::click(button);
        // One line after each click, not one more per button: the text is replaced and does not
        // pile up.
        QCOMPARE(testing::infoLines().size(), 1);
    }
    // Lets a window whose opening was merely queued appear before the windows are listed.
    QCoreApplication::processEvents();
    QList<QWidget *> visible = testing::visibleWindows();
    // The order of the windows does not matter here. Sorting both lists by pointer just gives them
    // a common order for the comparison.
    std::sort(visible.begin(), visible.end());
    // The info window belongs to the expected set because the clicks above opened it.
    QList<QWidget *> expected = {Form1, Form4, Form13};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(visible, expected);
    // Connection windows open as MDI children inside the main window, so they are checked for
    // separately.
    QVERIFY(testing::mdiChildren().isEmpty());
}

// The key is sent to the dialog, not to the button. Qt matches mnemonics in the active window,
// which is why init() waits for the activation.
void TestConnection::mnemonicPressesOtherServers()
{
    QTest::keyClick(Form13, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(testing::infoLines(),
                 QStringList{QStringLiteral(
                     "Te permite administrar tus servidores de IRC, incorporar nuevos y "
                     "borrar los que no te interesen")});
}

void TestConnection::typedTextsAndTicksOutliveClosing()
{
    // Typing replaces the selection. Without it "otroNick" would be added to the "NevGuia" already
    // in the field.
    testing::findChild<tk::LineEdit>(Form13, "Edit6")->selectAll();
    QTest::keyClicks(testing::findChild<tk::LineEdit>(Form13, "Edit6"), QStringLiteral("otroNick"));
    testing::click(testing::findChild<QCheckBox>(Form13, "CheckBox1"),
                   QPoint(6, testing::findChild<QCheckBox>(Form13, "CheckBox1")->height() / 2));
    QVERIFY(testing::findChild<QCheckBox>(Form13, "CheckBox1")->isChecked());

    // The close must be accepted and the dialog hidden before it is shown again, or the checks
    // below would look at a dialog that never went away.
    QVERIFY(Form13->requestClose());
    QTRY_VERIFY(!Form13->isVisible());
    // "No poner la próxima vez" is only a picture of the option: the dialog still opens.
    Form13->showForm();
    QTRY_VERIFY(Form13->isVisible());
    // No save button was pressed, so the text has to survive the closing by itself.
    QCOMPARE(testing::findChild<tk::LineEdit>(Form13, "Edit6")->text(), QStringLiteral("otroNick"));
    QVERIFY(testing::findChild<QCheckBox>(Form13, "CheckBox1")->isChecked());
    // This box was not touched and must still have its starting tick, so reopening does not reset
    // or swap the two.
    QVERIFY(testing::findChild<QCheckBox>(Form13, "CheckBox2")->isChecked());
}

// The .moc include has to stay below the class: with Q_OBJECT in a .cpp file, moc's code is
// included here and needs the full definition.
NEVGUIA_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
