// The about window, the working modeller it leads to, and the graphic panel.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/demo.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/memo.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// The outline's node at a depth (1 to 5), following the only child of each node.
QTreeWidgetItem *node(int index)
{
    // Node 1 is the top-level item and the loop takes one child(0) per further level, so node(3)
    // steps down twice. An empty outline, or an index deeper than the chain, ends in null, because
    // child(0) gives null where there is no child.
    QTreeWidgetItem *item = testing::findChild<QTreeWidget>(Form11, "Outline1")->topLevelItem(0);
    for (int i = 1; item && i < index; ++i)
        item = item->child(0);
    return item;
}

// The point is in viewport coordinates, which is what visualItemRect returns. A row under a closed
// parent has an empty rectangle and so no usable centre: open the path with openPathTo first.
QPoint rowCentre(QTreeWidgetItem *item)
{
    return testing::findChild<QTreeWidget>(Form11, "Outline1")->visualItemRect(item).center();
}

// The wait matters because showing a window and becoming the active one are separate steps. Focus
// checks and key clicks that follow need the modeller to be active.
void openModeller()
{
    Form11->showForm();
    QTRY_COMPARE(QApplication::activeWindow(), Form11);
}

// A double click on a row as the window system delivers it: a click, then the second press as
// a double click and its release. Item views only toggle a node that the first press hit.
void doubleClickRow(QTreeWidgetItem *item)
{
    // Item views take mouse events through their viewport, so the raw events are aimed there and
    // not at the tree widget itself.
    QWidget *viewport = testing::findChild<QTreeWidget>(Form11, "Outline1")->viewport();
    // Read once, before the first event: opening or closing this node moves the rows below it, not
    // its own.
    const QPoint pos = rowCentre(item);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
}

// Opens nodes 1 to index-1 with double clicks, as a user reaches a deep level.
void openPathTo(int index)
{
    // Works from the top down, since a node's row exists on screen only once its parent is open.
    // openPathTo(3) double-clicks nodes 1 and 2 and leaves node 3 visible but closed;
    // openPathTo(1) does nothing. The nodes must start closed, because a double click on an open
    // one would close it.
    for (int i = 1; i < index; ++i) {
        doubleClickRow(node(i));
        // Checked before the next turn, which needs the row that this expansion brings into view.
        QVERIFY(node(i)->isExpanded());
    }
}

} // namespace

// The cases drive the program's global windows directly. They rely on starting from fresh ones:
// overviewAtStart expects the untouched 32 lines although cases that run before it click in the
// outline.
class TestAbout : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // About window
    void opensFromTheAboutHotSpot();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void aboutLayout_data();
    void aboutLayout();
    void addressesAreBlueAndShownWhole();
    void closes_data();
    void closes();
    void workingModellerShowsTheModellerThenCloses();
    void labelsLeaveItOpen_data();
    void labelsLeaveItOpen();
    void workingModellerKeepsAnOpenModellerAsLeft();

    // Working modeller
    void modellerLayout();
    void outlineStartsWithNodeOneClosed();
    void overviewAtStart();
    void firstClickOnNodeOneReplacesTheOverview();
    void levels_data();
    void levels();
    void sameNodeTwiceLeavesOneLine();
    void clickBelowTheRowsChangesNothing();
    void keyboardMovesToTheNextLevel();
    void doubleClickTogglesANode();
    void overviewIsGoneForGood();

    // Graphic panel
    void graphicPanelShowsItsPicture();
    void clicksOnThePictureDoNothing();

private:
    void openAbout();
};

// Reaches the window as a user does, through the main window's hot spot, and returns once it is
// active. It can be called again while the modeller is open, as
// workingModellerKeepsAnOpenModellerAsLeft does.
void TestAbout::openAbout()
{
    testing::click(testing::findChild<tk::HotSpot>(Form1, "Image19"));
    QTRY_COMPARE(QApplication::activeWindow(), Form6);
}

void TestAbout::opensFromTheAboutHotSpot()
{
    openAbout();
    QCOMPARE(Form6->windowTitle(), QStringLiteral("About mIRC "));
    // With neither a close button nor a system menu in the frame, the window's own buttons and its
    // free surface are the ways out that closes() tries.
    QVERIFY(!(Form6->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(Form6->windowFlags() & Qt::WindowSystemMenuHint));
    // "&Continue" comes first in tab order, then "working modeller".
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form6, "Button1"));
    // The key goes to the widget that has the focus, so this follows the real tab chain from
    // Button1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QPushButton>(Form6, "Button2"));
}

// A row gives a label, its exact box and fragments of its text. Fragments leave the rest of the
// wording and the line breaks open.
void TestAbout::aboutLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QStringList>("contains");

    QTest::newRow("client credit")
        << "Label1" << QRect(4, 2, 170, 39)
        << QStringList{QStringLiteral("mIRC"), QStringLiteral("Internet Relay Chat"),
                       QStringLiteral("[1995-2004]")};
    QTest::newRow("script credit")
        << "Label2" << QRect(4, 52, 173, 26)
        << QStringList{QStringLiteral("Ventisca"), QStringLiteral("mIRC"),
                       QStringLiteral("[2000-2004]")};
    QTest::newRow("tutorial credit")
        << "Label3" << QRect(48, 84, 271, 29) << QStringList{QStringLiteral("NevGuia versión 1.5")};
    // The expected fragment is the demo constant in round brackets. QLatin1String takes the
    // constant byte by byte, so a UTF-8 constant with accented letters would not match here.
    QTest::newRow("thanks") << "Label7" << QRect(4, 120, 213, 52)
                            << QStringList{
                                   QStringLiteral("(%1)").arg(QLatin1String(demo::kContributor))};
    QTest::newRow("dedication") << "Label8" << QRect(4, 184, 215, 65)
                                << QStringList{QStringLiteral("(%1)").arg(
                                                   QLatin1String(demo::kDedicatee)),
                                               QStringLiteral("#Tertulia")};
    QTest::newRow("rights") << "Label4" << QRect(232, 184, 96, 26)
                            << QStringList{QStringLiteral("derechos")};
}

void TestAbout::aboutLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QStringList, contains);

    openAbout();
    auto *label = testing::findChild<QLabel>(Form6, name);
    // Stops the case before the pointer is used when the window has no label of that name.
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    // Wrapping must be on for the height check below to mean anything: an unwrapped long line
    // would run out at the side, which a height cannot show. For Label1 the check asks whether the
    // text, wrapped to 170 pixels, needs at most 39 in height.
    QVERIFY(label->wordWrap());
    for (const QString &part : contains)
        QVERIFY2(label->text().contains(part), qPrintable(label->text()));
    // The whole text shows inside the label's box.
    QVERIFY2(
        label->heightForWidth(label->width()) <= label->height(),
        qPrintable(
            QStringLiteral("%1 needs %2 px").arg(name).arg(label->heightForWidth(label->width()))));

    // alignment() holds horizontal and vertical flags together; the mask keeps the one under test.
    // From here on the checks don't depend on the row and simply repeat with it.
    QCOMPARE(testing::findChild<QLabel>(Form6, "Label3")->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(testing::findChild<QLabel>(Form6, "Label4")->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(testing::findChild<QPushButton>(Form6, "Button2")->text(),
             QStringLiteral("working modeller"));
    QCOMPARE(testing::findChild<QPushButton>(Form6, "Button2")->geometry(), QRect(206, 42, 97, 23));
    QCOMPARE(testing::findChild<QPushButton>(Form6, "Button1")->text(),
             QStringLiteral("&Continue"));
    QCOMPARE(testing::findChild<QPushButton>(Form6, "Button1")->geometry(),
             QRect(246, 222, 75, 25));
}

void TestAbout::addressesAreBlueAndShownWhole()
{
    openAbout();
    QLabel *maker = testing::findChild<QLabel>(Form6, "Label5");
    QLabel *home = testing::findChild<QLabel>(Form6, "Label6");
    QCOMPARE(maker->pos(), QPoint(194, 2));
    QCOMPARE(home->pos(), QPoint(194, 22));
    // The label shows the tail of the constant, so the constant may have more text in front. The
    // home address below must match in full.
    QVERIFY(QString::fromUtf8(demo::kClientMaker).endsWith(maker->text()));
    QCOMPARE(home->text(), QString::fromUtf8(demo::kScriptHomeHttp));
    for (QLabel *label : {maker, home}) {
        QCOMPARE(label->height(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // These labels are one line high, so the width has to hold the text unwrapped or its end
        // would be cut off.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        // QRect::right() is left + width - 1, the last pixel inside, hence the strict comparison.
        // A label at x = 194 that is 100 wide ends at 293 and fits a window 294 wide.
        QVERIFY(label->geometry().right() < Form6->centralWidget()->width());
    }
}

// The value is a key that closes() branches on, not just a label. A new value without its own
// branch there would be run as the corner click.
void TestAbout::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("&Continue") << "Button1";
    QTest::newRow("Alt+C") << "Alt+C";
    QTest::newRow("free surface, middle") << "surface";
    QTest::newRow("free surface, corner") << "corner";
}

void TestAbout::closes()
{
    QFETCH(QString, how);

    openAbout();
    QWidget *surface = Form6->centralWidget();
    // Alt+C is sent to the window, not to the button: it has to arrive through the mnemonic in
    // "&Continue".
    if (how == QLatin1String("Button1"))
        testing::click(testing::findChild<QPushButton>(Form6, "Button1"));
    else if (how == QLatin1String("Alt+C"))
        QTest::keyClick(Form6, Qt::Key_C, Qt::AltModifier);
    else {
        // Both points lie between the controls. (290, 120) is below Label3, which ends at y = 112,
        // right of Label7, which ends at x = 216, and above Label4, which starts at y = 184. (1,
        // 252) is left of the labels that start at x = 4 and below Label8, which ends at y = 248.
        const QPoint pos = how == QLatin1String("surface") ? QPoint(290, 120) : QPoint(1, 252);
        // Proves that the point is still free. If a label were moved over it, the click would test
        // the label, and labels leave the window open.
        QCOMPARE(surface->childAt(pos), nullptr);
        testing::click(surface, pos);
    }
    QTRY_VERIFY(!Form6->isVisible());
    // Tells this way out from "working modeller", which also closes the window but leaves the
    // modeller behind.
    QVERIFY(!Form11->isVisible());
    QCOMPARE(testing::visibleWindows(), QList<QWidget *>{Form1});
}

void TestAbout::workingModellerShowsTheModellerThenCloses()
{
    openAbout();
    testing::click(testing::findChild<QPushButton>(Form6, "Button2"));
    QTRY_VERIFY(!Form6->isVisible());
    // No retry here on purpose of order: the modeller must already be visible once the about
    // window has gone, otherwise there would be a moment with neither. Activation may come later,
    // so that check does wait.
    QVERIFY(Form11->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Form11);
}

void TestAbout::labelsLeaveItOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("maker address") << "Label5";
    QTest::newRow("home address") << "Label6";
    QTest::newRow("client credit") << "Label1";
    QTest::newRow("dedication") << "Label8";
    QTest::newRow("rights") << "Label4";
}

void TestAbout::labelsLeaveItOpen()
{
    QFETCH(QString, name);

    openAbout();
    auto *label = testing::findChild<QLabel>(Form6, name);
    QVERIFY(label);
    // (3, 6) is inside even the 13 pixel high address labels, about halfway down.
    testing::click(label, QPoint(3, 6));
    // Gives a close that was merely queued the chance to happen. A QTRY check would not do, since
    // the window is visible from the start and the check would pass at once.
    QCoreApplication::processEvents();
    QVERIFY(Form6->isVisible());
    QCOMPARE(QApplication::activeWindow(), Form6);
}

// Puts the modeller in a state that differs from its start in node, label and memo, then goes
// through the about window again to see that all of it is kept.
void TestAbout::workingModellerKeepsAnOpenModellerAsLeft()
{
    openAbout();
    testing::click(testing::findChild<QPushButton>(Form6, "Button2"));
    QTRY_COMPARE(QApplication::activeWindow(), Form11);
    openPathTo(3);
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(3)));
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Tercer nivel"));
    // Taken after the first showing, so the comparison below notices a second showing that places
    // the window anew.
    const QPoint where = Form11->pos();

    // The main window's hot spot has to work while the modeller is still open.
    openAbout();
    QVERIFY(Form11->isVisible());
    testing::click(testing::findChild<QPushButton>(Form6, "Button2"));
    QTRY_VERIFY(!Form6->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), Form11);
    QCOMPARE(Form11->pos(), where);
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Tercer nivel"));
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->currentItem(), node(3));
    // One line means that node 3's text is still there; the starting overview would have 32.
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")).size(), 1);
}

void TestAbout::modellerLayout()
{
    openModeller();
    QCOMPARE(Form11->windowTitle(), QStringLiteral("Working modeller of Ventisca"));
    QCOMPARE(testing::findChild<QFrame>(Form11, "Panel1")->geometry(), QRect(4, 0, 591, 335));
    // Geometry is relative to the parent, so the parent is checked along with it. The outline's
    // (18, 12) inside a panel at (4, 0) is (22, 12) in the panel's own parent.
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->parentWidget(),
             testing::findChild<QFrame>(Form11, "Panel1"));
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->geometry(),
             QRect(18, 12, 233, 101));
    // The width belongs to the starting text, as the label is fitted to whatever it shows (see
    // levels). This has to be checked before a node is clicked.
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->geometry(), QRect(20, 122, 54, 13));
    QCOMPARE(testing::findChild<QPlainTextEdit>(Form11, "Memo1")->geometry(),
             QRect(18, 146, 235, 177));
    QVERIFY(testing::findChild<QPlainTextEdit>(Form11, "Memo1")->isReadOnly());
    QCOMPARE(testing::findChild<QPlainTextEdit>(Form11, "Memo1")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOn);
    QCOMPARE(testing::findChild<QFrame>(Form11, "Panel2")->geometry(), QRect(256, 12, 323, 311));

    QLabel *intro = testing::findChild<QLabel>(Form11, "Label2");
    QCOMPARE(intro->parentWidget(), testing::findChild<QFrame>(Form11, "Panel2"));
    QCOMPARE(intro->geometry(), QRect(4, 6, 293, 52));
    QVERIFY(intro->text().startsWith(QStringLiteral(
        "A continuación se dispone la gráfica de operatividad del Ventisca, que nos da una idea "
        "bastante completa de la eficiencia del mismo. ")));
    // The text above is compared only at its start; this covers its full length by asking that all
    // wrapped lines fit the 52 pixels.
    QVERIFY(intro->heightForWidth(intro->width()) <= intro->height());

    QLabel *chart = testing::findChild<QLabel>(Form11, "Image1");
    QCOMPARE(chart->parentWidget(), testing::findChild<QFrame>(Form11, "Panel2"));
    QCOMPARE(chart->geometry(), QRect(8, 62, 305, 237));
    // Top left alignment without scaling draws the picture pixel for pixel from the label's
    // corner, so positions in the label are positions in the picture.
    QCOMPARE(chart->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!chart->hasScaledContents());

    // The outline is first in tab order, then the memo.
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QTreeWidget>(Form11, "Outline1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), testing::findChild<QPlainTextEdit>(Form11, "Memo1"));
}

void TestAbout::outlineStartsWithNodeOneClosed()
{
    openModeller();
    QTreeWidget *outline = testing::findChild<QTreeWidget>(Form11, "Outline1");
    QVERIFY(outline->isHeaderHidden());
    QCOMPARE(outline->topLevelItemCount(), 1);
    const QStringList texts
        = {QStringLiteral("mIRC engineered scripting"), QStringLiteral("Ventisca kernel"),
           QStringLiteral("modules support and interprety"), QStringLiteral("integrity check"),
           QStringLiteral("scans and external reads")};
    // Nodes count from 1 and the list from 0, so node 3 is compared with texts.at(2).
    for (int i = 1; i <= 5; ++i) {
        QTreeWidgetItem *item = node(i);
        QVERIFY(item);
        QCOMPARE(item->text(0), texts.at(i - 1));
        // Nodes 1 to 4 have exactly one child and node 5 has none. node() depends on this chain,
        // since it looks at child(0) alone.
        QCOMPARE(item->childCount(), i < 5 ? 1 : 0);
        QVERIFY(!item->isExpanded());
        QVERIFY(item->icon(0).isNull());
    }
    // Node 1 is current before anything is clicked. That is why Down can lead to node 2 in
    // keyboardMovesToTheNextLevel.
    QCOMPARE(outline->currentItem(), node(1));
    QCOMPARE(outline->visualItemRect(node(1)).height(), 13);
    // Only node 1 shows.
    QVERIFY(outline->visualItemRect(node(2)).isEmpty());
}

void TestAbout::overviewAtStart()
{
    openModeller();
    const QStringList lines = tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1"));
    // The count is checked first, so the at() calls below, up to index 31, stay in range. The
    // samples are exact and include the blank at the end of some lines.
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines.at(0), QStringLiteral("La estructuración interna del Ventisca se "));
    QCOMPARE(lines.at(3), QStringLiteral("del script."));
    QCOMPARE(lines.at(5), QStringLiteral("algorítmica directa (Direct Algorithmin) en "));
    QCOMPARE(lines.at(16), QStringLiteral("codificación de responsabilidad del Script. "));
    QCOMPARE(lines.at(25), QStringLiteral("éste nivel como un apartado diferenciado "));
    QCOMPARE(lines.at(31), QStringLiteral("la estabilidad del script."));
    // The memo opens at its beginning.
    QCOMPARE(testing::findChild<QPlainTextEdit>(Form11, "Memo1")->verticalScrollBar()->value(), 0);
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Primer nivel"));
}

void TestAbout::firstClickOnNodeOneReplacesTheOverview()
{
    openModeller();
    // Node 1 is already the current item, so this click changes no selection. The overview must
    // give way to the click itself, and Label1 keeps the same text.
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(1)));
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")),
             QStringList{QStringLiteral(
                 "Motor y depurador interno del mIRC. Compilador en tiempo de ejecución "
                 "y monitorización de comandos.")});
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Primer nivel"));
}

// Node 1 is left to firstClickOnNodeOneReplacesTheOverview. Qt Test turns the plain literals into
// QString as UTF-8, which the accented letters need.
void TestAbout::levels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");

    QTest::newRow("2") << 2 << "Segundo nivel"
                       << "Archivos imprescindibles de carga del Ventisca nativos ini y mrc.";
    QTest::newRow("3") << 3 << "Tercer nivel"
                       << "Archivos de soporte e intérpretes de acciones dat e identificadores "
                          "alias integrados de gestión y reconocimiento modulares.";
    QTest::newRow("4") << 4 << "Cuarto nivel"
                       << "Parses y gestión de estabilidad intrínsecos del mIRC, control de "
                          "iterrelación con el script y transparencia hacia el usuario.";
    QTest::newRow("5, with 1 to 4 open")
        << 5 << "Quinto nivel"
        << "Aplicaciones externas consideradas secundarias del script. Escaneadores y utilidades "
           "prescindibles.";
}

void TestAbout::levels()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, line);

    openModeller();
    // Opens the nodes above the one under test. Its double clicks also select those nodes, so for
    // index 5 the click below has to replace the text of node 4, not the overview.
    openPathTo(index);
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(index)));
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->currentItem(), node(index));
    // Comparing the whole list also shows that nothing from the nodes passed on the way is left.
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")), QStringList{line});
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), name);
    // The label fits its text.
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->width(),
             testing::findChild<QLabel>(Form11, "Label1")->fontMetrics().horizontalAdvance(name));
}

void TestAbout::sameNodeTwiceLeavesOneLine()
{
    openModeller();
    openPathTo(2);
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(2)));
    // The second click hits a node that is already current. A handler that appended would leave
    // two lines here.
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(2)));
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")),
             QStringList{QStringLiteral(
                 "Archivos imprescindibles de carga del Ventisca nativos ini y mrc.")});
}

void TestAbout::clickBelowTheRowsChangesNothing()
{
    openModeller();
    QTreeWidget *outline = testing::findChild<QTreeWidget>(Form11, "Outline1");
    // Only node 1's row shows, 13 pixels high at the top of an outline 101 high, so a point 5
    // pixels above the viewport's lower edge is well clear of it.
    const QPoint below(60, outline->viewport()->height() - 5);
    QVERIFY(!outline->itemAt(below));
    testing::click(outline, below);
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")).size(), 32);
    QCOMPARE(outline->currentItem(), node(1));
    // Current and selected are separate states in an item view, so a click on empty space could
    // drop one and keep the other.
    QVERIFY(node(1)->isSelected());
}

void TestAbout::keyboardMovesToTheNextLevel()
{
    openModeller();
    openPathTo(2);
    // Opening node 1 left it current, so one Down reaches node 2. With node 1 closed there would
    // be no row below to go to.
    QTest::keyClick(testing::findChild<QTreeWidget>(Form11, "Outline1"), Qt::Key_Down);
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->currentItem(), node(2));
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Segundo nivel"));
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")).size(), 1);
}

void TestAbout::doubleClickTogglesANode()
{
    openModeller();
    doubleClickRow(node(1));
    QVERIFY(node(1)->isExpanded());
    QVERIFY(
        !testing::findChild<QTreeWidget>(Form11, "Outline1")->visualItemRect(node(2)).isEmpty());
    doubleClickRow(node(1));
    QVERIFY(!node(1)->isExpanded());

    // Without node pictures there is no box to hit: a click left of a row's text selects the
    // row and opens nothing.
    openPathTo(2);
    const QRect row = testing::findChild<QTreeWidget>(Form11, "Outline1")->visualItemRect(node(2));
    const int indentation = testing::findChild<QTreeWidget>(Form11, "Outline1")->indentation();
    // The point is one and a half indentations right of the row's left edge: with an indentation
    // of 20 that is 30 pixels. Vertically it stays in the middle of the row.
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"),
                   QPoint(row.left() + indentation + indentation / 2, row.center().y()));
    QCOMPARE(testing::findChild<QTreeWidget>(Form11, "Outline1")->currentItem(), node(2));
    QVERIFY(!node(2)->isExpanded());
}

void TestAbout::overviewIsGoneForGood()
{
    openModeller();
    testing::click(testing::findChild<QTreeWidget>(Form11, "Outline1"), rowCentre(node(1)));
    // Closes and shows the same window again. The text of node 1 must outlast this, so showing the
    // window must not fill in the overview a second time.
    QVERIFY(Form11->requestClose());
    QTRY_VERIFY(!Form11->isVisible());
    openModeller();
    QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(Form11, "Memo1")).size(), 1);
    QCOMPARE(testing::findChild<QLabel>(Form11, "Label1")->text(), QStringLiteral("Primer nivel"));
}

void TestAbout::graphicPanelShowsItsPicture()
{
    Form8->showForm();
    QTRY_COMPARE(QApplication::activeWindow(), Form8);
    QCOMPARE(Form8->windowTitle(), QStringLiteral("Panel Gráfico /pg"));
    QLabel *picture = testing::findChild<QLabel>(Form8, "Image1");
    QCOMPARE(picture->geometry(), QRect(2, 0, 445, 137));
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!picture->hasScaledContents());
}

void TestAbout::clicksOnThePictureDoNothing()
{
    Form8->showForm();
    QTRY_COMPARE(QApplication::activeWindow(), Form8);
    QLabel *picture = testing::findChild<QLabel>(Form8, "Image1");
    // Three spread points, all inside the 445 by 137 box, get both a single and a double click.
    for (const QPoint &pos : {QPoint(20, 10), QPoint(40, 60), QPoint(400, 110)}) {
        testing::click(picture, pos);
        testing::doubleClick(picture, pos);
    }
    // Lets queued reactions arrive before the checks that nothing happened.
    QCoreApplication::processEvents();
    QVERIFY(Form8->isVisible());
    QVERIFY(!Form4->isVisible());
    QVERIFY(testing::infoLines().isEmpty());
    // The panel and the main window. The count catches any further window that a click might have
    // opened.
    QCOMPARE(testing::visibleWindows().size(), 2);
}

// The moc output is included after this because a class with Q_OBJECT is defined in this source
// file and not in a header.
NEVGUIA_TEST_MAIN(TestAbout)
#include "tst_about.moc"
