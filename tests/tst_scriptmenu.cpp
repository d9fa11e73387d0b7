// The script's menu "&Ventisca": its branches, its one-line help texts, the graphic panel, the
// connection dialog and its short-cut F5.
#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

using testing::entriesOf;
using testing::leaves;
using testing::menuNamed;
using testing::openStatusWindow;
using testing::pressIn;

} // namespace

// Drives the application through its real windows and reads the results back with the testing
// helpers. One group of slots pins the menu tree level by level, another triggers entries and
// reads the lines left in the info window, and the rest follow window activation and key presses.
// Slots ending in _data feed the slot of the same name, row by row. Activation is always awaited
// with QTRY_COMPARE, because the window system reports it through the event loop and not at the
// moment of the call.
class TestScriptMenu : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test slot and again before each data row, so a row starts
    // from a newly begun session and doesn't depend on the row before it.
    void init()
    {
        // Form1 must be the active window before a test acts. Later checks that another window
        // became active, or that Form1 got activation back, would otherwise start from an
        // undefined state.
        beginSession();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    // Pins the top level only. Each expected string is the action's object name, a bar and its
    // caption, and the list comparison makes order count as well as content.
    void branches()
    {
        QMenu *script = menuNamed("Ventisca1");
        QVERIFY(script);
        QCOMPARE(entriesOf(script),
                 (QStringList{
                     QStringLiteral("Canales1|Canales"), QStringLiteral("MiScript1|Mi Script"),
                     QStringLiteral("Usuarios1|Usuarios"), QStringLiteral("Listas1|Listas"),
                     QStringLiteral("Seguridad1|Seguridad"),
                     QStringLiteral("Utilidades1|Utilidades"),
                     QStringLiteral("ServidorIRC1|Servidor IRC"), QStringLiteral("Redes1|Redes"),
                     QStringLiteral("ComandosCTCP1|Comandos CTCP"),
                     QStringLiteral("Grabacin1|Grabación"), QStringLiteral("Salidas1|Salidas"),
                     QStringLiteral("Modulos1|Modulos")}));
        const auto actions = script->actions();
        for (QAction *a : actions) {
            // Modulos1 is the one top-level entry without a submenu: of the twelve entries, eleven
            // open a branch and this one is triggered directly.
            const bool isBranch = a->objectName() != QLatin1String("Modulos1");
            // The submenu pointer is cast to bool so that both sides of QCOMPARE have the same
            // type. The check works both ways: a branch that lost its menu fails, and so does a
            // Modulos1 that gained one.
            QCOMPARE(bool(a->menu()), isBranch);
            if (isBranch)
                QCOMPARE(a->menu()->objectName(), a->objectName());
        }
    }

    // One row for each of the 14 submenus: the eleven branches of the top level plus the nested
    // Ver1, Privados1 and Cambiarminick1. A row lists a single level, so a nested branch shows up
    // in its parent's row as one entry and gets its own row for the contents.
    void branchTree_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // Entries of the form N19|- are separators. They are compared like the others, so moving
        // or renaming one fails the row. Their numbers run on from row to row, N19 to N21 here and
        // N22 next. Without its three separators this row holds 15 entries that can be triggered.
        QTest::newRow("Canales")
            << "Canales1"
            << QStringList{
                   QStringLiteral("Bookmarks1|&Bookmarks"),
                   QStringLiteral("Canalesdeautoentrada1|&Canales de autoentrada"),
                   QStringLiteral("Protegertopic1|&Proteger topic"),
                   QStringLiteral("Activos1|&Activos"),
                   QStringLiteral(
                       "Configurarentradasaloscanales1|&Configurar entradas a los canales"),
                   QStringLiteral("Clavesdemiscanales1|&Claves de mis canales"),
                   QStringLiteral("N19|-"),
                   QStringLiteral("Buscarcanales1|&Buscar canales"),
                   QStringLiteral("Mensajesautomticos1|&Mensajes automáticos"),
                   QStringLiteral("N20|-"),
                   QStringLiteral("Enviartextoatodosloscanales1|&Enviar texto a todos los canales"),
                   QStringLiteral("Unirseauncanal1|&Unirse a un canal"),
                   QStringLiteral("Unirseauncanalconcontrasea1|&Unirse a un canal con contraseña"),
                   QStringLiteral("Salirdeuncanal1|&Salir de un canal"),
                   QStringLiteral("Culeseltopicdeuncanal1|&Cuál es el topic de un canal?"),
                   QStringLiteral("N21|-"),
                   QStringLiteral("Prohibiracceso1|&Prohibir acceso"),
                   QStringLiteral("Expulsarusuario1|&Expulsar usuario")};
        // Ver1 is a branch inside this one, so the row adds seven triggerable entries of its own,
        // and the Ver... row brings the other four. The [F9] is part of the caption text and is
        // compared as such.
        QTest::newRow("Mi Script")
            << "MiScript1"
            << QStringList{QStringLiteral("SistemadeAwayF91|&Sistema de Away [F9]"),
                           QStringLiteral("ThemesdelAway1|&Themes del Away"),
                           QStringLiteral("Agenda1|&Agenda"),
                           QStringLiteral("N22|-"),
                           QStringLiteral("Ver1|&Ver..."),
                           QStringLiteral("N23|-"),
                           QStringLiteral("Personalizarsonidos1|&Personalizar sonidos"),
                           QStringLiteral("Personalizarfunciones1|&Personalizar funciones"),
                           QStringLiteral("Iconosgestuales1|&Iconos gestuales"),
                           QStringLiteral("ThemesXTS1|&Themes XTS")};
        QTest::newRow("Ver...") << "Ver1"
                                << QStringList{QStringLiteral("Panelgrfico1|&Panel gráfico"),
                                               QStringLiteral("Panelcentral1|&Panel central"),
                                               QStringLiteral("Barradeentrada1|&Barra de entrada"),
                                               QStringLiteral("SRL301|&SRL-30")};
        QTest::newRow("Usuarios")
            << "Usuarios1"
            << QStringList{QStringLiteral("Antiqueries1|&Antiqueries"),
                           QStringLiteral("EnviarunSMSSenD1|&Enviar un SMS-SenD"),
                           QStringLiteral("Privados1|Privados..."),
                           QStringLiteral("Notificar1|&Notificar"),
                           QStringLiteral("Invitarusuarioauncanal1|&Invitar usuario a un canal"),
                           QStringLiteral("Quines1|&Quién es?"),
                           QStringLiteral("Whowas1|&Whowas"),
                           QStringLiteral("N24|-"),
                           QStringLiteral("Ignorarusuario1|&Ignorar usuario"),
                           QStringLiteral("Quitarignorealusuario1|&Quitar ignore al usuario"),
                           QStringLiteral("PonerSilence1|&Poner +Silence"),
                           QStringLiteral("QuitarSilence1|&Quitar -Silence"),
                           QStringLiteral("N25|-"),
                           QStringLiteral("Cambiarminick1|Cambiar mi nick...")};
        QTest::newRow("Privados...") << "Privados1"
                                     << QStringList{QStringLiteral("PorQuery1|&Por Query"),
                                                    QStringLiteral("PorNotices1|&Por Notices")};
        // Cambiarminick2 is the entry and Cambiarminick1 the branch that holds it. Their captions
        // are nearly alike, so tests that look an action up need the exact object name.
        QTest::newRow("Cambiar mi nick...")
            << "Cambiarminick1"
            << QStringList{QStringLiteral("Anickmaestronick1|&A nick maestro (nick)"),
                           QStringLiteral("Anickvirtual1|&A nick virtual"),
                           QStringLiteral("Cambiarminick2|&Cambiar mi nick")};
        QTest::newRow("Listas") << "Listas1"
                                << QStringList{QStringLiteral("Listaprotegidos1|&Lista protegidos"),
                                               QStringLiteral("Listaautovoces1|&Lista autovoces"),
                                               QStringLiteral("ListaautoDevoz1|&Lista autoDevoz"),
                                               QStringLiteral("Listaautoops1|&Lista autoops"),
                                               QStringLiteral("Listanotify1|&Lista notify"),
                                               QStringLiteral("Listaignorados1|&Lista ignorados"),
                                               QStringLiteral("Listanegra1|&Lista negra"),
                                               QStringLiteral("Listasperkick1|&Lista súper-kick"),
                                               QStringLiteral(
                                                   "Listaquerynotices1|&Lista query-notices"),
                                               QStringLiteral("N26|-"),
                                               QStringLiteral("Botsdeservicio1|&Bots de servicio")};
        QTest::newRow("Seguridad")
            << "Seguridad1"
            << QStringList{QStringLiteral("Proteccionespersonales1|&Protecciones personales"),
                           QStringLiteral("Proteccindeservicios1|&Protección de servicios"),
                           QStringLiteral("Sensibilidadfloodctcps1|&Sensibilidad flood ctcp's"),
                           QStringLiteral("N27|-"),
                           QStringLiteral("Scandetroyanos1|&Scan de troyanos"),
                           QStringLiteral("Scandepuertos1|&Scan de puertos")};
        QTest::newRow("Utilidades")
            << "Utilidades1"
            << QStringList{QStringLiteral("Cuadernodeapuntes1|&Cuaderno de apuntes"),
                           QStringLiteral("Medidordelag1|&Medidor de lag"),
                           QStringLiteral("VisualizadordelogsF121|&Visualizador de logs [F12]"),
                           QStringLiteral("Completadores1|&Completadores"),
                           QStringLiteral("N28|-"),
                           QStringLiteral(
                               "BorrartodaslasventanasF21|&Borrar todas las ventanas [F2]")};
        // Cambiarnick1 here is a different action from Cambiarminick1 and Cambiarminick2 in the
        // Usuarios branch. It is also among the entries that the walk over the whole menu skips
        // because they open a window.
        QTest::newRow("Servidor IRC")
            << "ServidorIRC1"
            << QStringList{QStringLiteral("Gestordenicksregistrados1|&Gestor de nicks registrados"),
                           QStringLiteral("Cambiarnick1|&Cambiar nick"),
                           QStringLiteral("ScanndeIrCops1|&Scann de IrCops"),
                           QStringLiteral("Modosdeusuario1|&Modos de usuario"),
                           QStringLiteral("Accionarmismodosahora1|&Accionar mis modos ahora"),
                           QStringLiteral("N29|-"),
                           QStringLiteral("Comandosdebots1|&Comandos de bots"),
                           QStringLiteral("N30|-"),
                           QStringLiteral("Servidor1|&Servidor...")};
        // Gestordeconexiones1 carries the shortcut F5, yet its caption has no key in brackets,
        // unlike the captions that name F9, F12 and F2.
        QTest::newRow("Redes")
            << "Redes1"
            << QStringList{QStringLiteral("Gestordeconexiones1|&Gestor de conexiones"),
                           QStringLiteral("Nuevaconexinvaca1|&Nueva conexión vacía"),
                           QStringLiteral("Nuevaconexinmultiserver1|&Nueva conexión multiserver"),
                           QStringLiteral(
                               "Nuevaconexincerrandolaactual1|&Nueva conexión cerrando la actual")};
        QTest::newRow("Comandos CTCP")
            << "ComandosCTCP1"
            << QStringList{QStringLiteral("Ping1|&Ping"), QStringLiteral("Time1|&Time"),
                           QStringLiteral("Version1|&Version"), QStringLiteral("Finger1|&Finger"),
                           QStringLiteral("Otro1|&Otro")};
        QTest::newRow("Grabación")
            << "Grabacin1"
            << QStringList{QStringLiteral(
                               "Grabarcontenidodelaventana1|&Grabar contenido de la ventana"),
                           QStringLiteral("Desactivargrabacin1|&Desactivar grabación"),
                           QStringLiteral("N31|-"), QStringLiteral("Logsactivos1|&Logs activos")};
        QTest::newRow("Salidas")
            << "Salidas1"
            << QStringList{QStringLiteral("Salirdetodosloscanales1|&Salir de todos los canales"),
                           QStringLiteral("SalirdelIRC1|&Salir del IRC"),
                           QStringLiteral("SalirycerrarmIRC1|&Salir y cerrar mIRC")};
    }

    // Looks the submenu up by object name at whatever depth it sits, then compares its entries as
    // one ordered list.
    void branchTree()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu *m = menuNamed(menu);
        QVERIFY(m);
        // The action that opens a submenu carries the same object name as the submenu itself, so a
        // lookup by name has to tell a QMenu from a QAction. This holds for nested menus too,
        // which the top-level test doesn't reach.
        QCOMPARE(m->menuAction()->objectName(), menu);
        QCOMPARE(entriesOf(m), entries);
        const auto actions = m->actions();
        // The loop covers separators and nested branches as well as plain entries, so disabling an
        // entry or giving it a check mark fails here even when its name and caption stay the same.
        for (QAction *a : actions) {
            QVERIFY(a->isEnabled());
            QVERIFY(!a->isCheckable());
        }
    }

    // Checks the key on the action and the text Qt makes of it for display. What pressing the key
    // does is tested separately, from several windows.
    void gestorShowsF5()
    {
        QAction *gestor = testing::action("Gestordeconexiones1");
        QVERIFY(gestor);
        QCOMPARE(gestor->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(gestor->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F5"));
    }

    // Exact wording for a sample of 16 entries, with at least one from each of the 14 submenus
    // plus Modulos1. The remaining help entries are only checked for leaving one line of some
    // length, in the walk over the whole menu.
    void helpEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Canales de autoentrada") << "Canalesdeautoentrada1"
                                                << "Muestra y administra el autojoin -los canales "
                                                   "que te aparecerán nada más conectarte-.";
        QTest::newRow("Cuál es el topic") << "Culeseltopicdeuncanal1"
                                          << "Te permite averiguar el topic -tema- de un canal, "
                                             "sin necesidad de que estés dentro.";
        QTest::newRow("Sistema de Away")
            << "SistemadeAwayF91"
            << "Abre la ventana del sistema de away -contestador de ausencias- del Ventisca";
        QTest::newRow("SRL-30") << "SRL301"
                                << "Hace visible el panel de configuración del SRL-30 -Secuencia "
                                   "de Acciones sobre un Nick-.";
        QTest::newRow("Quién es")
            << "Quines1"
            << "Hace un Whois -¿quién es?- para darte información sobre un usuario.";
        QTest::newRow("Por Notices") << "PorNotices1"
                                     << "Te permite una charla privada con otro usuario, pero en "
                                        "éste caso a través de notices.";
        QTest::newRow("A nick maestro") << "Anickmaestronick1"
                                        << "Cambia tu nick al nick introducido como principal.";
        QTest::newRow("Lista súper-kick") << "Listasperkick1"
                                          << "Abre la lista de los nicks que tienes para kickear "
                                             "-echar de un canal- automáticamente.";
        QTest::newRow("Sensibilidad flood")
            << "Sensibilidadfloodctcps1"
            << "Te permite configurar el nivel de sensibilidad ante el cual actuará el script ante "
               "peticiones masivas CTCP, así como ignorarlas.";
        QTest::newRow("Visualizador de logs")
            << "VisualizadordelogsF121"
            << "Abre la ventana que visualiza tus logs -conversaciones que tienes grabadas-.";
        QTest::newRow("Servidor...") << "Servidor1"
                                     << "Presenta una completa información sobre el servidor al "
                                        "que estás conectado en ése momento.";
        QTest::newRow("Nueva conexión vacía")
            << "Nuevaconexinvaca1"
            << "Abre una ventana de mIRC vacía para conectarte, sin activar la conexión.";
        QTest::newRow("Ping") << "Ping1"
                              << "Envía un CTCP Ping";
        QTest::newRow("Logs activos") << "Logsactivos1"
                                      << "Te permite visualizar los nicks o-y canales que se estén "
                                         "grabando o que tengas en la "
                                         "lista de grabación.";
        QTest::newRow("Salir y cerrar mIRC") << "SalirycerrarmIRC1"
                                             << "Te desconecta del servidor y cierra el programa.";
        QTest::newRow("Modulos") << "Modulos1"
                                 << "Te permite gestionar y listar fácilmente los módulos nativos "
                                    "o-y compatibles con el Ventisca";
    }

    // Triggers one entry and compares the complete contents of the info window with the expected
    // sentence.
    void helpEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        // Two lines are put in the window first, so the comparison proves that the entry replaces
        // the old contents. If it appended, infoLines would return three lines instead of one.
        showHelp({QStringLiteral("texto anterior"), QStringLiteral("-")});
        testing::trigger(entry);
        QCOMPARE(testing::infoLines(), QStringList{expected});
        QTRY_COMPARE(QApplication::activeWindow(), Form4);
    }

    // Walks the whole script menu: every entry that opens no window leaves one line, whatever
    // the info window showed, and brings it up whether it was hidden or not.
    void everyHelpEntryLeavesItsOneLine()
    {
        // These seven entries open a window instead of leaving a help line. An entry that changes
        // from one kind to the other must be added or removed here, and the count of 77 below must
        // follow.
        const QStringList openers
            = {QStringLiteral("Unirseauncanal1"),    QStringLiteral("Salirdeuncanal1"),
               QStringLiteral("EnviarunSMSSenD1"),   QStringLiteral("Panelgrfico1"),
               QStringLiteral("Cambiarnick1"),       QStringLiteral("Finger1"),
               QStringLiteral("Gestordeconexiones1")};
        // Only entries that can be triggered are counted, without separators or branches. By
        // branch, nested ones included: Canales 15, Mi Script 11, Usuarios 15, Listas 10,
        // Seguridad 5, Utilidades 5, Servidor IRC 7, Redes 4, Comandos CTCP 5, Grabación 3,
        // Salidas 3, and Modulos itself, which makes 84.
        const auto all = leaves(menuNamed("Ventisca1"));
        QCOMPARE(all.size(), 84);
        int helpEntries = 0;
        for (int i = 0; i < all.size(); ++i) {
            QAction *a = all.at(i);
            if (openers.contains(a->objectName()))
                continue;
            ++helpEntries;
            // The index picks the starting state: at odd positions the info window is hidden, at
            // even ones it is visible with two lines. Skipped entries still advance the index, so
            // the two states needn't alternate strictly between the entries tested.
            if (i % 2) {
                Form4->hideForm();
                // A window manager activates another window once the active one hides.
                Form1->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), Form1);
            } else {
                // Two lines, so that an entry which left the old text in place would be caught by
                // the check for exactly one line.
                showHelp({QStringLiteral("uno"), QStringLiteral("dos")});
                Form1->activateWindow();
                // The wait has to finish before the trigger. Form4 may still be active from the
                // previous round, and then the final check of this round would pass without the
                // entry having brought it forward.
                QTRY_COMPARE(QApplication::activeWindow(), Form1);
            }
            a->trigger();
            QVERIFY2(Form4->isVisible(), qPrintable(a->objectName()));
            // The size is checked before first() is called, since first() needs a list that isn't
            // empty and QVERIFY2 leaves the slot on failure. The limit of 10 characters only rules
            // out blank or stub texts; a short real one such as "Envía un CTCP Ping" has 18.
            const QStringList shown = testing::infoLines();
            QVERIFY2(shown.size() == 1, qPrintable(a->objectName()));
            QVERIFY2(shown.first().size() > 10, qPrintable(a->objectName()));
            QTRY_VERIFY2(QApplication::activeWindow() == Form4, qPrintable(a->objectName()));
        }
        // 84 entries less the 7 openers. It also guards the list of openers: a misspelt name there
        // would match nothing, and the count would come out as 78.
        QCOMPARE(helpEntries, 77);
        // Nothing but the info window opened.
        QCOMPARE(testing::visibleWindows().size(), 2);
    }

    // Chooses the entry twice, with Form1 made active in between, so the second choice has to
    // bring the panel forward again.
    void graphicPanelChosenTwiceLeavesOne()
    {
        testing::trigger("Panelgrfico1");
        QVERIFY(Form8->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form8);
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        testing::trigger("Panelgrfico1");
        QTRY_COMPARE(QApplication::activeWindow(), Form8);
        // Form1 and one panel. A second panel created by the second choice would make three. Form4
        // staying hidden shows that this entry leaves no help line.
        QCOMPARE(testing::visibleWindows().size(), 2);
        QVERIFY(!Form4->isVisible());
    }

    // The menu route to the connection dialog; the F5 tests cover the keyboard route to the same
    // Form13.
    void gestorShowsTheConnectionDialog()
    {
        testing::trigger("Gestordeconexiones1");
        QVERIFY(Form13->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form13);
        QCOMPARE(testing::visibleWindows().size(), 2);
        QVERIFY(!Form4->isVisible());
    }

    // Each name is both the row title and the value that the test compares to choose its setup. A
    // name without a matching case there would run as the main window row.
    void f5FromEveryWindow_data()
    {
        QTest::addColumn<QString>("where");
        for (const char *where : {"main window", "MDI child", "info window", "input dialog",
                                  "graphic panel", "connection dialog"})
            QTest::newRow(where) << where;
    }

    // Prepares the named window, presses F5 in it and expects Form13 in front, with whatever was
    // open before still open.
    void f5FromEveryWindow()
    {
        QFETCH(QString, where);
        // The main window row has no case of its own below and keeps this default. The MDI child
        // row keeps it as well, because a subwindow lives inside Form1 and is no top-level window.
        QWidget *window = Form1;
        if (where == QStringLiteral("MDI child")) {
            QMdiSubWindow *status = openStatusWindow();
            QVERIFY(status);
            QTRY_COMPARE(Form1->mdiArea()->activeSubWindow(), status);
            // Focus goes into the subwindow's content, so that the key press starts from the child
            // and not from the main window's own widgets.
            status->widget()->setFocus();
        } else if (where == QStringLiteral("info window")) {
            showHelp({QStringLiteral("algo")});
            window = Form4;
        } else if (where == QStringLiteral("input dialog")) {
            Form7->showForm();
            window = Form7;
            // Waits until the text field has the focus, so the row covers F5 pressed while a line
            // edit is receiving the keys.
            QTRY_COMPARE(QApplication::focusWidget(),
                         testing::findChild<tk::LineEdit>(Form7, "Edit1"));
        } else if (where == QStringLiteral("graphic panel")) {
            Form8->showForm();
            window = Form8;
        } else if (where == QStringLiteral("connection dialog")) {
            Form13->showForm();
            window = Form13;
        }
        // Counted after the setup, so the number includes the window the row opened. With the info
        // window shown it goes from 2 to 3, while in the connection dialog row Form13 is already
        // counted and the number must not change.
        const int windowsBefore = int(testing::visibleWindows().size());
        pressIn(window, Qt::Key_F5);
        QVERIFY(Form13->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form13);
        QCOMPARE(int(testing::visibleWindows().size()), windowsBefore + (window == Form13 ? 0 : 1));
        // The dialog's own fields are not touched, nor is anything else.
        if (where == QStringLiteral("info window"))
            QCOMPARE(testing::infoLines(), QStringList{QStringLiteral("algo")});
        // Opening the connection dialog must not close an input dialog that is still waiting for
        // its answer.
        if (where == QStringLiteral("input dialog"))
            QVERIFY(Form7->isVisible());
    }

    // Form13 is opened first and then covered by Form8, so F5 finds the dialog visible but not
    // active.
    void f5BringsTheOpenDialogToTheFront()
    {
        Form13->showForm();
        Form8->showForm();
        QTRY_COMPARE(QApplication::activeWindow(), Form8);
        pressIn(Form8, Qt::Key_F5);
        QTRY_COMPARE(QApplication::activeWindow(), Form13);
        // Form1, Form8 and the one Form13: the key raises the existing dialog and closes nothing.
        QCOMPARE(testing::visibleWindows().size(), 3);
    }

    // The keys come from the captions that end in [F9], [F12] and [F2]. Three keys in two windows
    // give six rows, and the window name is part of the row title because titles should be
    // distinct.
    void keysNamedInCaptionsDoNothing_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        for (const char *where : {"MDI child", "info window"}) {
            QTest::addRow("F9 in %s", where) << where << int(Qt::Key_F9);
            QTest::addRow("F12 in %s", where) << where << int(Qt::Key_F12);
            QTest::addRow("F2 in %s", where) << where << int(Qt::Key_F2);
        }
    }

    // Takes a record of the open windows, presses the key and expects the same state afterwards.
    void keysNamedInCaptionsDoNothing()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QWidget *window = Form1;
        if (where == QStringLiteral("MDI child")) {
            QVERIFY(openStatusWindow());
        } else {
            // A known line is placed in the window, so a key that triggered its entry's help text
            // would show up as changed contents even though no window opened.
            showHelp({QStringLiteral("sin cambios")});
            window = Form4;
        }
        const auto before = testing::visibleWindows();
        pressIn(window, key);
        // Lets pending events run before the comparison, so that a reaction posted to the event
        // loop isn't missed.
        QTest::qWait(0);
        // Compares the windows themselves and not just how many there are, so one window closing
        // as another opens would also fail.
        QCOMPARE(testing::visibleWindows(), before);
        // The subwindow opened for the MDI child row must survive the key, and in the other row
        // none may appear.
        QCOMPARE(testing::mdiChildren().size(), where == QStringLiteral("MDI child") ? 1 : 0);
        if (where == QStringLiteral("info window"))
            QCOMPARE(testing::infoLines(), QStringList{QStringLiteral("sin cambios")});
        else
            QVERIFY(testing::infoLines().isEmpty());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header. Without it the generated meta-object code, through which Qt Test finds
// the slots, would not be linked in.
NEVGUIA_TEST_MAIN(TestScriptMenu)
#include "tst_scriptmenu.moc"
