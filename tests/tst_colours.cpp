// The colours dialog: opened from the toolbar strip, laid out as the client's, and each part
// explaining itself in the help overlay inside the dialog.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/colours_swatch.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/memo.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The tests compare these explanations as whole lines, so a changed letter or accent in the dialog
// fails them. The four below that name windows, nicks and edit fields belong to ListBox1,
// ListBox2, Edit1 and Edit2 in that order.
const QString kScheme = QStringLiteral("Selecciona una Scheme -temática de colores- del listado.");
const QString kNew = QStringLiteral("Permite configurar una nueva scheme.");
const QString kDelete = QStringLiteral("Permite eliminar la scheme actualmente seleccionada.");
const QString kWindows = QStringLiteral(
    "Selecciona el color de fondo para las ventanas, así como el color de los diferentes eventos.");
const QString kNickList = QStringLiteral("Selecciona el color de fondo de la lista de nicks, así "
                                         "como los diferentes colores de sus grupos.");
const QString kEditbox
    = QStringLiteral("Selecciona el color del campo de edición de envío de texto.");
const QString kInactive
    = QStringLiteral("Selecciona el color del campo de edición dinámico y opcional.");
const QString kSwatch = QStringLiteral(
    "Selecciona un color, o bien, con doble click, abre el diálogo de colores de Windows.");
const QString kReset = QStringLiteral("Resetea todos los colores al mIRC por defecto.");
const QString kHelp = QStringLiteral("Abre la ayuda del mIRC.");

// Reads the memo whether or not the overlay is showing, so a test can also see what text remains
// after the overlay is closed.
QStringList overlayLines() { return tk::lines(testing::findChild<QPlainTextEdit>(Form5, "Memo1")); }

// Clicks the middle of a row, which must exist in the list. The rectangle is in the coordinates of
// the list's viewport.
void clickItem(QListWidget *list, int row)
{
    testing::click(list, list->visualItemRect(list->item(row)).center());
}

} // namespace

// Each test function and each data row starts from a new session with the dialog open and active,
// because init() runs before it. A test may therefore leave text, selection and overlay in
// whatever state it likes.
class TestColours : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void init()
    {
        beginSession();
        QTest::mouseClick(testing::findChild<tk::HotSpot>(Form1, "Image9"), Qt::LeftButton);
        // The tests that send keys or look at the focus need the dialog to be the active window,
        // and activation comes through the event loop, so it is awaited.
        QTRY_COMPARE(QApplication::activeWindow(), Form5);
    }

    void opensFromTheToolbarStrip()
    {
        QVERIFY(Form5->isVisible());
        QCOMPARE(Form5->windowTitle(), QStringLiteral("mIRC Colors"));
        // The first control in tab order has the keyboard.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QComboBox>(Form5, "ComboBox1"));
    }

    // Positions are relative to the parent widget. The last two rows are therefore measured inside
    // Panel17: Label3 reaches x 220 of its 223 pixels, and Memo1 ends at y 111 of its 117.
    void layout_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << QByteArray("Label1") << QRect(8, 4, 42, 13);
        QTest::newRow("ComboBox1") << QByteArray("ComboBox1") << QRect(8, 22, 145, 21);
        QTest::newRow("Button2") << QByteArray("Button2") << QRect(240, 20, 75, 25);
        QTest::newRow("ListBox1") << QByteArray("ListBox1") << QRect(8, 76, 221, 125);
        QTest::newRow("ListBox2") << QByteArray("ListBox2") << QRect(232, 74, 117, 127);
        QTest::newRow("Edit2") << QByteArray("Edit2") << QRect(204, 204, 143, 21);
        QTest::newRow("Button3") << QByteArray("Button3") << QRect(278, 242, 61, 25);
        QTest::newRow("Button5") << QByteArray("Button5") << QRect(194, 290, 69, 21);
        QTest::newRow("Panel17") << QByteArray("Panel17") << QRect(66, 94, 223, 117);
        QTest::newRow("Label3 in the overlay") << QByteArray("Label3") << QRect(206, 2, 14, 16);
        QTest::newRow("Memo1 in the overlay") << QByteArray("Memo1") << QRect(6, 20, 211, 91);
    }
    void layout()
    {
        QFETCH(QByteArray, name);
        QFETCH(QRect, geometry);
        // Looked up as a plain QWidget, so one test body serves labels, buttons, lists and panels
        // alike.
        QWidget *w = testing::findChild<QWidget>(Form5, name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
    }

    void contents()
    {
        QComboBox *combo = testing::findChild<QComboBox>(Form5, "ComboBox1");
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("nevLeccion"));
        QCOMPARE(combo->itemText(1), QStringLiteral("mIRC Classic"));
        // The text at the start matches neither of the two items, so the combo box has a text
        // without a current item and the index is -1. schemeChosenWithTheArrowKeys() relies on
        // this starting point.
        QCOMPARE(combo->currentText(), QStringLiteral("nevCobalto"));
        QCOMPARE(combo->currentIndex(), -1);

        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox1")->count(), 1);
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox1")->item(0)->text(),
                 QStringLiteral("Action text - Notice text"));
        const QStringList nicks{QStringLiteral("Listbox text"), QStringLiteral("Gray text"),
                                QStringLiteral("Title text")};
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox2")->count(), 3);
        // The count is compared first, because a failed comparison ends the test before item() is
        // asked for a row that does not exist.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox2")->item(i)->text(),
                     nicks.at(i));
        // The row height is compared apart from the font, as a style or a delegate can add its own
        // margins to it.
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox1")
                     ->visualItemRect(testing::findChild<QListWidget>(Form5, "ListBox1")->item(0))
                     .height(),
                 13);
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox2")
                     ->visualItemRect(testing::findChild<QListWidget>(Form5, "ListBox2")->item(2))
                     .height(),
                 13);
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit1")->text(),
                 QStringLiteral("Editbox text"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit2")->text(),
                 QStringLiteral("Inactive"));

        QCOMPARE(testing::findChild<QLabel>(Form5, "Label1")->text(), QStringLiteral("Scheme:"));
        QCOMPARE(testing::findChild<QLabel>(Form5, "Label2")->text(),
                 QStringLiteral("&Appearance:"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button1")->text(), QStringLiteral("&New"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button2")->text(),
                 QStringLiteral("&Delete"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button3")->text(),
                 QStringLiteral("&Reset"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button4")->text(), QStringLiteral("OK"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button5")->text(),
                 QStringLiteral("Cancel"));
        QCOMPARE(testing::findChild<QPushButton>(Form5, "Button6")->text(), QStringLiteral("Help"));
        QCOMPARE(testing::findChild<QLabel>(Form5, "Label3")->text(), QStringLiteral("X"));
    }

    // The two Base colours are the backgrounds of the samples: white for ListBox1 and Edit1, light
    // grey for ListBox2 and Edit2.
    void samplesInBold_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QColor>("background");
        QTest::newRow("ListBox1") << QByteArray("ListBox1") << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("ListBox2") << QByteArray("ListBox2") << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("Edit1") << QByteArray("Edit1") << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("Edit2") << QByteArray("Edit2") << QColor(0xC0, 0xC0, 0xC0);
    }
    void samplesInBold()
    {
        QFETCH(QByteArray, name);
        QFETCH(QColor, background);
        QWidget *w = testing::findChild<QWidget>(Form5, name);
        QVERIFY(w->font().bold());
        // The family must be the application's, so the samples differ by weight and not by
        // typeface. The size is compared in pixels, which keeps it apart from the screen's
        // resolution.
        QCOMPARE(w->font().family(), QApplication::font().family());
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(w->palette().color(QPalette::Base), background);
    }

    void closeMarkAndLabels()
    {
        QVERIFY(testing::findChild<QLabel>(Form5, "Label3")->font().bold());
        QCOMPARE(testing::findChild<QLabel>(Form5, "Label3")->font().pixelSize(), 13);
        // The plain labels show that the bold face belongs to the close mark and is not inherited
        // from the dialog.
        QVERIFY(!testing::findChild<QLabel>(Form5, "Label1")->font().bold());
        QVERIFY(!testing::findChild<QLabel>(Form5, "Label2")->font().bold());
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->palette().color(QPalette::Base),
                 QColor(0xD4, 0xD0, 0xC8));
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->frameShape(), QFrame::NoFrame);
        // A widget counts as visible only when its ancestors are shown too, so the overlay has to
        // be opened before the scroll bar can be asked about.
        testing::click(testing::findChild<QPushButton>(Form5, "Button1"));
        QVERIFY(
            testing::findChild<QPlainTextEdit>(Form5, "Memo1")->verticalScrollBar()->isVisible());
        // The memo accepts typing. nextExplanationReplacesTheLast() depends on that when it enters
        // notes of its own.
        QVERIFY(!testing::findChild<QPlainTextEdit>(Form5, "Memo1")->isReadOnly());
    }

    // The swatches stand in two rows of eight, 26 pixels apart: Panel6 is the sixth of the first
    // row, at 58 + 5 * 26 = 188. Panel9 starts the second row, back at x 58 and 24 pixels lower.
    // The rows here sample both ends and some places between.
    void swatches_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Panel1 white")
            << QByteArray("Panel1") << QPoint(58, 232) << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("Panel3 navy")
            << QByteArray("Panel3") << QPoint(110, 232) << QColor(0x00, 0x00, 0x80);
        QTest::newRow("Panel6 maroon")
            << QByteArray("Panel6") << QPoint(188, 232) << QColor(0x80, 0x00, 0x00);
        QTest::newRow("Panel8 orange")
            << QByteArray("Panel8") << QPoint(240, 232) << QColor(0xFF, 0x80, 0x00);
        QTest::newRow("Panel9 yellow")
            << QByteArray("Panel9") << QPoint(58, 256) << QColor(0xFF, 0xFF, 0x00);
        QTest::newRow("Panel11 teal")
            << QByteArray("Panel11") << QPoint(110, 256) << QColor(0x00, 0x80, 0x80);
        QTest::newRow("Panel12 olive")
            << QByteArray("Panel12") << QPoint(136, 256) << QColor(0x80, 0x80, 0x00);
        QTest::newRow("Panel14 fuchsia")
            << QByteArray("Panel14") << QPoint(188, 256) << QColor(0xFF, 0x00, 0xFF);
        QTest::newRow("Panel16 aqua")
            << QByteArray("Panel16") << QPoint(240, 256) << QColor(0x00, 0xFF, 0xFF);
    }
    void swatches()
    {
        QFETCH(QByteArray, name);
        QFETCH(QPoint, topLeft);
        QFETCH(QColor, colour);
        QWidget *w = testing::findChild<QWidget>(Form5, name);
        QVERIFY(w);
        // The size is settled first because the pixel positions below are derived from it: x runs
        // from 0 to 22 and y from 0 to 20. They also count on one image pixel for each logical
        // pixel.
        QCOMPARE(w->geometry(), QRect(topLeft, QSize(23, 21)));

        const QImage img = w->grab().toImage();
        const QColor shadow(0x80, 0x80, 0x80);
        const QColor light(0xFF, 0xFF, 0xFF);
        // Inside two lowered bevels: shadow above and to the left, light below and to the right.
        for (int ring = 0; ring < 2; ++ring) {
            QCOMPARE(img.pixelColor(ring, 10), shadow);
            QCOMPARE(img.pixelColor(11, ring), shadow);
            QCOMPARE(img.pixelColor(22 - ring, 10), light);
            QCOMPARE(img.pixelColor(11, 20 - ring), light);
        }
        // The corners of the fill are the first and last pixels inside the two bevels: (2, 2), and
        // (22 - 2, 20 - 2) = (20, 18). A third bevel or a smaller fill would change one of them.
        for (const QPoint p : {QPoint(2, 2), QPoint(11, 10), QPoint(20, 18)})
            QCOMPARE(img.pixelColor(p), colour);
    }

    void overlayHiddenAtStart()
    {
        // Both are checked, since the overlay could be hidden and yet hold text from the form.
        QVERIFY(!testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        QVERIFY(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->toPlainText().isEmpty());
    }

    // The overlay shares its place with other controls, so it has to be above them in the stacking
    // order or they would paint over it and take its clicks.
    void overlayLiesAboveWhatItOverlaps()
    {
        clickItem(testing::findChild<QListWidget>(Form5, "ListBox1"), 0);
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        QWidget *central = Form5->centralWidget();
        // The right part of ListBox1, the left part of ListBox2, the top rows of both edit fields.
        for (const QPoint p :
             {QPoint(200, 150), QPoint(260, 150), QPoint(150, 206), QPoint(250, 206)}) {
            // Returns the innermost visible child at the point. Over the text that is the memo or
            // a part of it, and at (150, 206), below the memo, it is the panel itself; hence both
            // the comparison and the ancestor test.
            QWidget *top = central->childAt(p);
            QVERIFY2(top == testing::findChild<QFrame>(Form5, "Panel17")
                         || testing::findChild<QFrame>(Form5, "Panel17")->isAncestorOf(top),
                     qPrintable(top ? top->objectName() : QStringLiteral("nothing")));
        }
    }

    // A row of -1 means that the control itself is clicked; 0 or more picks a list row to click,
    // and goes with the two list boxes alone because explains() casts the control to QListWidget.
    void explains_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("New") << QByteArray("Button1") << -1 << kNew;
        QTest::newRow("Delete") << QByteArray("Button2") << -1 << kDelete;
        QTest::newRow("window text item") << QByteArray("ListBox1") << 0 << kWindows;
        QTest::newRow("Gray text item") << QByteArray("ListBox2") << 1 << kNickList;
        QTest::newRow("Editbox text") << QByteArray("Edit1") << -1 << kEditbox;
        QTest::newRow("Inactive") << QByteArray("Edit2") << -1 << kInactive;
        QTest::newRow("red swatch") << QByteArray("Panel5") << -1 << kSwatch;
        QTest::newRow("Reset") << QByteArray("Button3") << -1 << kReset;
        QTest::newRow("Help") << QByteArray("Button6") << -1 << kHelp;
    }
    void explains()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, row);
        QFETCH(QString, line);
        QWidget *w = testing::findChild<QWidget>(Form5, name);
        if (row >= 0)
            clickItem(qobject_cast<QListWidget *>(w), row);
        else
            testing::click(w);
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        // Comparing with a list of one line also shows that the explanation is not appended to
        // anything and not broken into several lines.
        QCOMPARE(overlayLines(), QStringList{line});
        // The info window is not used here.
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form5->isVisible());
    }

    // No mouse is involved, so the explanation has to follow the change of selection and not just
    // a click on the list.
    void listSelectionMovedByKeyboardExplains()
    {
        testing::findChild<QListWidget>(Form5, "ListBox2")->setFocus();
        QTest::keyClick(testing::findChild<QListWidget>(Form5, "ListBox2"), Qt::Key_Down);
        QCOMPARE(overlayLines(), QStringList{kNickList});
    }

    void schemeChosenWithTheMouse()
    {
        QComboBox *combo = testing::findChild<QComboBox>(Form5, "ComboBox1");
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        // The popup must be on screen before the click, as the item's rectangle depends on the
        // laid out view. The closing is awaited as well, so that the choice has been handled when
        // the text is compared.
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(combo->model()->index(1, 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("mIRC Classic"));
        QCOMPARE(overlayLines(), QStringList{kScheme});
    }

    void schemeChosenWithTheArrowKeys()
    {
        QComboBox *combo = testing::findChild<QComboBox>(Form5, "ComboBox1");
        combo->setFocus();
        // With no current item, Down moves from index -1 to 0, which is "nevLeccion". A choice by
        // keyboard explains itself just like one by mouse.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("nevLeccion"));
        QCOMPARE(overlayLines(), QStringList{kScheme});
    }

    // The counterpart of the two tests above. The typed text equals an existing item, so the
    // editable combo box may well select it on Return or on leaving; neither may open the overlay
    // or add an item.
    void typingASchemeShowsNothing()
    {
        QComboBox *combo = testing::findChild<QComboBox>(Form5, "ComboBox1");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("mIRC Classic"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("mIRC Classic"));
        QCOMPARE(combo->count(), 2);
        // Leaving the field does not choose the item either.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        // Shows that Tab really left the field, without which the checks below would prove nothing
        // about leaving it.
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form5, "Button1"));
        QCOMPARE(combo->currentText(), QStringLiteral("mIRC Classic"));
        QVERIFY(!testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        QVERIFY(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->toPlainText().isEmpty());

        // Nor does completing a typed prefix.
        combo->setFocus();
        // Selecting the old text makes the typing replace it. "nev" begins the item "nevLeccion",
        // so the built-in completion has something to offer.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("nev"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        QVERIFY(!testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
    }

    void nextExplanationReplacesTheLast()
    {
        testing::click(testing::findChild<QPushButton>(Form5, "Button1"));
        testing::click(testing::findChild<QPushButton>(Form5, "Button2"));
        QCOMPARE(overlayLines(), QStringList{kDelete});

        // Puts the user's own words and a line break into the memo. The next explanation must
        // sweep them away, which the comparison with exactly one line shows.
        testing::findChild<QPlainTextEdit>(Form5, "Memo1")->setFocus();
        QTest::keyClicks(testing::findChild<QPlainTextEdit>(Form5, "Memo1"),
                         QStringLiteral("notas mias"));
        QTest::keyClick(testing::findChild<QPlainTextEdit>(Form5, "Memo1"), Qt::Key_Return);
        testing::click(testing::findChild<tk::LineEdit>(Form5, "Edit1"));
        QCOMPARE(overlayLines(), QStringList{kEditbox});
    }

    void closeMarkHidesTheOverlayUntilTheNextExplanation()
    {
        testing::click(testing::findChild<QPushButton>(Form5, "Button3"));
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        testing::click(testing::findChild<QLabel>(Form5, "Label3"));
        QVERIFY(!testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        // The close mark hides the panel and leaves its text in place; the next explanation
        // replaces the text and shows the panel again.
        QCOMPARE(overlayLines(), QStringList{kReset});
        testing::click(testing::findChild<dialogs::ColourSwatch>(Form5, "Panel10"));
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        QCOMPARE(overlayLines(), QStringList{kSwatch});
    }

    void everySwatchSaysTheSame()
    {
        for (int i = 1; i <= 16; ++i) {
            // Puts the help text into the overlay before each swatch. Otherwise the text of the
            // swatch before would still be there, and one that did nothing would pass.
            testing::click(testing::findChild<QPushButton>(Form5, "Button6"));
            QWidget *swatch
                = testing::findChild<QWidget>(Form5, QByteArray("Panel" + QByteArray::number(i)));
            QVERIFY(swatch);
            testing::click(swatch);
            QCOMPARE(overlayLines(), QStringList{kSwatch});
        }
    }

    void doubleClickOnASwatchOpensNothing()
    {
        // Two measures are taken beforehand: the visible windows, and the number of top-level
        // widgets, which would also betray a window created but not shown.
        const auto before = testing::visibleWindows();
        const int topLevels = int(QApplication::topLevelWidgets().size());
        testing::userDoubleClick(testing::findChild<dialogs::ColourSwatch>(Form5, "Panel7"));
        // The swatch's text proves that the double click arrived, so the checks that nothing
        // opened are not passing for want of an event.
        QCOMPARE(overlayLines(), QStringList{kSwatch});
        QCOMPARE(testing::visibleWindows(), before);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), topLevels);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void okAndCancelHide_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("OK") << QByteArray("Button4");
        QTest::newRow("Cancel") << QByteArray("Button5");
        // An empty name stands for no button: the test closes the window itself through
        // requestClose().
        QTest::newRow("close box") << QByteArray();
    }
    void okAndCancelHide()
    {
        QFETCH(QByteArray, name);
        testing::click(testing::findChild<tk::LineEdit>(Form5, "Edit2"));
        // The keys go straight to Edit1 although Edit2 was clicked last. They land behind the
        // existing text, which gives the "Editbox text nuevo" compared further down.
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form5, "Edit1"),
                         QStringLiteral(" nuevo"));
        // The last explanation before closing comes from this row, so both the selection and the
        // overlay's text can be recognised after opening again.
        clickItem(testing::findChild<QListWidget>(Form5, "ListBox2"), 2);
        QCOMPARE(overlayLines(), QStringList{kNickList});

        if (name.isEmpty())
            Form5->requestClose();
        else
            testing::click(testing::findChild<QWidget>(Form5, name));
        QVERIFY(!Form5->isVisible());
        QVERIFY(!Form4->isVisible());

        // Nothing is reset on opening again.
        QTest::mouseClick(testing::findChild<tk::HotSpot>(Form1, "Image9"), Qt::LeftButton);
        // The three ways of closing merely hide the form. Typed text, selection and the open
        // overlay must survive, while the scheme, which was not touched, keeps its starting text.
        QTRY_VERIFY(Form5->isVisible());
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        QCOMPARE(overlayLines(), QStringList{kNickList});
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit1")->text(),
                 QStringLiteral("Editbox text nuevo"));
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox2")->currentRow(), 2);
        QCOMPARE(testing::findChild<QComboBox>(Form5, "ComboBox1")->currentText(),
                 QStringLiteral("nevCobalto"));
    }

    // The buttons for resetting, creating and deleting explain themselves and do nothing more: the
    // scheme list, both samples, the nick list and a swatch's colour keep their starting values.
    void buttonsChangeNothingButTheOverlay()
    {
        // The order matters: Button2 is clicked last, so its explanation is the one left in the
        // overlay.
        for (QPushButton *b : {testing::findChild<QPushButton>(Form5, "Button3"),
                               testing::findChild<QPushButton>(Form5, "Button6"),
                               testing::findChild<QPushButton>(Form5, "Button1"),
                               testing::findChild<QPushButton>(Form5, "Button2")})
            testing::click(b);
        QCOMPARE(overlayLines(), QStringList{kDelete});
        QCOMPARE(testing::findChild<QComboBox>(Form5, "ComboBox1")->currentText(),
                 QStringLiteral("nevCobalto"));
        QCOMPARE(testing::findChild<QComboBox>(Form5, "ComboBox1")->count(), 2);
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit1")->text(),
                 QStringLiteral("Editbox text"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit2")->text(),
                 QStringLiteral("Inactive"));
        QCOMPARE(testing::findChild<QListWidget>(Form5, "ListBox2")->count(), 3);
        // The colour is read through the property system, as a QVariant that is unpacked into a
        // QColor.
        QCOMPARE(testing::findChild<dialogs::ColourSwatch>(Form5, "Panel8")
                     ->property("color")
                     .value<QColor>(),
                 QColor(0xFF, 0x80, 0x00));
        QVERIFY(Form5->isVisible());
    }

    void labelsAndTheOverlayItselfDoNothing()
    {
        testing::click(testing::findChild<QLabel>(Form5, "Label1"));
        testing::click(testing::findChild<QLabel>(Form5, "Label2"));
        QVERIFY(!testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
        // "&Appearance:" is bound to no control.
        testing::findChild<tk::LineEdit>(Form5, "Edit2")->setFocus();
        // If the label had a buddy, Alt+A would move the focus there. The focus is put on Edit2
        // first so that such a move would show, and its text is compared to catch an "a" typed by
        // mistake.
        QTest::keyClick(Form5, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<tk::LineEdit>(Form5, "Edit2"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form5, "Edit2")->text(),
                 QStringLiteral("Inactive"));

        testing::click(testing::findChild<QPushButton>(Form5, "Button1"));
        // A text that no explanation contains. Had one of the clicks below set off an explanation,
        // it would have been replaced.
        testing::findChild<QPlainTextEdit>(Form5, "Memo1")->setPlainText(QStringLiteral("a mano"));
        // The point is bare panel: Memo1 begins at y 20 and Label3 at x 206, so (100, 8) meets
        // neither.
        testing::click(testing::findChild<QFrame>(Form5, "Panel17"), QPoint(100, 8));
        testing::click(testing::findChild<QPlainTextEdit>(Form5, "Memo1"));
        // Goes to the viewport, since that is the part of a scrolling widget that receives the
        // mouse.
        testing::userDoubleClick(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->viewport());
        QCOMPARE(testing::findChild<QPlainTextEdit>(Form5, "Memo1")->toPlainText(),
                 QStringLiteral("a mano"));
        QVERIFY(testing::findChild<QFrame>(Form5, "Panel17")->isVisible());
    }
};

NEVGUIA_TEST_MAIN(TestColours)
#include "tst_colours.moc"
