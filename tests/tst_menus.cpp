// The client's menus: their trees, their help texts, the three windows they open, Tile, Cascade,
// Exit, and the only real short-cuts F1 and Shift+F1.
#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using testing::entriesOf;
using testing::leaves;
using testing::menuNamed;
using testing::openStatusWindow;
using testing::pressIn;

// Text that no help entry shows, put in the info window beforehand so that a test can tell whether
// an entry replaces what was there. It is one line long, so looking for its first() is enough to
// find it left over.
const QStringList kUserText = {QStringLiteral("lo que el usuario escribió")};

} // namespace

// Each slot is a test that Qt Test runs by itself, once for each row when a slot of the same name
// ending in _data supplies rows. The tests act through menu actions or key presses and then read
// the outcome from outside: visible windows, the active window, the lines of the info window
// (Form4) and tk::programEnded().
class TestMenus : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row that
    // ends the program or leaves windows open starts the next one from a new session.
    void init()
    {
        beginSession();
        // Activation arrives through the event loop. Without this wait a test could send keys, or
        // check which window is active, before the main window has become active.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    // Joins object name and caption, so one comparison covers order, names and mnemonics: an
    // action File1 with the text "&File" becomes "File1|&File". Moving a menu or its ampersand
    // fails the test.
    void menuBarOrder()
    {
        QStringList tops;
        const auto actions = Form1->menuBar()->actions();
        for (QAction *a : actions)
            tops.append(a->objectName() + QLatin1Char('|') + a->text());
        QCOMPARE(tops,
                 (QStringList{QStringLiteral("File1|&File"), QStringLiteral("View1|&View"),
                              QStringLiteral("Favorites1|F&avorites"),
                              QStringLiteral("Tools1|&Tools"),
                              QStringLiteral("Ventisca1|&Ventisca"),
                              QStringLiteral("Window1|&Window"), QStringLiteral("Help1|&Help")}));
        QCOMPARE(Form1->menuBar()->objectName(), QStringLiteral("MainMenu1"));
    }

    // Each entry is written as object name, bar, caption, in menu order. A separator counts as an
    // entry with the caption "-", and its number runs on from one menu to the next: File ends with
    // N3 and View begins with N4. Names must match exactly, Menubat1 included. Ventisca1 has no
    // row here.
    void menuTree_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("File") << "File1"
                              << QStringList{QStringLiteral("RecentServers1|&Recent Servers"),
                                             QStringLiteral("N1|-"),
                                             QStringLiteral("Connect1|&Connect"),
                                             QStringLiteral("Disconnect1|Dis&connect"),
                                             QStringLiteral("N2|-"),
                                             QStringLiteral(
                                                 "SelectServer1|Select S&erver...  Alt+E"),
                                             QStringLiteral("N3|-"),
                                             QStringLiteral("Exit1|E&xit")};
        QTest::newRow("View") << "View1"
                              << QStringList{QStringLiteral("Menubat1|&Menubar"),
                                             QStringLiteral("Toolbar1|&Toolbar"),
                                             QStringLiteral("Switchbar1|&Switchbar"),
                                             QStringLiteral("N4|-"),
                                             QStringLiteral("Favorites2|Fa&vorites"),
                                             QStringLiteral("N5|-"),
                                             QStringLiteral("Options1|&Options..."),
                                             QStringLiteral("N6|-"),
                                             QStringLiteral(
                                                 "NotifyListAltN1|&Notify List... Alt+N"),
                                             QStringLiteral("URLListAltU1|&URL List... Alt+U"),
                                             QStringLiteral("N7|-"),
                                             QStringLiteral("ColorsAltK1|&Colors... Alt+K"),
                                             QStringLiteral("Font1|&Font...")};
        QTest::newRow("Favorites")
            << "Favorites1"
            << QStringList{QStringLiteral("RecentChannels1|&Recent Channels"),
                           QStringLiteral("N8|-"),
                           QStringLiteral("AddtoFavorites1|&Add to Favorites"),
                           QStringLiteral("OrganizeFavorites1|&Organize Favorites"),
                           QStringLiteral("N9|-"),
                           QStringLiteral("Tertulia1|#Tertulia")};
        QTest::newRow("Tools")
            << "Tools1"
            << QStringList{QStringLiteral("ChannelsListAltL1|Channels &List... Alt+L"),
                           QStringLiteral("N10|-"),
                           QStringLiteral("ScriptsEditorAltR1|Sc&ripts Editor... Alt+R"),
                           QStringLiteral("N11|-"),
                           QStringLiteral("SendFileAltS1|&Send File... Alt+S"),
                           QStringLiteral("ChatAltC1|&Chat... Alt+C"),
                           QStringLiteral("N12|-"),
                           QStringLiteral("ReceivedFiles1|Received &Files..."),
                           QStringLiteral("LogFiles1|Log Fil&es..."),
                           QStringLiteral("N13|-"),
                           QStringLiteral("AddressBookAltB1|Address &Book... Alt+B"),
                           QStringLiteral("OnlineTimerAltI1|Online T&imer... Alt+I"),
                           QStringLiteral("FingerAltG1|Fin&ger... Alt+G"),
                           QStringLiteral("N14|-"),
                           QStringLiteral("OptionsAltO1|&Options... Alt+O")};
        QTest::newRow("Window") << "Window1"
                                << QStringList{QStringLiteral("Tile1|&Tile"),
                                               QStringLiteral("Cascade1|&Cascade"),
                                               QStringLiteral("N15|-"),
                                               QStringLiteral("Options2|&Options..."),
                                               QStringLiteral("N16|-"),
                                               QStringLiteral("CloseAltZ1|Clo&se   Alt+Z")};
        QTest::newRow("Help") << "Help1"
                              << QStringList{QStringLiteral("Contents1|&Contents"),
                                             QStringLiteral("Search1|&Search..."),
                                             QStringLiteral("N17|-"),
                                             QStringLiteral("LatestNews1|&Latest News..."),
                                             QStringLiteral("MessageBoard1|&Message Board..."),
                                             QStringLiteral("N18|-"),
                                             QStringLiteral("AboutmIRC1|&About mIRC...")};
    }

    // Compares the whole list at once, so an entry that is added, dropped, renamed or moved fails
    // the row of its menu.
    void menuTree()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu *m = menuNamed(menu);
        // QVERIFY returns from the test on failure, so the lines below do not use a null menu.
        QVERIFY(m);
        QCOMPARE(m->menuAction()->objectName(), menu);
        QCOMPARE(entriesOf(m), entries);
        const auto actions = m->actions();
        for (QAction *a : actions) {
            // The loop takes in the separators too. Nothing may be greyed out or hidden, and the
            // last check keeps the menus flat: an entry that gained a submenu would fail here.
            QVERIFY(a->isEnabled());
            QVERIFY(a->isVisible());
            QVERIFY(!a->menu());
        }
    }

    // The only keys that choose an entry; key names written in captions are text.
    void onlyTheRealShortcuts()
    {
        QStringList withKeys;
        // Searches the bar's object tree at any depth, not just the menus that menuTree lists, so
        // a key given to an action of another menu is found as well. An action whose parent chain
        // does not lead to the menu bar would not be seen.
        const auto all = Form1->menuBar()->findChildren<QAction *>();
        for (QAction *a : all) {
            // The test is on the full list of shortcuts but only the primary one is written out.
            // toString() uses Qt's portable form by default, so the expected text does not depend
            // on the platform.
            if (!a->shortcuts().isEmpty())
                withKeys.append(a->objectName() + QLatin1Char('=') + a->shortcut().toString());
        }
        // findChildren() follows the object tree, not the alphabet. Sorting lets the expected list
        // stay alphabetical and keeps the test independent of the order in which the actions were
        // created.
        withKeys.sort();
        QCOMPARE(withKeys,
                 (QStringList{QStringLiteral("Contents1=F1"),
                              QStringLiteral("Gestordeconexiones1=F5"),
                              QStringLiteral("Search1=Shift+F1")}));
    }

    // infoVisibleBefore alternates from row to row, so both starting states are tried across the
    // set without doubling the rows. The expected list is the complete content of the info window,
    // line by line.
    void helpEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("infoVisibleBefore");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Recent Servers")
            << "RecentServers1" << false
            << QStringList{QStringLiteral(
                   "Muestra una lista con los servidores más recientemente utilizados")};
        QTest::newRow("Menubar") << "Menubat1" << true
                                 << QStringList{
                                        QStringLiteral("Hace visible/invisible la barra de menús")};
        QTest::newRow("Switchbar")
            << "Switchbar1" << false
            << QStringList{QStringLiteral(
                   "Hace visible/invisible la barra de selección de canales -switchbar-")};
        QTest::newRow("View Options")
            << "Options1" << true
            << QStringList{
                   QStringLiteral("Abre el diálogo con todas las opciones del programa mIRC")};
        QTest::newRow("Notify List")
            << "NotifyListAltN1" << false
            << QStringList{QStringLiteral("Abre la ventana con los nicks que estén en el IRC y que "
                                          "tengamos en el notify")};
        QTest::newRow("URL List")
            << "URLListAltU1" << true
            << QStringList{QStringLiteral(
                   "Abre la ventana con las URLs que el mIRC haya -si están activadas-.")};
        QTest::newRow("Add to Favorites")
            << "AddtoFavorites1" << false
            << QStringList{QStringLiteral("Añade un canal a tus favoritos.")};
        // The text with several lines. Its "-" lines are real content that separates the steps;
        // everyHelpEntryLeavesOneText refuses empty lines, so they cannot be replaced by blank
        // ones.
        QTest::newRow("#Tertulia")
            << "Tertulia1" << true
            << QStringList{
                   QStringLiteral("Te permite entrar en el canal especificado."),
                   QStringLiteral(
                       "Para entrar en un canal desde éste simulador del mIRC, haz lo siguiente:"),
                   QStringLiteral("-"),
                   QStringLiteral("* Abre la ventana Status"),
                   QStringLiteral("-"),
                   QStringLiteral("* Escribe en la barra de edición: /join #Tertulia"),
                   QStringLiteral("-"),
                   QStringLiteral("* A continuación, pulsa la tecla Intro.")};
        QTest::newRow("Address Book")
            << "AddressBookAltB1" << false
            << QStringList{QStringLiteral(
                   "Abre la libreta de direcciones, donde podrás configurar la apariencia, "
                   "color y comportamiento de diferentes nicks.")};
        QTest::newRow("Tools Options")
            << "OptionsAltO1" << true
            << QStringList{QStringLiteral("Este menú es el mismo que en View, y nos abre el "
                                          "diálogo de configuración del mIRC.")};
        QTest::newRow("Window Options")
            << "Options2" << false
            << QStringList{QStringLiteral("Permite activar diferentes opciones de comportamiento "
                                          "de las distintas ventanas del mIRC.")};
        QTest::newRow("Close") << "CloseAltZ1" << true
                               << QStringList{QStringLiteral("Cierra la ventana activa.")};
        QTest::newRow("Contents") << "Contents1" << false
                                  << QStringList{
                                         QStringLiteral("Abre el archivo de ayuda del mIRC.")};
        QTest::newRow("Search") << "Search1" << true
                                << QStringList{
                                       QStringLiteral("Abre la búsqueda de la ayuda en el mIRC.")};
        QTest::newRow("Message Board")
            << "MessageBoard1" << false
            << QStringList{QStringLiteral("Nos envía a la web de mensajes del mIRC.")};
    }

    // Starts with the info window either untouched or already showing other text, triggers the
    // entry, and expects the same result from both.
    void helpEntries()
    {
        QFETCH(QString, entry);
        QFETCH(bool, infoVisibleBefore);
        QFETCH(QStringList, expected);
        if (infoVisibleBefore) {
            showHelp(kUserText);
            // Hands activation back to the main window first. Otherwise Form4 might already be
            // active, and the later wait for it would pass even if the entry did not bring it
            // forward.
            Form1->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), Form1);
        }
        testing::trigger(entry);
        // Visibility is checked at once because the entry must show the window before trigger()
        // returns. Activation needs the event loop, so that check waits.
        QVERIFY(Form4->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form4);
        // Compares all the lines, so leftovers of kUserText fail just as a wrong text does.
        QCOMPARE(testing::infoLines(), expected);
    }

    // Every help entry of the client menus, found by walking the menus rather than a list:
    // each leaves one text, whatever was there, and brings the info window up.
    void everyHelpEntryLeavesOneText()
    {
        // The entries that do something other than leave a help text. They are listed by
        // exclusion, so a new menu entry counts as a help entry until it is named here.
        const QStringList others = {QStringLiteral("SelectServer1"), QStringLiteral("Exit1"),
                                    QStringLiteral("ColorsAltK1"),   QStringLiteral("Tile1"),
                                    QStringLiteral("Cascade1"),      QStringLiteral("AboutmIRC1")};
        QList<QAction *> helpEntries;
        for (const char *menu : {"File1", "View1", "Favorites1", "Tools1", "Window1", "Help1"}) {
            const auto entries = leaves(menuNamed(QString::fromLatin1(menu)));
            for (QAction *a : entries) {
                if (!others.contains(a->objectName()))
                    helpEntries.append(a);
            }
        }
        // File, View, Favorites, Tools, Window and Help have 5 + 9 + 4 + 10 + 4 + 5 = 37 entries
        // besides separators, and 37 - 6 = 31. The count also stops the loops below from passing
        // on an empty list. Adding or removing a help entry means changing it.
        QCOMPARE(helpEntries.size(), 31);

        // What each entry showed on the first pass, by object name, for the second pass to compare
        // with.
        QHash<QString, QStringList> first;
        for (int i = 0; i < helpEntries.size(); ++i) {
            QAction *a = helpEntries.at(i);
            // Odd positions start with the info window hidden, even ones with it visible and
            // holding two lines, so neighbouring entries meet opposite conditions.
            if (i % 2) {
                Form4->hideForm();
                // A window manager activates another window once the active one hides.
                Form1->activateWindow();
                // Waits until the main window is active, so that finding Form4 active after the
                // trigger is the work of the entry.
                QTRY_COMPARE(QApplication::activeWindow(), Form1);
            } else {
                Form4->showForm();
                // Writes into the memo directly rather than through showHelp, and the line
                // appended next makes the old content longer than one line, as if the user had
                // typed there.
                tk::setLines(testing::findChild<QPlainTextEdit>(Form4, "Memo1"), kUserText);
                tk::appendLine(testing::findChild<QPlainTextEdit>(Form4, "Memo1"),
                               QStringLiteral("y más"));
            }
            a->trigger();
            QVERIFY2(Form4->isVisible(), qPrintable(a->objectName()));
            // The messages carry the entry's object name because these checks run inside a loop;
            // without it a failure would not say which of the 31 entries was at fault.
            QTRY_VERIFY2(QApplication::activeWindow() == Form4, qPrintable(a->objectName()));
            const QStringList shown = testing::infoLines();
            QVERIFY2(!shown.isEmpty(), qPrintable(a->objectName()));
            QVERIFY2(!shown.contains(kUserText.first()), qPrintable(a->objectName()));
            for (const QString &line : shown)
                QVERIFY2(!line.isEmpty(), qPrintable(a->objectName()));
            first.insert(a->objectName(), shown);
        }
        // Chosen again after other texts, each shows the same text once more: nothing is
        // appended to what an earlier entry left.
        for (QAction *a : std::as_const(helpEntries)) {
            // Nothing is reset here, so each entry starts from the text of the one before it, and
            // the first starts from the last text of the first pass.
            a->trigger();
            QCOMPARE(testing::infoLines(), first.value(a->objectName()));
        }
    }

    // Comparing the two entries with each other and then with the literal text shows both that
    // they agree and what they say.
    void connectAndDisconnectShowTheSameText()
    {
        testing::trigger("Connect1");
        const QStringList connect = testing::infoLines();
        // Puts a different text in between. Without it Disconnect1 could do nothing at all and
        // still pass, since the text of Connect1 would be there.
        testing::trigger("Tertulia1");
        testing::trigger("Disconnect1");
        QCOMPARE(testing::infoLines(), connect);
        QCOMPARE(connect, QStringList{QStringLiteral("Nos conecta y desconecta del servidor")});
    }

    void viewMarksStayOn_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Menubar") << "Menubat1";
        QTest::newRow("Toolbar") << "Toolbar1";
        QTest::newRow("Switchbar") << "Switchbar1";
    }

    // Choosing a checkable QAction normally flips its mark, so these entries must put it back each
    // time. The test tries three ways of losing the mark: a mouse click in the menu, trigger() and
    // setChecked(false).
    void viewMarksStayOn()
    {
        QFETCH(QString, entry);
        QAction *a = testing::action(entry);
        QVERIFY(a);
        QVERIFY(a->isCheckable());
        QVERIFY(a->isChecked());

        // Chosen with the mouse from the open menu, as the user does: the pointer is over the
        // window when the menu opens and moves to the entry. (Qt 6.8's menu takes a click that
        // comes before any move for a click that closes it.)
        QMenu *view = menuNamed("View1");
        QTest::mouseMove(Form1, QPoint(40, 5));
        // popup() returns at once, where exec() would block until the menu closed and leave the
        // test no chance to click.
        view->popup(Form1->mapToGlobal(QPoint(40, 0)));
        // The menu has to be on screen before its entries are located and mouse events are sent to
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseMove(view, view->actionGeometry(a).center());
        QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(a).center());
        // The click must close the menu as a normal choice does. The mark is read afterwards, when
        // the choice has been handled.
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(a->isChecked());
        QVERIFY(Form4->isVisible());

        a->trigger();
        QVERIFY(a->isChecked());
        // setChecked() emits toggled() but not triggered(), so a mark restored only in answer to
        // triggered() would stay off here.
        a->setChecked(false);
        QVERIFY(a->isChecked());

        // Only the help text changed: the bars are all still there.
        QVERIFY(Form1->menuBar()->isVisible());
        QVERIFY(testing::findChild<QFrame>(Form1, "Panel1")->isVisible());
        QVERIFY(testing::findChild<QLabel>(Form1, "Image1")->isVisible());
        QVERIFY(testing::findChild<QPushButton>(Form1, "Button1")->isVisible());
        // The entry has been chosen twice by now, by click and by trigger(), and its one line must
        // not have piled up into two.
        QCOMPARE(testing::infoLines().size(), 1);
    }

    // Three menus have an entry captioned Options, and those only show help. The loop runs before
    // SelectServer1, while the dialog is still closed, so an entry that opened it would be caught
    // and named.
    void optionsOpenOnlyFromSelectServer()
    {
        for (const char *entry : {"Options1", "Options2", "OptionsAltO1"}) {
            testing::trigger(QString::fromLatin1(entry));
            QVERIFY2(!Form12->isVisible(), entry);
        }
        testing::trigger("SelectServer1");
        QVERIFY(Form12->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form12);
    }

    // The second column is the object name of the window, which is how windowOpeners recognises
    // what has appeared.
    void windowOpeners_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("Select Server") << "SelectServer1"
                                       << "TForm12";
        QTest::newRow("Colors") << "ColorsAltK1"
                                << "TForm5";
        QTest::newRow("About") << "AboutmIRC1"
                               << "TForm6";
    }

    // Finds the new window by looking at what is visible instead of asking for a given form, so an
    // entry that opened the wrong window, or two, would fail.
    void windowOpeners()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        testing::trigger(entry);
        QList<QWidget *> shown = testing::visibleWindows();
        // The main window and the opened one. The order of the list is not relied on: the next
        // line takes whichever of the two is not Form1.
        QCOMPARE(shown.size(), 2);
        QWidget *opened = shown.first() == Form1 ? shown.last() : shown.first();
        QCOMPARE(opened->objectName(), window);
        QTRY_COMPARE(QApplication::activeWindow(), opened);
        // These entries open their window instead of a help text, so the info window must stay
        // hidden.
        QVERIFY(!Form4->isVisible());

        // Chosen again it only comes to the front: there is never a second one.
        Form1->activateWindow();
        // The main window must really be active again, or the second choice could pass without
        // bringing the window to the front.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        testing::trigger(entry);
        QCOMPARE(testing::visibleWindows().size(), 2);
        QTRY_COMPARE(QApplication::activeWindow(), opened);
    }

    void tileAndCascadeWithoutChildrenChangeNothing()
    {
        testing::trigger("Tile1");
        testing::trigger("Cascade1");
        QVERIFY(testing::mdiChildren().isEmpty());
        // Besides showing that no window was opened or closed, this covers the info window: Tile
        // and Cascade must not show a help text.
        QCOMPARE(testing::visibleWindows(), QList<QWidget *>{Form1});
    }

    void tileAndCascadeArrangeTheStatusWindow()
    {
        QMdiSubWindow *status = openStatusWindow();
        QVERIFY(status);
        const QSize area = Form1->mdiArea()->viewport()->size();
        // Starts away from the corner and narrow, so the position and width checks both fail if
        // Tile does nothing. With a single child, tiling gives it the full width of the viewport.
        status->setGeometry(50, 40, 200, 120);

        testing::trigger("Tile1");
        QCOMPARE(status->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(status->width(), area.width());

        // Tile has already moved the window to (0, 0). Without this reset Cascade could do nothing
        // and still pass.
        status->setGeometry(50, 40, 200, 120);
        testing::trigger("Cascade1");
        QCOMPARE(status->geometry().topLeft(), QPoint(0, 0));
        // Cascading sizes a child by its own rule and need not fill the area, so the test only
        // asks that the window is wider than the 200 it started with.
        QVERIFY(status->width() > 200);
    }

    // Despite its caption, CloseAltZ1 is a help entry. An MDI child and two forms are opened so
    // that there is something of each kind it could wrongly close.
    void closeClosesNothing()
    {
        QMdiSubWindow *status = openStatusWindow();
        QVERIFY(status);
        Form5->showForm();
        Form7->showForm();
        Form1->activateWindow();
        // With the main window active and the status window inside it, the entry is chosen in the
        // situation where a real close would have a target.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);

        testing::trigger("CloseAltZ1");
        QCOMPARE(testing::infoLines(), QStringList{QStringLiteral("Cierra la ventana activa.")});
        QVERIFY(status->isVisible());
        QCOMPARE(testing::mdiChildren().size(), 1);
        QVERIFY(Form5->isVisible());
        QVERIFY(Form7->isVisible());
        QVERIFY(Form1->isVisible());
        QVERIFY(!tk::programEnded());
    }

    // Leaves an MDI child, two forms and a help text open, none of which may hold up the exit.
    void exitEndsTheProgramWithWindowsOpen()
    {
        QVERIFY(openStatusWindow());
        Form5->showForm();
        Form12->showForm();
        testing::trigger("Tertulia1");
        // Checked just before the exit, so that the flag turning true can be put down to Exit1 and
        // not to the steps that came before.
        QVERIFY(!tk::programEnded());
        testing::trigger("Exit1");
        QVERIFY(tk::programEnded());
        QVERIFY(!Form1->isVisible());
    }

    // The same exit through the keyboard: X is the mnemonic in "E&xit" and no other entry of the
    // File menu uses it, so one key press chooses it. The key goes to the menu itself, which must
    // be on screen first.
    void exitFromTheOpenMenu()
    {
        QMenu *file = menuNamed("File1");
        file->popup(Form1->mapToGlobal(QPoint(4, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QTest::keyClick(file, Qt::Key_X);
        QVERIFY(tk::programEnded());
    }

    // Five places times two keys gives ten rows. The expected texts are those that
    // helpEntries_data lists for Contents1 and Search1, so a change of wording has to be made in
    // both. Modifiers travel as int, with 0 for none.
    void helpKeysFromEveryWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expected");
        const QStringList contents = {QStringLiteral("Abre el archivo de ayuda del mIRC.")};
        const QStringList search = {QStringLiteral("Abre la búsqueda de la ayuda en el mIRC.")};
        for (const char *where :
             {"main window", "MDI child", "info window", "input dialog", "options dialog"}) {
            QTest::addRow("F1 in %s", where) << where << 0 << contents;
            QTest::addRow("Shift+F1 in %s", where) << where << int(Qt::ShiftModifier) << search;
        }
    }

    // Puts the focus where the row says, presses the key there and expects the text that the
    // matching Help entry gives.
    void helpKeysFromEveryWindow()
    {
        QFETCH(QString, where);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expected);

        // Also the target for the MDI child row: a subwindow lives inside the main window, so
        // there only the focus moves and the window stays Form1.
        QWidget *window = Form1;
        if (where == QStringLiteral("MDI child")) {
            QMdiSubWindow *status = openStatusWindow();
            QVERIFY(status);
            QTRY_COMPARE(Form1->mdiArea()->activeSubWindow(), status);
            status->widget()->setFocus();
        } else if (where == QStringLiteral("info window")) {
            // Here Form4 is visible before the key is pressed, so it is the comparison of the
            // text, no longer kUserText, that shows the key worked. Focus in the memo makes the
            // key pass through a text editor.
            showHelp(kUserText);
            window = Form4;
            testing::findChild<QPlainTextEdit>(Form4, "Memo1")->setFocus();
        } else if (where == QStringLiteral("input dialog")) {
            Form7->showForm();
            window = Form7;
            // The form must place the focus in its edit field by itself; the test only waits for
            // it, then presses the key from inside that field.
            QTRY_COMPARE(QApplication::focusWidget(),
                         testing::findChild<tk::LineEdit>(Form7, "Edit1"));
        } else if (where == QStringLiteral("options dialog")) {
            Form12->showForm();
            window = Form12;
        }
        pressIn(window, Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
        QVERIFY(Form4->isVisible());
        QCOMPARE(testing::infoLines(), expected);
        QTRY_COMPARE(QApplication::activeWindow(), Form4);
    }

    // Keys that captions name, and that must do nothing at all.
    void keysNamedInCaptionsDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const struct
        {
            const char *name;
            int key;
            int modifiers;
        } keys[] = {
            {"Alt+E", Qt::Key_E, Qt::AltModifier},
            {"Alt+N", Qt::Key_N, Qt::AltModifier},
            {"Alt+U", Qt::Key_U, Qt::AltModifier},
            {"Alt+K", Qt::Key_K, Qt::AltModifier},
            {"Alt+L", Qt::Key_L, Qt::AltModifier},
            {"Alt+R", Qt::Key_R, Qt::AltModifier},
            {"Alt+S", Qt::Key_S, Qt::AltModifier},
            {"Alt+C", Qt::Key_C, Qt::AltModifier},
            {"Alt+B", Qt::Key_B, Qt::AltModifier},
            {"Alt+I", Qt::Key_I, Qt::AltModifier},
            {"Alt+G", Qt::Key_G, Qt::AltModifier},
            {"Alt+O", Qt::Key_O, Qt::AltModifier},
            {"Alt+Z", Qt::Key_Z, Qt::AltModifier},
            {"F9", Qt::Key_F9, 0},
            {"F12", Qt::Key_F12, 0},
            {"F2", Qt::Key_F2, 0},
        };
        for (const auto &k : keys) {
            QTest::addRow("%s in the main window", k.name) << k.key << k.modifiers;
        }
    }

    void keysNamedInCaptionsDoNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        pressIn(Form1, key, Qt::KeyboardModifiers(modifiers));
        // Lets events already queued be handled, so that a late reaction to the key has a chance
        // to appear before the checks that nothing happened.
        QTest::qWait(0);
        QCOMPARE(testing::visibleWindows(), QList<QWidget *>{Form1});
        QVERIFY(testing::infoLines().isEmpty());
        QVERIFY(testing::mdiChildren().isEmpty());
        // A popup would mean that the Alt+letter had opened a menu. The checks around it rule out
        // the other effects: a new window, a help text, an MDI child or the end of the program.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!tk::programEnded());
    }

    // Repeats a selection of these keys with a dialog active, where a shortcut valid for the whole
    // application would still fire.
    void keysNamedInCaptionsDoNothingInADialog()
    {
        Form7->showForm();
        QTRY_COMPARE(QApplication::activeWindow(), Form7);
        // On the button: in a field, Qt types the letter of an Alt+letter in.
        testing::findChild<QPushButton>(Form7, "Button1")->setFocus();
        for (int key : {Qt::Key_E, Qt::Key_N, Qt::Key_K, Qt::Key_Z, Qt::Key_O})
            pressIn(Form7, key, Qt::AltModifier);
        for (int key : {Qt::Key_F9, Qt::Key_F12, Qt::Key_F2})
            pressIn(Form7, key);
        QTest::qWait(0);
        // The main window and Form7; a third would be one that a key had opened.
        QCOMPARE(testing::visibleWindows().size(), 2);
        QVERIFY(Form7->isVisible());
        QVERIFY(testing::infoLines().isEmpty());
        QVERIFY(testing::findChild<tk::LineEdit>(Form7, "Edit1")->text().isEmpty());
    }

    // The menu bar's own keyboard handling: Alt+H opens Help, C chooses "&Contents".
    void mnemonicsChooseEntries()
    {
        QTest::keyClick(Form1, Qt::Key_H, Qt::AltModifier);
        QMenu *help = menuNamed("Help1");
        // The menu opens through the event loop, and C must go to the open menu. C is the mnemonic
        // of "&Contents" alone in Help, so it chooses the entry at once instead of just
        // highlighting it.
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_C);
        QCOMPARE(testing::infoLines(),
                 QStringList{QStringLiteral("Abre el archivo de ayuda del mIRC.")});
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, in this same file.
NEVGUIA_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
