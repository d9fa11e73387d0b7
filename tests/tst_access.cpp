// What a screen reader gets: help texts announced as they appear, hot spots reachable from the
// keyboard, panels that are panels, pictures that name their parts, read-only texts with a
// caret, no focus from hidden controls, no tab stop on a child window's frame; and that nothing
// of it changes a session without a screen reader.

#include "support/fixture.h"

#include "chat/Unit3.h"
#include "common/help.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "toolkit/accessible/access.h"

#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The toolbar's hot spots, left to right, and the tool-tip text that names each.
const QStringList kHotSpots = {
    QStringLiteral("Image2"),  QStringLiteral("Image3"),  QStringLiteral("Image4"),
    QStringLiteral("Image5"),  QStringLiteral("Image6"),  QStringLiteral("Image7"),
    QStringLiteral("Image8"),  QStringLiteral("Image9"),  QStringLiteral("Image10"),
    QStringLiteral("Image11"), QStringLiteral("Image12"), QStringLiteral("Image13"),
    QStringLiteral("Image14"), QStringLiteral("Image15"), QStringLiteral("Image16"),
    QStringLiteral("Image17"), QStringLiteral("Image18"), QStringLiteral("Image19"),
};

// What is spoken is not a plain copy of the info window: these are four lines, while the window
// holds seven for the same click (see nothingIsAnnouncedWithoutScreenReader).
const QString kConnectSpoken = QStringLiteral(
    "Te permite Conectar/Desconectar del último servidor al que hayas entrado.\n"
    "Puedes entrar más facilmente a un servidor de IRC con el comando /xconn de tu Ventisca\n"
    "O pulsando F5\n"
    "O desde el menú Ventisca, siguiendo la ruta: Redes/Gestor de conexiones.");

// A screen reader starts listening (or stops), as the accessibility bridge reports it.
bool g_readerListens = false;
// The flag is kept for startSession, which has to know whether the program's name will be
// announced. Switching QAccessible directly would leave the flag behind, so cases go through here.
void screenReader(bool on)
{
    g_readerListens = on;
    QAccessible::setActive(on);
}

// What the screen reader was told since the count was `since`; empty while nothing was.
QString announcedSince(quint64 since)
{
    // Take the count before an action and pass it in. With 3 before and 3 now the result is empty;
    // with 4 now it is the latest text. If several were made, the earlier ones don't show, which
    // is why cases also compare the count with before + 1.
    return tk::announcementCount() > since ? tk::lastAnnouncement() : QString();
}

// The search covers all descendants. A missing name gives null, and the warning tells which
// control it was before the caller fails on it.
template <typename T = QWidget>
T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}

// How many interfaces Qt's accessibility cache holds for each object. Qt hands out its ids one
// after another from INT_MAX + 1 (QAccessibleCache::acquireId in qtbase, the same on 6.4 and
// 6.8), so the ids up to a newly made one are all there are.
QHash<QObject *, int> interfacesInCache()
{
    // Made just to draw the next id from Qt. It goes away at the end of this function.
    QWidget probe;
    const QAccessible::Id last
        = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    QHash<QObject *, int> count;
    // The probe's own id is the upper end and is not looked up: if it got INT_MAX + 6, the loop
    // asks for INT_MAX + 1 to INT_MAX + 5. Ids whose interface is gone give null and are passed
    // over.
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id) {
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(id)) {
            // Some interfaces stand for things that are no QObject; they have no object to be
            // counted under.
            if (iface->object())
                ++count[iface->object()];
        }
    }
    return count;
}

// The key is sent to `from` whether or not it has the focus, so callers pass on the result of the
// last call to walk the chain. The result is null when nothing has the focus.
QWidget *focusAfterTab(QWidget *from)
{
    QTest::keyClick(from, Qt::Key_Tab);
    return QApplication::focusWidget();
}

} // namespace

// A case sets the reader's state, calls startSession and then works on the global windows of that
// session. Whether the reader comes before or after the session is part of what is tested, so that
// order should not be changed casually.
class TestAccess : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each case and each data row, also after a failed one. The session goes first,
    // while the reader's state is still as the case left it; then the reader stops, and no
    // top-level window may remain to disturb the next case.
    void cleanup()
    {
        m_session.reset();
        screenReader(false);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void withoutScreenReaderHotSpotsAreNoTabStops()
    {
        startSession();
        auto *status = control(Form1, QStringLiteral("Button1"));
        QCOMPARE(QApplication::focusWidget(), status);
        for (const QString &name : kHotSpots)
            QCOMPARE(control(Form1, name)->focusPolicy(), Qt::NoFocus);
        // Tab goes round the window's controls and never reaches the toolbar.
        QWidget *w = status;
        // 25 steps are more than the 18 hot spots, so the walk can't end inside the toolbar
        // unnoticed if those were tab stops.
        for (int i = 0; i < 25; ++i) {
            w = focusAfterTab(w);
            QVERIFY(w);
            QVERIFY2(!kHotSpots.contains(w->objectName()), qPrintable(w->objectName()));
        }
    }

    void withScreenReaderTabReachesEveryHotSpotAfterTheSwitchbar()
    {
        // Comes before the session, so the windows are built with a reader already there.
        // hotSpotsLeaveTheTabOrderWhenTheScreenReaderStops covers the change while they exist.
        screenReader(true);
        startSession();
        auto *status = control(Form1, QStringLiteral("Button1"));
        QCOMPARE(QApplication::focusWidget(), status);
        QWidget *w = status;
        // The list order is the expected tab order: the first Tab from Button1 must give Image2
        // and the eighteenth Image19.
        for (const QString &name : kHotSpots) {
            w = focusAfterTab(w);
            QVERIFY(w);
            QCOMPARE(w->objectName(), name);
        }
        // Backwards from Status: the last hot spot.
        status->setFocus(Qt::TabFocusReason);
        // Going back from Button1 must end on Image19, so the ring closes behind the last hot
        // spot.
        QTest::keyClick(status, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), kHotSpots.last());
    }

    void hotSpotsLeaveTheTabOrderWhenTheScreenReaderStops()
    {
        screenReader(true);
        startSession();
        // The hot spot has the focus at the moment the reader stops. Taking away its focus policy
        // alone would leave the focus there, so the last check asks for it to have moved.
        control(Form1, kHotSpots.first())->setFocus(Qt::TabFocusReason);
        screenReader(false);
        for (const QString &name : kHotSpots)
            QCOMPARE(control(Form1, name)->focusPolicy(), Qt::NoFocus);
        QVERIFY(!kHotSpots.contains(QApplication::focusWidget()->objectName()));
    }

    void keyPressesFocusedHotSpot_data()
    {
        QTest::addColumn<int>("key");
        // The keys travel as int, the type that QFETCH names, and are turned back into Qt::Key in
        // the test.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keyPressesFocusedHotSpot()
    {
        QFETCH(int, key);
        screenReader(true);
        startSession();
        QWidget *connect = control(Form1, QStringLiteral("Image2"));
        connect->setFocus(Qt::TabFocusReason);
        QTest::keyClick(connect, Qt::Key(key));
        // value(0) gives an empty string for an empty list, so the retries can run while the info
        // window has no text yet.
        QTRY_COMPARE(testing::infoLines().value(0),
                     QStringLiteral("Te permite Conectar/Desconectar del último servidor al "
                                    "que hayas entrado."));
    }

    void hotSpotIsNamedByItsToolTipAndPressable_data()
    {
        QTest::addColumn<QString>("hotSpot");
        QTest::addColumn<QString>("name");
        QTest::newRow("Connect/Disconnect") << "Image2"
                                            << "Connect/Disconnect";
        QTest::newRow("colours") << "Image9"
                                 << "Diálogo de colores del mIRC";
        QTest::newRow("About, which shows no tool-tip") << "Image19"
                                                        << "About";
    }

    void hotSpotIsNamedByItsToolTipAndPressable()
    {
        QFETCH(QString, hotSpot);
        QFETCH(QString, name);
        // No reader is switched on here: the interface is made on request, and its name and role
        // don't depend on a listener.
        startSession();
        QAccessibleInterface *iface
            = QAccessible::queryAccessibleInterface(control(Form1, hotSpot));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // The press action is what a reader triggers in place of a mouse click. The interface is
        // checked before its action names are read.
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    void hitTestFindsTheControlInFront_data()
    {
        QTest::addColumn<QString>("target");
        // newRow keeps its own copy of the tag, so the temporary text behind qPrintable may go at
        // the end of the statement.
        for (const QString &name : kHotSpots)
            QTest::newRow(qPrintable(name)) << name;
        QTest::newRow("Status, in front of the panel") << "Button1";
    }

    // Looks up one point in two ways, which must agree: by asking from the window downwards, and
    // by going through the parent's children in order.
    void hitTestFindsTheControlInFront()
    {
        QFETCH(QString, target);
        startSession();
        QWidget *w = control(Form1, target);
        // childAt and rect work in screen coordinates, so the centre is mapped to them once for
        // both lookups.
        const QPoint centre = w->mapToGlobal(w->rect().center());
        // As the bridge answers a hit test: from the window down to the deepest child.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Form1);
        QAccessibleInterface *hit = nullptr;
        // Each hit becomes the next one to ask, until nothing deeper is found. If the window has
        // no child at the point, `hit` stays null and the check below fails.
        while (QAccessibleInterface *child = iface->childAt(centre.x(), centre.y())) {
            hit = child;
            iface = child;
        }
        QVERIFY(hit);
        QCOMPARE(hit->object(), w);
        // As a screen reader that walks the children itself finds it: the first one there.
        QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(w->parentWidget());
        QAccessibleInterface *first = nullptr;
        // The children's order counts here. Button1 lies over the panel, so both rectangles
        // contain the point, and Button1 is found first only if the front control is listed before
        // the one behind it.
        for (int i = 0; i < parent->childCount() && !first; ++i) {
            if (parent->child(i)->rect().contains(centre))
                first = parent->child(i);
        }
        QVERIFY(first);
        QCOMPARE(first->object(), w);
        QCOMPARE(parent->indexOfChild(first), parent->indexOfChild(hit));
    }

    void panelsArePanels()
    {
        startSession();
        QAccessibleInterface *toolbar
            = QAccessible::queryAccessibleInterface(control(Form1, QStringLiteral("Panel1")));
        QCOMPARE(toolbar->role(), QAccessible::ToolBar);
        QCOMPARE(toolbar->text(QAccessible::Name), QStringLiteral("Barra de herramientas"));
        QMdiSubWindow *sub = testing::openStatusWindow();
        QVERIFY(sub);
        // This control is also called Panel1 but belongs to the status window. It is a plain pane,
        // where the main window's is a tool bar, so the object name alone can't decide the role.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(
            control(sub->widget(), QStringLiteral("Panel1")));
        QCOMPARE(bar->role(), QAccessible::Pane);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Barra de comandos"));
    }

    // The windows, child-window frames and menus over a control that the reader is told of in
    // words of this program's own each have one interface, as Qt's cache requires.
    void everyObjectHasOneInterface()
    {
        startSession();
        // Switched on after the session has started, so startSession does not wait for the
        // program's name and the windows are older than the reader.
        screenReader(true);
        QMdiSubWindow *sub = testing::openStatusWindow();
        QVERIFY(sub);
        auto *status = qobject_cast<TForm3 *>(sub->widget());
        QVERIFY(status && status->menu1);
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(status->menu1);
        QVERIFY(menu && menu->childCount() > 0);
        // A menu entry is included because it has an object and an interface of its own besides
        // the menu's.
        QAccessibleInterface *entry = menu->child(0);
        QVERIFY(entry && entry->object());
        auto *log = status->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(log);
        QComboBox *box = nullptr;
        const auto widgets = QApplication::allWidgets();
        // Takes the first combo box found among all widgets; which one it is does not matter for
        // the check.
        for (QWidget *w : widgets) {
            if (!box)
                box = qobject_cast<QComboBox *>(w);
        }
        QVERIFY(box);
        const QList<QObject *> objects
            = {Form1, sub, status, status->menu1, entry->object(), log, box};
        // Asking for all of them first puts their interfaces into the cache before it is counted.
        for (QObject *object : objects) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            QVERIFY(iface);
            QCOMPARE(iface->object(), object);
        }
        const QHash<QObject *, int> count = interfacesInCache();
        for (QObject *object : objects) {
            // A missing object counts as 0 through value(), so comparing with 1 catches both a
            // missing interface and a doubled one.
            QVERIFY2(count.value(object) == 1,
                     qPrintable(QStringLiteral("%1 has %2 interfaces in the cache")
                                    .arg(QLatin1String(object->metaObject()->className()))
                                    .arg(count.value(object))));
        }
    }

    // The status log, which its context menu opens over, holds the open menu as its last child
    // for a reader, and reads as Qt's own text area does.
    void logHoldsItsOpenMenu()
    {
        startSession();
        screenReader(true);
        QMdiSubWindow *sub = testing::openStatusWindow();
        QVERIFY(sub);
        auto *status = qobject_cast<TForm3 *>(sub->widget());
        QVERIFY(status && status->menu1);
        auto *log = status->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(log && !log->toPlainText().isEmpty());
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(log);
        QVERIFY(area);
        // The number of children without the menu. It serves below as the index the menu must get:
        // with 2 children before, the menu is child 2 and the count becomes 3.
        const int alone = area->childCount();
        QCOMPARE(area->role(), QAccessible::EditableText);
        QVERIFY(area->state().multiLine);
        // The state's members are bit-fields; the conversion gives QCOMPARE two values of type
        // bool.
        QCOMPARE(bool(area->state().readOnly), log->isReadOnly());
        QCOMPARE(area->text(QAccessible::Value), log->toPlainText());
        QAccessibleTextInterface *text = area->textInterface();
        QVERIFY(text && area->editableTextInterface());
        QCOMPARE(text->characterCount(), int(log->toPlainText().size()));
        // -1 is no valid offset, so a call that leaves these untouched shows up in the checks.
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        QVERIFY(end > 0);
        // `end` is the offset after the line's last character, so left(end) is the line when it
        // starts at 0.
        QCOMPARE(line, log->toPlainText().left(end));

        // Queued, so the request runs inside the event loop of the QTRY check below. Emitted
        // directly, a menu that runs a loop of its own would hold up the test before it could
        // look.
        QMetaObject::invokeMethod(
            status, [log] { emit log->customContextMenuRequested(QPoint(5, 5)); },
            Qt::QueuedConnection);
        QTRY_VERIFY(status->menu1->isVisible());
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(status->menu1);
        QVERIFY(menu);
        // The link is checked from both sides: the menu names the log as its parent, and the log
        // lists the menu.
        QCOMPARE(menu->parent(), area);
        QCOMPARE(area->childCount(), alone + 1);
        QCOMPARE(area->child(alone), menu);
        QCOMPARE(area->indexOfChild(menu), alone);
        status->menu1->hide();
        // The interface belongs to the log and not to the menu, so the same pointer can be asked
        // again after the menu has closed.
        QTRY_COMPARE(area->childCount(), alone);
    }

    // A combo box is named by its own name (its text is its value), or by its text without one.
    void comboBoxIsNamedByItsName()
    {
        startSession();
        screenReader(true);
        // A box of the test's own, without parent and never shown. Adding items to an empty box
        // makes the first one current, hence "Clásico" before any choice.
        QComboBox box;
        box.addItems({QStringLiteral("Clásico"), QStringLiteral("Moderno")});
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Clásico"));
        // From here the name no longer comes from the text; the text remains available as the
        // value.
        box.setAccessibleName(QStringLiteral("Scheme"));
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Scheme"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Clásico"));
        QCOMPARE(iface->childCount(), 1);
        // An editable box gains a line edit, which becomes the second child and the one that takes
        // the focus.
        box.setEditable(true);
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->focusChild(), QAccessible::queryAccessibleInterface(box.lineEdit()));
    }

    void picturesNameTheirParts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QPoint>("where"); // inside the sample, in the picture's pixels
        // A row names the window, how many parts its picture has, one part's exact name, and a
        // point that must lead to that part.
        QTest::newRow("phone keys") << "TForm10" << 19 << "Tecla 5 jkl" << QPoint(80, 256);
        QTest::newRow("chart rows")
            << "TForm11" << 11 << "Uso del procesador: 4 %" << QPoint(150, 196);
        QTest::newRow("panel icons") << "TForm8" << 14 << "14- Servidores" << QPoint(410, 110);
    }

    void picturesNameTheirParts()
    {
        QFETCH(QString, window);
        QFETCH(int, parts);
        QFETCH(QString, sample);
        QFETCH(QPoint, where);
        screenReader(true);
        startSession();
        // The casts give the three window classes one common type for the conditional. A name
        // other than the first two falls through to Form8.
        QWidget *form = window == QLatin1String("TForm10") ? static_cast<QWidget *>(Form10)
            : window == QLatin1String("TForm11")           ? static_cast<QWidget *>(Form11)
                                                           : static_cast<QWidget *>(Form8);
        form->show();
        // The parts' positions are asked for on screen, so the window has to be up before they are
        // read.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *picture = control<QLabel>(form, QStringLiteral("Image1"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->childCount(), parts);
        QStringList names;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *part = iface->child(i);
            names.append(part->text(QAccessible::Name));
            // Each part must lead back to the picture and stand at the index it was taken from; a
            // reader moves between siblings by these two answers.
            QCOMPARE(part->parent(), iface);
            QCOMPARE(iface->indexOfChild(part), i);
            QVERIFY(!part->state().invisible);
        }
        QVERIFY2(names.contains(sample), qPrintable(names.join(QLatin1String(", "))));
        // Treats `where` as a position in the label. That holds for picture pixels as long as the
        // picture is drawn unscaled from the label's top left corner.
        const QPoint global = picture->mapToGlobal(where);
        QAccessibleInterface *hit = iface->childAt(global.x(), global.y());
        QVERIFY(hit);
        QCOMPARE(hit->text(QAccessible::Name), sample);
    }

    // The memo has to follow the reader in both directions while the session runs, so the flag is
    // checked before, during and after. Without a reader the text keeps its usual behaviour.
    void readOnlyTextMovesItsCaretForAScreenReader()
    {
        startSession();
        QPlainTextEdit *memo = Form10->memo1();
        QVERIFY(!(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard));
        screenReader(true);
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        screenReader(false);
        QVERIFY(!(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard));
    }

    void helpTextIsAnnouncedAfterTheFocusMoved()
    {
        screenReader(true);
        startSession();
        // Taken after startSession, which has waited for the program's name, so the name is not
        // counted as an announcement of the click.
        const quint64 before = tk::announcementCount();
        testing::click(control(Form1, QStringLiteral("Image2")));
        // Not yet: the info window is still becoming the active one.
        QCOMPARE(announcedSince(before), QString());
        // Waits for the text; the line after it makes sure that it was said once and not again
        // when the focus arrived.
        QTRY_COMPARE(announcedSince(before), kConnectSpoken);
        QCOMPARE(tk::announcementCount(), before + 1);
        // The focus must have reached the info window's text by the time the help is spoken, and
        // the text carries a name that a reader can say first.
        auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        QVERIFY(memo);
        QCOMPARE(memo->accessibleName(), QStringLiteral("Información"));
        // The caret and the view stay where a sighted user has them: at the end.
        QVERIFY(memo->textCursor().atEnd());
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    }

    void helpTextIsAnnouncedWhenTheInfoWindowHasTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "Abre el archivo de ayuda del mIRC.";
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier)
                                  << "Abre la búsqueda de la ayuda en el mIRC.";
    }

    // Here the window is already active when the second text arrives, so no change of focus can
    // set off the announcement, unlike in helpTextIsAnnouncedAfterTheFocusMoved.
    void helpTextIsAnnouncedWhenTheInfoWindowHasTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, spoken);
        screenReader(true);
        startSession();
        quint64 before = tk::announcementCount();
        testing::click(control(Form1, QStringLiteral("Image2")));
        QTRY_COMPARE(announcedSince(before), kConnectSpoken);
        QWidget *info = QApplication::activeWindow();
        QVERIFY(info && info != Form1);
        // Counted afresh once the first text has been spoken, so the check below sees the second
        // one alone.
        before = tk::announcementCount();
        testing::pressIn(info, key, Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(announcedSince(before), spoken);
        QCOMPARE(tk::announcementCount(), before + 1);
    }

    void explanationWrittenIntoItsOwnWindowIsAnnounced()
    {
        screenReader(true);
        startSession();
        quint64 before = tk::announcementCount();
        QMdiSubWindow *sub = testing::openStatusWindow();
        QVERIFY(sub);
        // Lets a queued announcement come out, so the empty result below is not just a matter of
        // looking too early.
        QCoreApplication::processEvents();
        // The connection log was written before the window showed: it is read when the user
        // gets there, not announced.
        QCOMPARE(announcedSince(before), QString());
        auto *menu = sub->widget()->findChild<QMenu *>();
        QVERIFY(menu);
        QAction *identification = nullptr;
        // Searched by object name below the menu and checked for being empty, since first() needs
        // at least one entry.
        const auto actions
            = menu->findChildren<QAction *>(QStringLiteral("CuadrodeIdentificacin1"));
        if (!actions.isEmpty())
            identification = actions.first();
        QVERIFY(identification);
        identification->trigger();
        // `before` still fits: the check above showed that nothing had been announced since it was
        // taken.
        QTRY_COMPARE(announcedSince(before),
                     QStringLiteral("Abre el cuadro de identificación del Ventisca"));
    }

    void programNameIsSaidAsItsWindowComesUp_data()
    {
        QTest::addColumn<bool>("readerFirst");
        QTest::newRow("a reader already listening") << true;
        QTest::newRow("a reader that comes after the window") << false;
    }

    // Creates the session itself, because startSession would wait for the very announcement under
    // test.
    void programNameIsSaidAsItsWindowComesUp()
    {
        QFETCH(bool, readerFirst);
        const quint64 before = tk::announcementCount();
        if (readerFirst)
            screenReader(true);
        m_session = std::make_unique<testing::Session>();
        // With the window already up and nobody listening, nothing may be said. The name must then
        // follow when the reader starts.
        if (!readerFirst) {
            QCoreApplication::processEvents();
            QCOMPARE(announcedSince(before), QString());
            screenReader(true);
        }
        QTRY_COMPARE(announcedSince(before), QStringLiteral("NevGuia"));
        QCOMPARE(tk::announcementCount(), before + 1);
        // Once only: a reader that comes back does not hear it again.
        screenReader(false);
        // Stopping and starting again is what a late reader looks like to the program, so the name
        // must be remembered as already said.
        screenReader(true);
        QCoreApplication::processEvents();
        QCOMPARE(tk::announcementCount(), before + 1);
    }

    // What an action did that shows no new text is said all the same.
    void silentActionIsAnnounced_data()
    {
        // Either the object name of a menu action or "Image1" with the number of double clicks;
        // the test takes both apart.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("LIMPIAR PANTALLA empties the log") << "LIMPIARPANTALLA1"
                                                          << "Pantalla borrada";
        QTest::newRow("the phone's picture puts its screen text away")
            << "Image1 once"
            << "Pantalla del teléfono oculta";
        QTest::newRow("the phone's picture brings it back") << "Image1 twice"
                                                            << "Pantalla del teléfono visible";
    }

    void silentActionIsAnnounced()
    {
        QFETCH(QString, action);
        QFETCH(QString, spoken);
        screenReader(true);
        startSession();
        if (action == QLatin1String("LIMPIARPANTALLA1")) {
            QMdiSubWindow *sub = testing::openStatusWindow();
            QVERIFY(sub);
            auto *menu = sub->widget()->findChild<QMenu *>();
            QVERIFY(menu);
            const auto actions = menu->findChildren<QAction *>(action);
            QVERIFY(!actions.isEmpty());
            // Counted after the status window has opened, so its opening can't be taken for the
            // action's effect.
            const quint64 before = tk::announcementCount();
            actions.first()->trigger();
            QTRY_COMPARE(announcedSince(before), spoken);
            QCOMPARE(tk::announcementCount(), before + 1);
            auto *log = sub->widget()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
            // The announcement says the screen was cleared, so the log itself must be empty too.
            QVERIFY(log && log->toPlainText().isEmpty());
            // The rest of the case is about the phone window and does not apply to this row.
            return;
        }
        // Shows the phone with a text on its screen, which the double clicks then hide and bring
        // back.
        Form10->showMessage(QStringLiteral("hola"));
        QTRY_COMPARE(QApplication::activeWindow(), Form10);
        QWidget *picture = control(Form10, QStringLiteral("Image1"));
        QVERIFY(picture);
        const int times = action.endsWith(QLatin1String("twice")) ? 2 : 1;
        quint64 before = tk::announcementCount();
        // The count is renewed on each turn and its announcement awaited before the next double
        // click. After the loop `before` belongs to the last one: for "twice" that is the text
        // coming back, not the hiding.
        for (int i = 0; i < times; ++i) {
            before = tk::announcementCount();
            testing::doubleClick(picture);
            QTRY_VERIFY(tk::announcementCount() > before);
        }
        QCOMPARE(announcedSince(before), spoken);
        // One double click leaves the text hidden, two leave it shown. isHidden tells the memo's
        // own state, whatever its window does.
        QCOMPARE(Form10->memo1()->isHidden(), times == 1);
    }

    void nothingIsAnnouncedWithoutScreenReader()
    {
        startSession();
        const quint64 before = tk::announcementCount();
        testing::click(control(Form1, QStringLiteral("Image2")));
        // Waiting for the seven lines proves that the help text did appear, so the silence checked
        // below is not due to a click that missed.
        QTRY_COMPARE(testing::infoLines().size(), 7);
        QCoreApplication::processEvents();
        QCOMPARE(announcedSince(before), QString());
    }

    void childWindowFrameIsNoTabStop()
    {
        startSession();
        QMdiSubWindow *sub = testing::openStatusWindow();
        QVERIFY(sub);
        QWidget *first = QApplication::focusWidget();
        QVERIFY(first);
        QCOMPARE(first->objectName(), QStringLiteral("Edit1"));
        QWidget *w = first;
        // Four Tabs from Edit1 take the focus on through the child window. The frame is compared
        // as a pointer, since it is the QMdiSubWindow itself that must not turn up.
        for (int i = 0; i < 4; ++i) {
            w = focusAfterTab(w);
            QVERIFY(w);
            QVERIFY2(w != sub, "Tab stopped on the child window's frame");
        }
    }

private:
    void startSession()
    {
        // Taken before the session exists, because the program's name may be announced while it is
        // being set up.
        const quint64 before = tk::announcementCount();
        // An assignment builds the new session before releasing an old one. The two would overlap
        // if cleanup had not emptied the pointer after the last case.
        m_session = std::make_unique<testing::Session>();
        // With a reader listening, the program says its name as its window comes up; what a
        // case checks comes after that.
        if (g_readerListens)
            QTRY_COMPARE(announcedSince(before), QStringLiteral("NevGuia"));
    }

    // Owns the running session and is null between cases. The global windows that the cases use
    // are there only while it is set, as cleanup checks.
    std::unique_ptr<testing::Session> m_session;
};

NEVGUIA_TEST_MAIN(TestAccess)
#include "tst_access.moc"
