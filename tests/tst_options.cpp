// The options dialog: laid out as the client's connection page, its category outline, and each
// active part explaining itself in the info window, which comes in front of the dialog.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/demo.h"
#include "dialogs/Unit12.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/outline.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The three texts that more than one test expects. They are compared whole with what
// testing::infoLines() returns, so a changed accent or space here fails each test that uses the
// constant.
const QString kOutline = QStringLiteral(
    "Lista desplegable con todas las opciones del mIRC. Con doble click la despliegas. La vista "
    "actual es la vista con las opciones de conexión.");
const QString kInvisible = QStringLiteral(
    "Si no quieres que los demás usuarios puedan verte si te buscan en el IRC, marca ésta casilla");
const QString kConnect = QStringLiteral(
    "Una vez tengas rellenados todos los campos, pulsa éste botón y te conectarás al servidor");

// Looks the widget up on each call, so no pointer is carried over from one test to the next.
QTreeWidget *outline() { return testing::findChild<tk::Outline>(Form12, "Outline1"); }

// Searches by exact text at any depth. Without Qt::MatchRecursive only the top level would be
// searched, and "Servers" or "Identd" would not be found.
QTreeWidgetItem *node(const char *text)
{
    const auto found
        = outline()->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
    // With duplicates the first match wins. Callers use the result unchecked, so the text passed
    // in must name an existing node.
    return found.isEmpty() ? nullptr : found.first();
}

// The point is in viewport coordinates. A child of a collapsed node has an empty rectangle, so its
// parent must be expanded before the point can serve for a click.
QPoint at(QTreeWidgetItem *item) { return outline()->visualItemRect(item).center(); }

// The leftmost column of a row that is not background, or -1.
int firstInk(const QImage &img, const QRect &row, const QColor &background)
{
    // Columns are the outer loop, so the first differing pixel found is also the leftmost one.
    // Only the vertical span of the row is used: the search covers the full image width, including
    // the indentation left of the item's rectangle.
    for (int x = 0; x < img.width(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (img.pixelColor(x, y) != background)
                return x;
    return -1;
}

// Counts the pixels that differ from the background; each comparison adds 0 or 1. The area must
// lie inside the image, because pixelColor() gives an invalid colour outside it, which would count
// as ink.
int inkCount(const QImage &img, const QRect &area, const QColor &background)
{
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            n += img.pixelColor(x, y) != background;
    return n;
}

} // namespace

// Qt Test calls init() before each test function and each data row, so every one starts with a new
// session and the options dialog open and active. Tests rely on this: explains() leaves a line in
// the info window, while otherLabelsDoNothing(), which runs later, expects none. Functions ending
// in _data supply the rows for the test of the same name. Most checks click a control and then
// read the info window's text through testing::infoLines().
class TestOptions : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void init()
    {
        beginSession();
        Form12->showForm();
        // Activation goes through the window system and arrives later, so it is polled for. The
        // focus and keyboard checks that follow need the dialog to be active already.
        QTRY_COMPARE(QApplication::activeWindow(), Form12);
    }

    void opens()
    {
        QVERIFY(Form12->isVisible());
        QCOMPARE(Form12->windowTitle(), QStringLiteral("mIRC Options"));
        // The outline comes first in tab order.
        QCOMPARE(QApplication::focusWidget(), outline());
        // The outline gets the focus on opening, yet that alone must not bring up its explanation.
        QVERIFY(!Form4->isVisible());
    }

    // Positions are x, y, width and height relative to the control's parent, and they must match
    // exactly. For example, Button1 starts at 228 and is 133 wide, so it ends before 361, and
    // Button2 at 366 leaves a gap of 5 pixels.
    void layout_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << QByteArray("Label1") << QRect(4, 4, 45, 13);
        QTest::newRow("Outline1") << QByteArray("Outline1") << QRect(2, 22, 113, 277);
        QTest::newRow("Label3") << QByteArray("Label3") << QRect(148, 74, 69, 13);
        QTest::newRow("Edit2") << QByteArray("Edit2") << QRect(228, 74, 121, 21);
        QTest::newRow("Edit4") << QByteArray("Edit4") << QRect(228, 132, 85, 21);
        QTest::newRow("CheckBox1") << QByteArray("CheckBox1") << QRect(228, 164, 97, 17);
        QTest::newRow("CheckBox2") << QByteArray("CheckBox2") << QRect(228, 214, 129, 17);
        QTest::newRow("Button1") << QByteArray("Button1") << QRect(228, 238, 133, 25);
        QTest::newRow("Button2") << QByteArray("Button2") << QRect(366, 238, 31, 25);
    }
    void layout()
    {
        QFETCH(QByteArray, name);
        QFETCH(QRect, geometry);
        QWidget *w = testing::findChild<QWidget>(Form12, name);
        // Stops the row here when the name is not found, before the pointer is used.
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
    }

    void contents()
    {
        QCOMPARE(testing::findChild<tk::LineEdit>(Form12, "Edit1")->text(),
                 QStringLiteral("Ventisca"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form12, "Edit2")->text(),
                 QString::fromLatin1(demo::kEmail));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form12, "Edit3")->text(),
                 QStringLiteral("nevadaGUIA"));
        QCOMPARE(testing::findChild<tk::LineEdit>(Form12, "Edit4")->text(),
                 QStringLiteral("nev000"));
        QCOMPARE(testing::findChild<QLabel>(Form12, "Label2")->text(),
                 QStringLiteral("Full Name:"));
        QCOMPARE(testing::findChild<QLabel>(Form12, "Label4")->text(), QStringLiteral("Nickname:"));
        QCOMPARE(testing::findChild<QLabel>(Form12, "Label5")->text(),
                 QStringLiteral("Alternative:"));
        QCOMPARE(testing::findChild<QCheckBox>(Form12, "CheckBox1")->text(),
                 QStringLiteral("Invisible mode"));
        QVERIFY(!testing::findChild<QCheckBox>(Form12, "CheckBox1")->isChecked());
        QCOMPARE(testing::findChild<QCheckBox>(Form12, "CheckBox2")->text(),
                 QStringLiteral("New server window"));
        QVERIFY(!testing::findChild<QCheckBox>(Form12, "CheckBox2")->isChecked());
        // text() returns the caption with its ampersand, which marks C as the shortcut letter and
        // is not drawn as a character.
        QCOMPARE(testing::findChild<QPushButton>(Form12, "Button1")->text(),
                 QStringLiteral("&Connect To Server"));
    }

    void serverLabelSizedToItsText()
    {
        QLabel *label = testing::findChild<QLabel>(Form12, "Label6");
        QCOMPARE(label->text(),
                 QStringLiteral("Server: ") + QString::fromLatin1(demo::kPrimaryServer));
        QCOMPARE(label->pos(), QPoint(184, 192));
        QCOMPARE(label->height(), 13);
        // The expected width is measured with the label's own font, so the check holds whichever
        // font is in use, while the position and height above are fixed numbers.
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }

    // The button may carry either a character from the symbol font or an icon. Which one depends
    // on the system, so the test checks whichever it finds.
    void serverListButtonNeverShowsAMissingGlyph()
    {
        QPushButton *button = testing::findChild<QPushButton>(Form12, "Button2");
        if (!button->text().isEmpty()) {
            // Converted to whole code points, so that one symbol counts as one. The same symbol is
            // accepted at 0xD5 or at 0xF0D5, which is 0xF000 + 0xD5, in the private use area.
            const QList<uint> codes = button->text().toUcs4();
            QCOMPARE(codes.size(), 1);
            QVERIFY(codes.first() == 0xD5 || codes.first() == 0xF0D5);
            // QFontInfo reports the font really used, whereas QFont would only repeat the family
            // asked for and hide a substitution.
            QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Webdings"));
            QCOMPARE(button->font().pixelSize(), 24);
            QVERIFY(QFontMetrics(button->font()).inFontUcs4(codes.first()));
        } else {
            // Our own symbol, drawn in the window-text colour.
            QVERIFY(!button->icon().isNull());
            const QImage img = button->icon().pixmap(button->iconSize()).toImage();
            // Everything not fully transparent counts as drawn. More than 20 such pixels rules out
            // an icon that exists but is blank.
            QVERIFY(inkCount(img, img.rect(), QColor(Qt::transparent)) > 20);
        }
        // Needed in both cases, since neither a symbol nor an icon gives a screen reader words to
        // read.
        QVERIFY(!button->accessibleName().isEmpty());
    }

    void outlineAtFirstOpening()
    {
        const QStringList top{QStringLiteral("Connect"), QStringLiteral("IRC"),
                              QStringLiteral("Sounds"),  QStringLiteral("Mouse"),
                              QStringLiteral("DCC"),     QStringLiteral("Display"),
                              QStringLiteral("Other")};
        QCOMPARE(outline()->topLevelItemCount(), top.size());
        for (int i = 0; i < top.size(); ++i) {
            QTreeWidgetItem *item = outline()->topLevelItem(i);
            QCOMPARE(item->text(0), top.at(i));
            QVERIFY(!item->isExpanded());
            QCOMPARE(outline()->visualItemRect(item).height(), 13);
            // Only "Connect", at index 0, has children; the other six nodes are leaves.
            QCOMPARE(item->childCount(), i == 0 ? 5 : 0);
        }
        const QStringList children{QStringLiteral("Servers"), QStringLiteral("Options"),
                                   QStringLiteral("Local Info"), QStringLiteral("Identd"),
                                   QStringLiteral("Firewall")};
        QTreeWidgetItem *connect = outline()->topLevelItem(0);
        for (int i = 0; i < children.size(); ++i) {
            QCOMPARE(connect->child(i)->text(0), children.at(i));
            // An empty rectangle is how the tests recognise a row hidden under a collapsed parent.
            QVERIFY(outline()->visualItemRect(connect->child(i)).isEmpty());
        }
        QCOMPARE(outline()->currentItem(), connect);
        QVERIFY(outline()->isHeaderHidden());
    }

    // The marks: a plus before "Connect", a minus once expanded, nothing before the other nodes,
    // and no tree lines in the children's indentation.
    void outlineDrawsPlusMinusAndText()
    {
        const QColor base = outline()->palette().color(QPalette::Base);
        QTreeWidgetItem *connect = node("Connect");
        QTreeWidgetItem *irc = node("IRC");
        // Selection colour and focus frame would differ from the base colour and be counted as
        // ink, so both are removed before the picture is taken.
        outline()->clearSelection();
        outline()->clearFocus();
        Form1->activateWindow();

        QImage img = outline()->viewport()->grab().toImage();
        const QRect connectRow = outline()->visualItemRect(connect);
        // "IRC" has no children and so no mark, which makes its first ink the start of its text.
        // That column is the reference for the marks and the child rows below.
        const int textStart = firstInk(img, outline()->visualItemRect(irc), base);
        QVERIFY(textStart > 0);
        const int markStart = firstInk(img, connectRow, base);
        // The mark must begin more than 4 pixels before the text: with text at column 18, it has
        // to start at column 13 or earlier.
        QVERIFY(markStart >= 0 && markStart < textStart - 4);
        // Covers columns 0 to textStart - 2, leaving one column free before the text so that no
        // letter is counted as part of the mark.
        const QRect markArea(0, connectRow.top(), textStart - 1, connectRow.height());
        const int plusInk = inkCount(img, markArea, base);

        connect->setExpanded(true);
        // The image is a snapshot, so a new one is needed after expanding. markArea stays valid
        // because "Connect" is the first row and does not move.
        img = outline()->viewport()->grab().toImage();
        const int minusInk = inkCount(img, markArea, base);
        QVERIFY(minusInk > 0);
        // A plus is a minus with an upright stroke added, so it must have more ink. This tells the
        // two marks apart without fixing their exact shape.
        QVERIFY(plusInk > minusInk);

        // Read only now, since the row has no rectangle until its parent is expanded.
        const QRect serversRow = outline()->visualItemRect(node("Servers"));
        QVERIFY(serversRow.height() == 13);
        QVERIFY(serversRow.left() > connectRow.left());
        const int childText
            = firstInk(img, QRect(0, serversRow.top(), img.width(), serversRow.height()), base);
        QVERIFY(childText > textStart);
        // From the left edge up to where the item's own rectangle begins; tree lines would be
        // drawn in this strip.
        const QRect indentation(0, serversRow.top(), serversRow.left(), serversRow.height());
        QCOMPARE(inkCount(img, indentation, base), 0);
        // "IRC" still starts its text where it did: no mark drawn before leaves.
        QCOMPARE(firstInk(img, outline()->visualItemRect(irc), base), textStart);
    }

    void doubleClickExpandsAndCollapses()
    {
        QTreeWidgetItem *connect = node("Connect");
        testing::userDoubleClick(outline()->viewport(), at(connect));
        QVERIFY(connect->isExpanded());
        // A double click consists of two presses, but the explanation must appear once.
        QCOMPARE(testing::infoLines(), QStringList{kOutline});
        QVERIFY(!outline()->visualItemRect(node("Firewall")).isEmpty());
        // "Firewall" is the last child, so "IRC" must be pushed below it. With rows of 13 pixels,
        // "IRC" goes from 13 to 78 pixels below the top of "Connect".
        QVERIFY(outline()->visualItemRect(node("IRC")).top()
                > outline()->visualItemRect(node("Firewall")).top());

        testing::userDoubleClick(outline()->viewport(), at(connect));
        QVERIFY(!connect->isExpanded());
        QVERIFY(outline()->visualItemRect(node("Firewall")).isEmpty());
    }

    // Each row pairs a control with the complete line that a click on it must leave in the info
    // window.
    void explains_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("outline node") << QByteArray("Outline1") << kOutline;
        QTest::newRow("Full Name") << QByteArray("Edit1")
                                   << QStringLiteral("Aquí puedes incorporar tu nombre completo. "
                                                     "Puedes poner uno ficticio que te guste");
        QTest::newRow("Email Address")
            << QByteArray("Edit2")
            << QStringLiteral("En éste campo puedes poner una dirección "
                              "e-mail. Se usará en la mask, puedes poner la que sea");
        QTest::newRow("Alternative")
            << QByteArray("Edit4")
            << QStringLiteral(
                   "Aquí incorporas un nick alternativo, que será usado en caso de que tu "
                   "Nickname ya esté siendo usado por otra persona. Intenta poner uno que "
                   "no sea muy común, una mezcla de letras y números, como por ejemplo: abcd987");
        QTest::newRow("Invisible mode") << QByteArray("CheckBox1") << kInvisible;
        QTest::newRow("server label")
            << QByteArray("Label6")
            << QStringLiteral(
                   "Aquí te aparecerá el nombre del servidor que está siendo usado. Puedes "
                   "ver la lista pulsando sobre el botón que está al lado de -Connect To Server-");
        QTest::newRow("New server window")
            << QByteArray("CheckBox2")
            << QStringLiteral(
                   "Si ya estás conectado a un servidor de IRC, pero quieres conectarte a la "
                   "vez a otro diferente, marca esta casilla y te aparecerá una nueva "
                   "ventana mIRC de Status para el nuevo servidor");
        QTest::newRow("Connect To Server") << QByteArray("Button1") << kConnect;
        QTest::newRow("server list")
            << QByteArray("Button2")
            << QStringLiteral(
                   "Aquí te aparecerá la lista de servidores que tienes guardados en el "
                   "mIRC. Si usas el Ventisca, puedes pulsar F5 o teclear el comando "
                   "/xconn para que te aparezca el diálogo, mucho más sencillo que éste, y "
                   "con las mismas opciones");
    }
    void explains()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, line);
        QWidget *w = testing::findChild<QWidget>(Form12, name);
        QVERIFY(w);
        // The outline needs a click on an item. "IRC" is at the top level, so its row is visible
        // without expanding anything.
        if (w == outline())
            testing::click(w, at(node("IRC")));
        else
            testing::click(w);
        QCOMPARE(testing::infoLines(), QStringList{line});
        // In front of the stay-on-top dialog, with the keyboard.
        QVERIFY(Form4->isVisible());
        // The dialog stays visible, but the keyboard moves on to the info window's memo, once the
        // window system has switched activation.
        QTRY_COMPARE(QApplication::activeWindow(), Form4);
        QCOMPARE(QApplication::focusWidget(), testing::findChild<QPlainTextEdit>(Form4, "Memo1"));
        QVERIFY(Form12->isVisible());
    }

    // A click replaces the text instead of adding to it: after Edit3 and Button1, only the line
    // for Button1 remains.
    void eachClickLeavesOneLineAndBringsTheInfoWindowBack()
    {
        testing::click(testing::findChild<tk::LineEdit>(Form12, "Edit3"));
        testing::click(testing::findChild<QPushButton>(Form12, "Button1"));
        QCOMPARE(testing::infoLines(), QStringList{kConnect});

        Form4->requestClose();
        QVERIFY(!Form4->isVisible());
        // Puts other text in the closed window, so the next click must both show the window again
        // and overwrite what was there.
        testing::findChild<QPlainTextEdit>(Form4, "Memo1")->setPlainText(QStringLiteral("tecleado"));
        testing::click(testing::findChild<QCheckBox>(Form12, "CheckBox1"));
        QVERIFY(Form4->isVisible());
        QCOMPARE(testing::infoLines(), QStringList{kInvisible});
    }

    void invisibleModeTicksAndUnticks()
    {
        QCheckBox *box = testing::findChild<QCheckBox>(Form12, "CheckBox1");
        testing::click(box);
        QVERIFY(box->isChecked());
        QCOMPARE(testing::infoLines(), QStringList{kInvisible});
        // Ticking and unticking give the same line. Emptying the memo first proves that the second
        // click wrote it again.
        testing::findChild<QPlainTextEdit>(Form4, "Memo1")->clear();
        testing::click(box);
        QVERIFY(!box->isChecked());
        QCOMPARE(testing::infoLines(), QStringList{kInvisible});
    }

    void connectAndServerListOpenNothing()
    {
        // The clicks do bring up the info window, so it is added to the windows visible
        // beforehand. Equal sizes plus the loop below then show that no other window opened or
        // closed.
        QList<QWidget *> expected = testing::visibleWindows();
        expected.append(Form4);
        testing::click(testing::findChild<QPushButton>(Form12, "Button1"));
        testing::click(testing::findChild<QPushButton>(Form12, "Button2"));
        const QList<QWidget *> now = testing::visibleWindows();
        QCOMPARE(now.size(), expected.size());
        for (QWidget *w : expected)
            QVERIFY(now.contains(w));
        // Windows inside the MDI area are not top-level windows, so they need a check of their
        // own.
        QVERIFY(testing::mdiChildren().isEmpty());
    }

    void typingShowsNothingAndStays()
    {
        // The focus is set directly because a click would write the field's explanation and spoil
        // the check that typing shows nothing.
        testing::findChild<tk::LineEdit>(Form12, "Edit3")->setFocus();
        // Moves the cursor behind the existing text, so that "nevadaGUIA" becomes "nevadaGUIA_2"
        // whatever was selected.
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form12, "Edit3"), Qt::Key_End);
        QTest::keyClicks(testing::findChild<tk::LineEdit>(Form12, "Edit3"), QStringLiteral("_2"));
        QTest::keyClick(testing::findChild<tk::LineEdit>(Form12, "Edit3"), Qt::Key_Return);
        QVERIFY(!Form4->isVisible());
        QVERIFY(testing::infoLines().isEmpty());

        // Expands "Connect" first, since "Identd" has no row to click until then.
        testing::userDoubleClick(outline()->viewport(), at(node("Connect")));
        testing::click(outline(), at(node("Identd")));
        testing::click(testing::findChild<QCheckBox>(Form12, "CheckBox2"));

        // Closing and reopening within one session must keep the typed text, the expanded node,
        // the current item and the tick.
        Form12->requestClose();
        QVERIFY(!Form12->isVisible());
        Form12->showForm();
        QCOMPARE(testing::findChild<tk::LineEdit>(Form12, "Edit3")->text(),
                 QStringLiteral("nevadaGUIA_2"));
        QVERIFY(node("Connect")->isExpanded());
        QCOMPARE(outline()->currentItem(), node("Identd"));
        QVERIFY(testing::findChild<QCheckBox>(Form12, "CheckBox2")->isChecked());
    }

    // The captions that stay silent when clicked. Label6, the server label, is left out because it
    // does explain itself.
    void otherLabelsDoNothing_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Category:") << QByteArray("Label1");
        QTest::newRow("Full Name:") << QByteArray("Label2");
        QTest::newRow("Email Address:") << QByteArray("Label3");
        QTest::newRow("Nickname:") << QByteArray("Label4");
        QTest::newRow("Alternative:") << QByteArray("Label5");
    }
    void otherLabelsDoNothing()
    {
        QFETCH(QByteArray, name);
        testing::click(testing::findChild<QWidget>(Form12, name));
        QVERIFY(!Form4->isVisible());
        QVERIFY(testing::infoLines().isEmpty());
    }

    void resizingMovesNothing()
    {
        QHash<QWidget *, QRect> before;
        // Direct children only: widgets nested deeper, such as the outline's viewport, have
        // positions relative to their own parent.
        const auto children
            = Form12->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children)
            before.insert(w, w->geometry());
        // Keeps the loop below from passing on an empty or short list. The tests name 15 controls:
        // six labels, four edits, two check boxes, two buttons and the outline.
        QVERIFY(before.size() >= 15);
        // One size has room to spare and the other is too small: at 250 pixels wide, Button2,
        // which starts at 366, is cut off rather than moved.
        for (const QSize size : {QSize(640, 480), QSize(250, 180)}) {
            Form12->resize(size);
            // The new size may take effect later, so it is waited for; comparing at once could
            // pass before any layout had reacted.
            QTRY_COMPARE(Form12->size(), size);
            for (QWidget *w : children)
                QCOMPARE(w->geometry(), before.value(w));
        }
    }
};

NEVGUIA_TEST_MAIN(TestOptions)
#include "tst_options.moc"
