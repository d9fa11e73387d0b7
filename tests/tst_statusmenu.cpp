// The status window's context menu: its tree, and what its entries write into the log.

#include "support/fixture.h"

#include "chat/Unit2.h"
#include "chat/Unit3.h"
#include "common/Unit4.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Exercises menu1, the context menu of the status window, on two levels: the shape of its tree,
// and the effect of its commands on the log Memo1. Most tests trigger an action directly by object
// name through entry() and choose(), without showing the menu; two open it with a right click and
// go through keyboard or mouse. A command adds a \"-\" line and one line of explanation to the
// log, whereas LIMPIARPANTALLA1 empties it. Since the opening log has 19 lines, mid(19) yields
// what a test has added.
QAction *entry(TForm3 *status, const QString &name)
{
    const auto found = status->menu1->findChildren<QAction *>(name);
    // Names have to be unique in the whole tree. A missing name and a duplicate both give null, so
    // neither can pass for a hit.
    return found.size() == 1 ? found.first() : nullptr;
}

// Triggers the command as if it had been chosen, with no menu on screen. An unknown name fails the
// test with that name as the message and triggers nothing.
void choose(TForm3 *status, const char *name)
{
    QAction *action = entry(status, QString::fromLatin1(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Reads a single level: a submenu contributes its own caption but not its entries. Separators
// become \"-\", so their places are compared along with the texts.
QStringList captions(const QMenu *menu)
{
    QStringList result;
    const auto actions = menu->actions();
    for (const QAction *a : actions)
        result.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// Every item of the tree under menu, depth first.
QList<QAction *> items(const QMenu *menu)
{
    QList<QAction *> result;
    const auto actions = menu->actions();
    for (QAction *a : actions) {
        result.append(a);
        // The action that opens a submenu is already in the list at this point, so a submenu
        // counts as one item in addition to its entries.
        if (a->menu())
            result += items(a->menu());
    }
    return result;
}

} // namespace

class TestStatusMenu : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Runs after every test and every data row, also after a failure. A menu left open by a failed
    // check is closed before the session ends.
    void cleanup()
    {
        testing::closePopups();
        endSession();
    }

    // Compares the top level and three submenus caption by caption, then counts the whole tree so
    // that additions or losses in the other submenus show up too.
    void tree()
    {
        TForm3 *status = testing::openStatus();
        QCOMPARE(captions(status->menu1),
                 (QStringList{QStringLiteral("LIMPIAR PANTALLA"), QStringLiteral("-"),
                              QStringLiteral("Cuadro de Identificación"), QStringLiteral("-"),
                              QStringLiteral("Cambiar nick"), QStringLiteral("-"),
                              QStringLiteral("Conexión"), QStringLiteral("Servidor"),
                              QStringLiteral("Canales"), QStringLiteral("Varios"),
                              QStringLiteral("-"), QStringLiteral("Timers"), QStringLiteral("-"),
                              QStringLiteral("Grabaciones"), QStringLiteral("-"),
                              QStringLiteral("==Desconectar==")}));
        // The submenu hangs on the action that opens it, so it is reached through the object name
        // of that action.
        QMenu *server = entry(status, QStringLiteral("Servidor1"))->menu();
        QVERIFY(server);
        QCOMPARE(captions(server),
                 (QStringList{QStringLiteral("Mirar mi lag"), QStringLiteral("-"),
                              QStringLiteral("Lista de usuari@s"),
                              QStringLiteral("Lista de servidores en red"),
                              QStringLiteral("Mapa de servidores linkados"),
                              QStringLiteral("Mensaje del día"), QStringLiteral("Time"),
                              QStringLiteral("-"), QStringLiteral("Información del server..."),
                              QStringLiteral("-"), QStringLiteral("Scan de IrCops")}));
        QMenu *various = entry(status, QStringLiteral("Varios1"))->menu();
        QVERIFY(various);
        QCOMPARE(captions(various),
                 (QStringList{QStringLiteral("Escribir mi nick"),
                              QStringLiteral("Cambiarme el nick"), QStringLiteral("-"),
                              QStringLiteral("Away System [F9]"),
                              QStringLiteral("Borrar ventanas [F2]"),
                              QStringLiteral("Borrar ventanas automáticamente..."),
                              QStringLiteral("Lista de canales..."), QStringLiteral("-"),
                              QStringLiteral("¿Quién es? (Whois)"),
                              QStringLiteral("Charla privada...")}));
        QCOMPARE(captions(entry(status, QStringLiteral("Grabaciones1"))->menu()),
                 (QStringList{QStringLiteral("Activar la grabación"),
                              QStringLiteral("Desactivar la grabación"), QStringLiteral("-"),
                              QStringLiteral("Guardar el buffer")}));

        // 54 items: 35 commands, 7 submenus, 12 separators; plain, enabled and visible.
        int commands = 0, submenus = 0, separators = 0;
        // The four lists above hold 16 + 11 + 10 + 4 = 41 items, among them 6 + 3 + 2 + 1 = 12
        // separators. That leaves 13 items for the remaining submenus and no separator in them.
        for (const QAction *a : items(status->menu1)) {
            if (a->isSeparator())
                ++separators;
            else if (a->menu())
                ++submenus;
            else
                ++commands;
            QVERIFY(!a->text().contains(QLatin1Char('&')));
            QVERIFY(QKeySequence::mnemonic(a->text()).isEmpty());
            // The keys in captions such as \"Away System [F9]\" are plain text; no action has a
            // real shortcut.
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(!a->isCheckable());
            QVERIFY(a->icon().isNull());
            QVERIFY(a->isEnabled());
            QVERIFY(a->isVisible());
        }
        QCOMPARE(items(status->menu1).size(), 54);
        QCOMPARE(commands, 35);
        QCOMPARE(submenus, 7);
        QCOMPARE(separators, 12);
        // entry() finds an action only if its name occurs exactly once, so this also guards
        // against duplicates of these names.
        for (const char *name : {"N1", "N7", "N12", "Mirarmilag1", "QuinesWhois1", "Timers1"})
            QVERIFY2(entry(status, QString::fromLatin1(name)), name);
    }

    // Two commands from the top level and one from each of the seven submenus. The literals are
    // read as UTF-8 when they are streamed into the QString columns, which the accented letters
    // depend on.
    void entryAppendsItsExplanation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("top level") << "CuadrodeIdentificacin1"
                                   << "Abre el cuadro de identificación del Ventisca";
        QTest::newRow("last entry") << "Desconectar1"
                                    << "Te desconecta del servidor de IRC.";
        QTest::newRow("Cambiar nick") << "Anickvirtual1"
                                      << "Cambia tu apodo a un nick virtual";
        QTest::newRow("Conexión") << "Nuevaconexinvaca1"
                                  << "Te permite activar una nueva conexión vacía.";
        QTest::newRow("Servidor") << "Mensajedelda1"
                                  << "Te presenta el mensaje del día -/motd-";
        QTest::newRow("Canales") << "Culeseltopicdeuncanal1"
                                 << "Visualiza el topic -tema- de un canal, aunque tú no estés "
                                    "dentro.";
        QTest::newRow("Varios") << "AwaySystemF91"
                                << "Te presenta el sistema de Away del Ventisca.";
        QTest::newRow("Timers") << "Vertimersactivos1"
                                << "Visualiza los timers que posees activos en éste momento";
        QTest::newRow("Grabaciones") << "Guardarelbuffer1"
                                     << "Guarda el buffer de almacenamiento de Status.";
    }
    void entryAppendsItsExplanation()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        TForm3 *status = testing::openStatus();
        // Taken before the trigger, so the comparison covers the whole log: the old lines
        // unchanged, then exactly two new ones, 19 + 2 = 21.
        const QStringList before = tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1"));
        entry(status, name)->trigger();
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")),
                 (before + QStringList{QStringLiteral("-"), line}));
    }

    // Goes the full way a user would: right click, arrow keys into a submenu, Return. The number
    // of key presses depends on the order of the entries, so moving one in the menu means
    // adjusting the loops.
    void chosenWithTheKeyboardFromARightClick()
    {
        TForm3 *status = testing::openStatus();
        testing::platformRightClick(testing::findChild<QPlainTextEdit>(status, "Memo1")->viewport(),
                                    QPoint(50, 50));
        // The key presses are sent to the menu itself, so it has to be on screen first.
        QTRY_VERIFY(status->menu1->isVisible());
        // LIMPIAR PANTALLA, Cuadro de Identificación, Cambiar nick, Conexión, Servidor.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(status->menu1, Qt::Key_Down);
        // Right opens the submenu of the active entry and makes its first entry, Mirar mi lag, the
        // active one.
        QTest::keyClick(status->menu1, Qt::Key_Right);
        QMenu *server = entry(status, QStringLiteral("Servidor1"))->menu();
        QTRY_VERIFY(server->isVisible());
        // Mirar mi lag, then four entries down to Time.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(server, Qt::Key_Down);
        // Starting from Mirar mi lag, the five presses pass the two lists, the map and Mensaje del
        // día, and arrive at Time; the separator is skipped. Checking here tells a wrong path
        // apart from a wrong explanation.
        QCOMPARE(server->activeAction()->text(), QStringLiteral("Time"));
        QTest::keyClick(server, Qt::Key_Return);
        // Return in the submenu has to close the parent menu as well.
        QTRY_VERIFY(!status->menu1->isVisible());
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).mid(19),
                 (QStringList{QStringLiteral("-"), QStringLiteral("Envia un time al servidor.")}));
    }

    void clearScreenEmptiesTheLog()
    {
        TForm3 *status = testing::openStatus();
        testing::platformRightClick(testing::findChild<QPlainTextEdit>(status, "Memo1")->viewport(),
                                    QPoint(50, 50));
        QTRY_VERIFY(status->menu1->isVisible());
        QAction *clear = entry(status, QStringLiteral("LIMPIARPANTALLA1"));
        QCOMPARE(clear->text(), QStringLiteral("LIMPIAR PANTALLA"));
        // actionGeometry() is relative to the menu, as is the click position, so the click hits
        // the middle of the entry wherever the menu has opened.
        QTest::mouseClick(status->menu1, Qt::LeftButton, {},
                          status->menu1->actionGeometry(clear).center());
        QTRY_VERIFY(testing::findChild<QPlainTextEdit>(status, "Memo1")->toPlainText().isEmpty());

        // Also when it was empty already.
        choose(status, "LIMPIARPANTALLA1");
        QVERIFY(testing::findChild<QPlainTextEdit>(status, "Memo1")->toPlainText().isEmpty());

        choose(status, "Time1");
        // The first line after clearing is the \"-\" itself: emptying the log leaves no blank line
        // on top.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")),
                 (QStringList{QStringLiteral("-"), QStringLiteral("Envia un time al servidor.")}));
    }

    void sameEntryTwiceAppendsTwice()
    {
        TForm3 *status = testing::openStatus();
        choose(status, "Mirarmilag1");
        choose(status, "Mirarmilag1");
        const QStringList log = tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1"));
        // Two triggers of two lines each: 19 + 2 × 2 = 23. A repeated explanation is not merged
        // with the one before.
        QCOMPARE(log.size(), 23);
        QCOMPARE(
            log.mid(19),
            (QStringList{QStringLiteral("-"), QStringLiteral("Informa sobre el lag que posees"),
                         QStringLiteral("-"), QStringLiteral("Informa sobre el lag que posees")}));
    }

    // The user's line was typed without a closing Enter, yet the command must start on a new line
    // instead of continuing it.
    void typedLinesStayAbove()
    {
        TForm3 *status = testing::openStatus();
        QTRY_COMPARE(QApplication::focusWidget(),
                     testing::findChild<tk::LineEdit>(status, "Edit1"));
        // Tab takes the keyboard from the command line into the log, where the text is then typed.
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Tab);
        QTest::keyClicks(testing::findChild<QPlainTextEdit>(status, "Memo1"),
                         QStringLiteral("apuntado a mano"));
        choose(status, "Desconectar1");
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).mid(19),
                 (QStringList{QStringLiteral("apuntado a mano"), QStringLiteral("-"),
                              QStringLiteral("Te desconecta del servidor de IRC.")}));
    }

    // The commands only describe an action. Even Unirseauncanal1 opens no channel window, shows no
    // Form4 and leaves Button2 hidden.
    void entriesTouchNothingElse()
    {
        TForm3 *status = testing::openStatus();
        choose(status, "Unirseauncanal1");
        choose(status, "Gestordeconexiones1");
        choose(status, "LIMPIARPANTALLA1");
        QVERIFY(!Form4->isVisible());
        QVERIFY(testing::infoLines().isEmpty());
        QCOMPARE(testing::mdiChildren().size(), 1);
        QVERIFY(!testing::findChild<QPushButton>(Form1, "Button2")->isVisible());
        // The channel has not been opened yet as far as the command line knows.
        testing::findChild<tk::LineEdit>(status, "Edit1")->setFocus();
        QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
        // Status window plus the channel just opened. Had a menu command used up the first Enter,
        // the count would still be 1.
        QCOMPARE(testing::mdiChildren().size(), 2);
        QVERIFY(qobject_cast<TForm2 *>(testing::mdiChildren().last()->widget()));
    }

    // F9 and F2 are named in captions of the Varios submenu. Pressed in the log or in the command
    // line, they must not run those commands.
    void captionKeysDoNothing()
    {
        TForm3 *status = testing::openStatus();
        // The casts give both elements the same type; a braced list of two different pointer types
        // could not be deduced for the loop.
        for (QWidget *w :
             {static_cast<QWidget *>(testing::findChild<QPlainTextEdit>(status, "Memo1")),
              static_cast<QWidget *>(testing::findChild<tk::LineEdit>(status, "Edit1"))}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_F9);
            QTest::keyClick(w, Qt::Key_F2);
        }
        // A command that had run would have added two lines to the 19.
        QCOMPARE(tk::lines(testing::findChild<QPlainTextEdit>(status, "Memo1")).size(), 19);
        QVERIFY(testing::findChild<tk::LineEdit>(status, "Edit1")->text().isEmpty());
        QVERIFY(!status->menu1->isVisible());
        QVERIFY(!Form4->isVisible());
        QCOMPARE(testing::mdiChildren().size(), 1);
    }
};

// The moc output follows because the class with Q_OBJECT lives in this source file.
NEVGUIA_TEST_MAIN(TestStatusMenu)
#include "tst_statusmenu.moc"
