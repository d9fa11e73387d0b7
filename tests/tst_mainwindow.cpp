// The main window: toolbar strip hot spots, switchbar, MDI area; the info window and show help.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/memo.h"

#include <QAccessible>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

namespace {

// Each hyphen is an entry of its own, so comparing the whole list checks the order of the
// paragraphs and the separators between them.
const QStringList kConnectDisconnect = {
    QStringLiteral("Te permite Conectar/Desconectar del último servidor al que hayas entrado."),
    QStringLiteral("-"),
    QStringLiteral(
        "Puedes entrar más facilmente a un servidor de IRC con el comando /xconn de tu Ventisca"),
    QStringLiteral("-"),
    QStringLiteral("O pulsando F5"),
    QStringLiteral("-"),
    QStringLiteral("O desde el menú Ventisca, siguiendo la ruta: Redes/Gestor de conexiones."),
};

const QString kSwitchbar = QStringLiteral(
    "Botones de la Switchbar. Con ellos podrás cambiar entre las diferentes ventanas.");

QWidget *panel() { return testing::findChild<QFrame>(Form1, "Panel1"); }

// The column is counted from the panel's left edge, not the picture's: Image1 starts at x 4, so
// column 10 is the picture's column 6. Row 12 falls inside the strip and well above the buttons,
// which start at y 32.
void clickPanelColumn(int column) { testing::clickAt(panel(), QPoint(column, 12)); }

// Sends the tooltip event straight to the widget's centre, so no hover delay has to pass. The
// result is empty when no tip is visible afterwards, which lets callers test for a missing tip
// with the same function.
QString toolTipShownFor(QWidget *w)
{
    QToolTip::hideText();
    const QPoint pos = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestMainWindow : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test and each data row. The tooltip belongs to the application
    // and not to a form, so it is hidden separately before the session ends.
    void cleanup()
    {
        QToolTip::hideText();
        endSession();
    }

    void layout();
    void firstControlHasTheFocus();
    void hotSpotUnderColumn_data();
    void hotSpotUnderColumn();
    void hotSpotsWithoutActionDoNothing_data();
    void hotSpotsWithoutActionDoNothing();
    void connectDisconnectExplainsItself();
    void colourAndAboutHotSpotsOpenTheirWindows();
    void toolTips_data();
    void toolTips();
    void aboutNeverShowsAToolTip();
    void screenReaderNames();
    void statusCreatesOneStatusWindow();
    void tileAndCascadeHotSpots();
    void tertuliaButtonExplainsTheSwitchbar();

    // The info window.
    void infoWindowLayout();
    void showHelpReplacesTheText();
    void showHelpDiscardsTypedText();
    void showHelpBringsBackAHiddenInfoWindowWhereItWas();
    void separatorIsAPlainHyphen();
    void longHelpWrapsAndScrolls();
};

void TestMainWindow::layout()
{
    QCOMPARE(testing::findChild<QFrame>(Form1, "Panel1")->geometry(), QRect(0, 0, 504, 63));
    QCOMPARE(testing::findChild<QLabel>(Form1, "Image1")->geometry(), QRect(4, 4, 497, 25));
    QCOMPARE(testing::findChild<QPushButton>(Form1, "Button1")->geometry(), QRect(6, 32, 79, 25));
    QCOMPARE(testing::findChild<QPushButton>(Form1, "Button2")->geometry(), QRect(88, 32, 79, 25));
    QCOMPARE(testing::findChild<QPushButton>(Form1, "Button1")->text(), QStringLiteral("Status"));
    QCOMPARE(testing::findChild<QPushButton>(Form1, "Button2")->text(),
             QStringLiteral("#Tertulia"));
    // The area begins exactly where the panel ends, at y 63, and has the same width of 504.
    QCOMPARE(Form1->mdiArea()->geometry(), QRect(0, 63, 504, 347));
    // The strip picture at its natural size from the top-left corner, not scaled.
    const auto *image = testing::findChild<QLabel>(Form1, "Image1");
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The label is 497 by 25, larger than the picture. Starting at (4, 4), the picture covers
    // panel columns 4 to 496 and rows 4 to 25, leaving a bare margin on the right and below that
    // other tests click on.
    QCOMPARE(image->pixmap().size(), QSize(493, 22));
    // Silver panel.
    QCOMPARE(testing::findChild<QFrame>(Form1, "Panel1")->palette().color(QPalette::Window),
             QColor(192, 192, 192));
}

// Nothing is clicked beforehand, so this checks the focus as the session's start leaves it.
void TestMainWindow::firstControlHasTheFocus()
{
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form1, "Button1"));
}

// Columns are panel coordinates, chosen at the edges of the hot spots. Where two neighbours share
// a column, the row fixes which one wins: 207 still gives Image8, but 208 gives Image9. In a gap
// the expected widget is Image1, the strip picture itself.
void TestMainWindow::hotSpotUnderColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("hotSpot");
    QTest::newRow("first column of Connect") << 4 << QStringLiteral("Image2");
    QTest::newRow("last column of Connect") << 32 << QStringLiteral("Image2");
    QTest::newRow("shared 208 goes to colours") << 208 << QStringLiteral("Image9");
    QTest::newRow("207 is still Contador") << 207 << QStringLiteral("Image8");
    QTest::newRow("shared 284") << 284 << QStringLiteral("Image12");
    QTest::newRow("shared 334") << 334 << QStringLiteral("Image14");
    QTest::newRow("shared 440 goes to Cascade") << 440 << QStringLiteral("Image18");
    QTest::newRow("About") << 494 << QStringLiteral("Image19");
    QTest::newRow("gap before Options") << 34 << QStringLiteral("Image1");
    QTest::newRow("gap after Ventana de URL's") << 415 << QStringLiteral("Image1");
    QTest::newRow("right of About") << 496 << QStringLiteral("Image1");
}

void TestMainWindow::hotSpotUnderColumn()
{
    QFETCH(int, column);
    QFETCH(QString, hotSpot);
    QWidget *w = panel()->childAt(column, 10);
    // childAt returns null where the panel has no child, so this check must come before the name
    // is read.
    QVERIFY(w);
    QCOMPARE(w->objectName(), hotSpot);
}

void TestMainWindow::hotSpotsWithoutActionDoNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("Options") << 40;
    QTest::newRow("Editor de scripts") << 130;
    QTest::newRow("Ventana de URL's") << 400;
    QTest::newRow("gap") << 34;
    QTest::newRow("picture's right margin") << 498;
    QTest::newRow("below the hot spots") << 300;
}

void TestMainWindow::hotSpotsWithoutActionDoNothing()
{
    QFETCH(int, column);
    // Column 300 doubles as a marker for the row below the hot spots: it is clicked at y 27, under
    // the picture's last row, 25, but still inside the label. Any other row with this column would
    // be moved down as well.
    if (column == 300)
        testing::clickAt(panel(), QPoint(column, 27));
    else
        clickPanelColumn(column);
    // The two checks complement each other: the first catches a window that opened, the second
    // catches help text written to the info window without showing it.
    QCOMPARE(testing::visibleWindows(), QList<QWidget *>{Form1});
    QVERIFY(testing::infoLines().isEmpty());
}

void TestMainWindow::connectDisconnectExplainsItself()
{
    clickPanelColumn(10);
    QVERIFY(Form4->isVisible());
    QCOMPARE(testing::infoLines(), kConnectDisconnect);
}

void TestMainWindow::colourAndAboutHotSpotsOpenTheirWindows()
{
    // 208 is the column shared with the neighbouring hot spot, so this also proves that a real
    // click, and not just childAt, goes to the colours.
    clickPanelColumn(208);
    QVERIFY(Form5->isVisible());
    QVERIFY(!Form6->isVisible());
    clickPanelColumn(480);
    QVERIFY(Form6->isVisible());
    // Neither hot spot may go through the info window, so its text is still empty after both
    // clicks.
    QVERIFY(testing::infoLines().isEmpty());
}

void TestMainWindow::toolTips_data()
{
    QTest::addColumn<QString>("hotSpot");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Image2") << QStringLiteral("Image2") << QStringLiteral("Connect/Disconnect");
    QTest::newRow("Image4") << QStringLiteral("Image4") << QStringLiteral("Carpeta de favoritos");
    QTest::newRow("Image9") << QStringLiteral("Image9")
                            << QStringLiteral("Diálogo de colores del mIRC");
    QTest::newRow("Image14") << QStringLiteral("Image14")
                             << QStringLiteral("Listado de grabaciones guardadas");
    QTest::newRow("Image16") << QStringLiteral("Image16") << QStringLiteral("Ventana de URL's");
    QTest::newRow("Image18") << QStringLiteral("Image18") << QStringLiteral("Cascade");
}

void TestMainWindow::toolTips()
{
    QFETCH(QString, hotSpot);
    QFETCH(QString, tip);
    // The spot is looked up by object name, so these rows do not depend on its position in the
    // strip.
    auto *spot = testing::findChild<tk::HotSpot>(panel(), hotSpot);
    QVERIFY(spot);
    QCOMPARE(toolTipShownFor(spot), tip);
}

void TestMainWindow::aboutNeverShowsAToolTip()
{
    QCOMPARE(toolTipShownFor(testing::findChild<tk::HotSpot>(Form1, "Image19")), QString());
    QVERIFY(!QToolTip::isVisible());
    // The click shows that the hot spot is still live, so the missing tip does not come from a
    // dead widget.
    testing::click(testing::findChild<tk::HotSpot>(Form1, "Image19"));
    QVERIFY(Form6->isVisible());
}

// About has an accessible name although it shows no tip, so a screen reader can announce it all
// the same. Tile also has to report itself as a button, not as a plain picture.
void TestMainWindow::screenReaderNames()
{
    QAccessibleInterface *about
        = QAccessible::queryAccessibleInterface(testing::findChild<tk::HotSpot>(Form1, "Image19"));
    QVERIFY(about);
    QCOMPARE(about->text(QAccessible::Name), QStringLiteral("About"));
    QAccessibleInterface *tile
        = QAccessible::queryAccessibleInterface(testing::findChild<tk::HotSpot>(Form1, "Image17"));
    QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Tile"));
    QCOMPARE(tile->role(), QAccessible::Button);
}

void TestMainWindow::statusCreatesOneStatusWindow()
{
    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    QCOMPARE(testing::mdiChildren().size(), 1);
    QMdiSubWindow *status = testing::mdiChildren().first();
    QCOMPARE(status->windowTitle(), QStringLiteral("mIRC Ventisca"));
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), status);
    // Put another child in front; Status neither creates a second nor brings the first forward.
    auto *other = Form1->mdiArea()->addSubWindow(new QWidget);
    other->show();
    Form1->mdiArea()->setActiveSubWindow(other);
    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    // Two children are the status window and the one added above; a second status window would
    // make three.
    QCOMPARE(testing::mdiChildren().size(), 2);
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), other);
}

void TestMainWindow::tileAndCascadeHotSpots()
{
    // With no children yet, both hot spots must be harmless and must not create any.
    clickPanelColumn(420);
    clickPanelColumn(445);
    QVERIFY(testing::mdiChildren().isEmpty());

    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    auto *other = Form1->mdiArea()->addSubWindow(new QWidget);
    other->show();
    clickPanelColumn(420); // Tile
    // Taken from the viewport, the space the children are really laid out in, which excludes the
    // area's frame and scroll bars.
    const int width = Form1->mdiArea()->viewport()->width();
    const auto children = testing::mdiChildren();
    QCOMPARE(children.at(0)->width(), width);
    QCOMPARE(children.at(1)->width(), width);
    // Full width together with different tops means the windows are tiled one above the other, not
    // side by side.
    QVERIFY(children.at(0)->geometry().top() != children.at(1)->geometry().top());
    QCOMPARE(children.at(0)->x(), 0);

    clickPanelColumn(445); // Cascade
    QCOMPARE(children.at(0)->size(), children.at(1)->size());
    QVERIFY(children.at(0)->width() < width);
    const QPoint a = children.at(0)->pos();
    const QPoint b = children.at(1)->pos();
    // Either window may be the one at the origin, so the test does not depend on the order in
    // which cascading places them.
    QVERIFY(a == QPoint(0, 0) || b == QPoint(0, 0));
    // The step must be diagonal: an offset of (20, 20) passes and (20, 30) fails. The second
    // condition rules out a zero offset, which would also have equal parts.
    QVERIFY((b - a).x() == (b - a).y() && a != b);
}

void TestMainWindow::tertuliaButtonExplainsTheSwitchbar()
{
    // Shown explicitly, so the test does not depend on anything else making the button visible.
    testing::findChild<QPushButton>(Form1, "Button2")->show();
    testing::click(testing::findChild<QPushButton>(Form1, "Button2"));
    QCOMPARE(testing::infoLines(), QStringList{kSwitchbar});
    // The window system activates windows asynchronously, so this waits instead of comparing once.
    QTRY_COMPARE(QApplication::activeWindow(), Form4);
}

void TestMainWindow::infoWindowLayout()
{
    const QPlainTextEdit *memo = testing::findChild<QPlainTextEdit>(Form4, "Memo1");
    QCOMPARE(memo->geometry(), QRect(2, 0, 315, 277));
    // The memo is editable, which is what lets showHelpDiscardsTypedText type into it.
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QVERIFY(memo->toPlainText().isEmpty());
}

void TestMainWindow::showHelpReplacesTheText()
{
    showHelp({QStringLiteral("uno"), QStringLiteral("dos")});
    // The second call has one line where the first had two, so appended text or a leftover second
    // line would both show up in the comparison.
    showHelp({QStringLiteral("tres")});
    QCOMPARE(testing::infoLines(), QStringList{QStringLiteral("tres")});
    QVERIFY(Form4->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Form4);
    // Checked only after the wait above, because the application's focus widget follows the active
    // window.
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QPlainTextEdit>(Form4, "Memo1"));
}

void TestMainWindow::showHelpDiscardsTypedText()
{
    showHelp({QStringLiteral("uno")});
    QTest::keyClicks(testing::findChild<QPlainTextEdit>(Form4, "Memo1"),
                     QStringLiteral("texto del usuario"));
    // Proves that the keys reached the memo. Otherwise the final comparison would pass with
    // nothing to discard. It looks for the text anywhere, so the cursor's position does not
    // matter.
    QVERIFY(testing::findChild<QPlainTextEdit>(Form4, "Memo1")
                ->toPlainText()
                .contains(QStringLiteral("texto del usuario")));
    clickPanelColumn(10);
    QCOMPARE(testing::infoLines(), kConnectDisconnect);
}

void TestMainWindow::showHelpBringsBackAHiddenInfoWindowWhereItWas()
{
    showHelp({QStringLiteral("uno")});
    // Moved while still visible, to a position that can be recognised after closing and showing
    // again.
    Form4->move(40, 50);
    Form4->close();
    QVERIFY(!Form4->isVisible());
    // Closing must only hide the form: Form4 is used again after this click, and the old text has
    // to give way to the new help.
    testing::click(testing::findChild<tk::HotSpot>(Form1, "Image2"));
    QVERIFY(Form4->isVisible());
    QCOMPARE(Form4->pos(), QPoint(40, 50));
    QCOMPARE(testing::infoLines(), kConnectDisconnect);
}

void TestMainWindow::separatorIsAPlainHyphen()
{
    clickPanelColumn(10);
    // Block numbers start at 0, so block 1 is the first separator. Its text must be the single
    // hyphen, with no spaces or longer dash.
    QCOMPARE(
        testing::findChild<QPlainTextEdit>(Form4, "Memo1")->document()->findBlockByNumber(1).text(),
        QStringLiteral("-"));
}

void TestMainWindow::longHelpWrapsAndScrolls()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral(
                     "Una línea bastante larga que no cabe en el ancho del área de texto, %1")
                     .arg(i);
    showHelp(lines);
    QPlainTextEdit *memo = testing::findChild<QPlainTextEdit>(Form4, "Memo1");
    // Forty lines go in and forty must come back, so a line wrapped over several rows on screen
    // still counts as one.
    QCOMPARE(tk::lines(memo).size(), 40);
    // A vertical maximum above 0 means the text is taller than the view. A horizontal maximum of 0
    // means that nothing runs past the right edge, so the long lines were wrapped and not cut off.
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QVERIFY(memo->horizontalScrollBar()->maximum() == 0);
}

NEVGUIA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
