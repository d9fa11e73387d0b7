/*
 * Holds the status window's context menu as one table and turns that table into Qt menus. The
 * table is a tree of rows built once; buildStatusMenu makes the root menu and addEntries walks the
 * rows, calling itself for each submenu. A triggered action hands its own row back to the caller's
 * function, which decides what to do from the row's effect and help lines. The actions refer to
 * the rows in place, so the table has to outlive the menus.
 */
#include "chat/statusmenu.h"

#include <QAction>
#include <QList>
#include <QMenu>

namespace chat {

namespace {

// The tables are laid out by hand, a submenu's entries beneath it: no formatter touches them.
// clang-format off

using namespace menus::rows;

// The script's status-window menu as it is installed, with what each entry would do.
const menus::Entry &statusMenuTable()
{
    // Built on the first call and kept until the program ends, which lets callers and menu actions
    // hold references to its rows. The order of the rows is the order on screen, but the numbers
    // of the separators do not follow it: N7 to N11 sit inside submenus that come before N4. Key
    // names such as [F9] and [F2] are part of the caption only, as no row here sets a shortcut.
    // The root's empty caption is never shown, since only its name and its items are used.
    static const menus::Entry menu = submenu("menu1", "", {
        opens("LIMPIARPANTALLA1", "LIMPIAR PANTALLA", menus::Effect::ClearWindow),
        separator("N1"),
        help("CuadrodeIdentificacin1", "Cuadro de Identificación",
             {"Abre el cuadro de identificación del Ventisca"}),
        separator("N2"),
        submenu("Cambiarnick1", "Cambiar nick", {
            help("AlprimernickmaestronevadaGUIA1", "Al primer nick maestro (nevadaGUIA)",
                 {"Cambia tu apodo al nick principal"}),
            help("Anickvirtual1", "A nick virtual", {"Cambia tu apodo a un nick virtual"}),
        }),
        separator("N3"),
        submenu("Conexin1", "Conexión", {
            help("Gestordeconexiones1", "Gestor de conexiones",
                 {"Abre el gestor de conexiones del Ventisca"}),
            help("Nuevaconexinvaca1", "Nueva conexión vacía",
                 {"Te permite activar una nueva conexión vacía."}),
            help("Nuevaconexinmultiserver1", "Nueva conexión multiserver",
                 {"Abre una conexión multiserver."}),
            help("Nuevaconexincerrandolaactual1", "Nueva conexión cerrando la actual",
                 {"Cierra tu actual sesión y activa una nueva conexión."}),
        }),
        submenu("Servidor1", "Servidor", {
            help("Mirarmilag1", "Mirar mi lag", {"Informa sobre el lag que posees"}),
            separator("N7"),
            help("Listadeusuaris1", "Lista de usuari@s",
                 {"Lista los usuarios que están conectados a tu servidor."}),
            help("Listadeservidoresenred1", "Lista de servidores en red",
                 {"Lista los servidores que están linkados."}),
            help("Mapadeservidoreslinkados1", "Mapa de servidores linkados",
                 {"Presenta un mapa con la forma de la red de IRC en donde estás."}),
            help("Mensajedelda1", "Mensaje del día", {"Te presenta el mensaje del día -/motd-"}),
            help("Time1", "Time", {"Envia un time al servidor."}),
            separator("N8"),
            help("Informacindelserver1", "Información del server...",
                 {"Te presenta un completo menú con diferente información sobre el servidor de "
                  "IRC."}),
            separator("N9"),
            help("ScandeIrCops1", "Scan de IrCops", {"Scanea el servidor en busca de IrCops."}),
        }),
        submenu("Canales1", "Canales", {
            help("Canalesfavoritos1", "Canales favoritos",
                 {"Abre la utilidad de tus canales preferidos."}),
            help("Quinestenelcanal1", "¿Quién está en el canal?",
                 {"Te informa sobre los nicks que están en un canal."}),
            help("Culeseltopicdeuncanal1", "¿Cuál es el topic de un canal?",
                 {"Visualiza el topic -tema- de un canal, aunque tú no estés dentro."}),
            help("Unirseauncanal1", "Unirse a un canal", {"Te permite entrar en un canal."}),
            help("Cerrartodos1", "Cerrar todos", {"Cierra todos los canales en donde estés."}),
        }),
        submenu("Varios1", "Varios", {
            help("Escribirminick1", "Escribir mi nick", {"Te presenta tu propio nick actual."}),
            help("Cambiarmeelnick1", "Cambiarme el nick", {"Te permite cambiar de apodo."}),
            separator("N10"),
            help("AwaySystemF91", "Away System [F9]",
                 {"Te presenta el sistema de Away del Ventisca."}),
            help("Borrarventanas1", "Borrar ventanas [F2]",
                 {"Borra y limpia los buffers de todas las ventanas."}),
            help("Borrarventanasautomticamente1", "Borrar ventanas automáticamente...",
                 {"Te permite auto-limpiar los canales y ventanas."}),
            help("Listadecanales1", "Lista de canales...",
                 {"Realiza un listado de los canales que desees."}),
            separator("N11"),
            help("QuinesWhois1", "¿Quién es? (Whois)", {"Realiza un whois a un nick."}),
            help("Charlaprivada1", "Charla privada...",
                 {"Abre una charla por notices o query con otro nick."}),
        }),
        separator("N4"),
        submenu("Timers1", "Timers", {
            help("Vertimersactivos1", "Ver timers activos",
                 {"Visualiza los timers que posees activos en éste momento"}),
            help("Paralizartodoslostimers1", "Paralizar todos los timers",
                 {"Apaga todos los timers -contadores-."}),
        }),
        separator("N5"),
        submenu("Grabaciones1", "Grabaciones", {
            help("Activarlagrabacin1", "Activar la grabación",
                 {"Activa la grabación de la ventana Status"}),
            help("Desactivarlagrabacin1", "Desactivar la grabación",
                 {"Desactiva la grabación de Status"}),
            separator("N12"),
            help("Guardarelbuffer1", "Guardar el buffer",
                 {"Guarda el buffer de almacenamiento de Status."}),
        }),
        separator("N6"),
        help("Desconectar1", "==Desconectar==", {"Te desconecta del servidor de IRC."}),
    });
    return menu;
}

// clang-format on

// The script's menu has no mnemonics: an ampersand is a plain character here.
QString plainCaption(const QString &caption)
{
    // Qt takes a single "&" in an action's text as the mark of a mnemonic and shows "&&" as one
    // ampersand, so "A & B" has to be passed as "A && B". The copy is needed because replace
    // changes the string it is called on.
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

const menus::Entry &statusMenu() { return statusMenuTable(); }

namespace {

// Appends the rows to the menu in table order and descends into a submenu as soon as it meets one.
// For Cambiarnick1 it creates the submenu, adds that submenu's two entries in the inner call, then
// goes on with separator N3 in the outer menu. Only kind, name, caption and items are read here: a
// shortcut or check mark given to a row would have no effect without code for it in this function.
void addEntries(QMenu *into, const std::vector<menus::Entry> &entries, QWidget *owner,
                const std::function<void(const menus::Entry &)> &chosen)
{
    for (const menus::Entry &entry : entries) {
        switch (entry.kind) {
        case menus::Kind::Separator:
            into->addSeparator()->setObjectName(entry.name);
            break;
        case menus::Kind::Submenu: {
            QMenu *sub = into->addMenu(plainCaption(entry.caption));
            sub->setObjectName(entry.name);
            // A submenu is two objects, the menu and the action that stands for it in the menu
            // above. Both get the row's name, so a search by object name finds either one,
            // depending on the type asked for.
            sub->menuAction()->setObjectName(entry.name);
            addEntries(sub, entry.items, owner, chosen);
            break;
        }
        case menus::Kind::Entry: {
            QAction *action = into->addAction(plainCaption(entry.caption));
            action->setObjectName(entry.name);
            // The function is copied into each connection, but the row is captured by reference:
            // the loop variable is itself a reference, so this points into the table and not at
            // something that ends with the loop. Passing a temporary list of entries would leave
            // the actions with dangling rows. With owner as the context object, Qt drops the
            // connection when owner is destroyed, so chosen is not called after that.
            QObject::connect(action, &QAction::triggered, owner,
                             [chosen, &entry] { chosen(entry); });
            break;
        }
        }
    }
}

} // namespace

// The parent owns the returned menu and is also the context of every connection, so it must not be
// null: Qt refuses to connect with a null context, and the entries would then do nothing. Each
// call builds a new tree of menus over the same shared table.
QMenu *buildStatusMenu(QWidget *parent, std::function<void(const menus::Entry &)> chosen)
{
    const menus::Entry &table = statusMenuTable();
    auto *root = new QMenu(parent);
    root->setObjectName(table.name);
    addEntries(root, table.items, parent, chosen);
    return root;
}

} // namespace chat
