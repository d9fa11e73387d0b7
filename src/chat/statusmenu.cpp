/*
 * Turns a flat, constant table of menu rows into a tree of QMenu objects. buildStatusMenu walks
 * the rows once in order and keeps a stack of the menus that are open at that point, so a row's
 * level alone decides where it lands. Each command's action reports its own table row to the
 * caller's callback, and statusMenuItems gives out the same rows for reading. The order of the
 * rows therefore matters: it is both the display order and what ties items to their submenu.
 */
#include "chat/statusmenu.h"

#include <QAction>
#include <QList>
#include <QMenu>

namespace chat {

namespace {

using K = StatusMenuItem;

// The script's status-window menu as it is installed, with what each entry would do.
const StatusMenuItem kItems[] = {
    {0, K::Command, "LIMPIAR PANTALLA", "LIMPIARPANTALLA1", nullptr},
    {0, K::Separator, nullptr, "N1", nullptr},
    {0, K::Command, "Cuadro de Identificación", "CuadrodeIdentificacin1",
     "Abre el cuadro de identificación del Ventisca"},
    {0, K::Separator, nullptr, "N2", nullptr},
    {0, K::Submenu, "Cambiar nick", "Cambiarnick1", nullptr},
    {1, K::Command, "Al primer nick maestro (nevadaGUIA)", "AlprimernickmaestronevadaGUIA1",
     "Cambia tu apodo al nick principal"},
    {1, K::Command, "A nick virtual", "Anickvirtual1", "Cambia tu apodo a un nick virtual"},
    {0, K::Separator, nullptr, "N3", nullptr},
    {0, K::Submenu, "Conexión", "Conexin1", nullptr},
    {1, K::Command, "Gestor de conexiones", "Gestordeconexiones1",
     "Abre el gestor de conexiones del Ventisca"},
    {1, K::Command, "Nueva conexión vacía", "Nuevaconexinvaca1",
     "Te permite activar una nueva conexión vacía."},
    {1, K::Command, "Nueva conexión multiserver", "Nuevaconexinmultiserver1",
     "Abre una conexión multiserver."},
    {1, K::Command, "Nueva conexión cerrando la actual", "Nuevaconexincerrandolaactual1",
     "Cierra tu actual sesión y activa una nueva conexión."},
    {0, K::Submenu, "Servidor", "Servidor1", nullptr},
    {1, K::Command, "Mirar mi lag", "Mirarmilag1", "Informa sobre el lag que posees"},
    {1, K::Separator, nullptr, "N7", nullptr},
    {1, K::Command, "Lista de usuari@s", "Listadeusuaris1",
     "Lista los usuarios que están conectados a tu servidor."},
    {1, K::Command, "Lista de servidores en red", "Listadeservidoresenred1",
     "Lista los servidores que están linkados."},
    {1, K::Command, "Mapa de servidores linkados", "Mapadeservidoreslinkados1",
     "Presenta un mapa con la forma de la red de IRC en donde estás."},
    {1, K::Command, "Mensaje del día", "Mensajedelda1", "Te presenta el mensaje del día -/motd-"},
    {1, K::Command, "Time", "Time1", "Envia un time al servidor."},
    {1, K::Separator, nullptr, "N8", nullptr},
    {1, K::Command, "Información del server...", "Informacindelserver1",
     "Te presenta un completo menú con diferente información sobre el servidor de IRC."},
    {1, K::Separator, nullptr, "N9", nullptr},
    {1, K::Command, "Scan de IrCops", "ScandeIrCops1", "Scanea el servidor en busca de IrCops."},
    {0, K::Submenu, "Canales", "Canales1", nullptr},
    {1, K::Command, "Canales favoritos", "Canalesfavoritos1",
     "Abre la utilidad de tus canales preferidos."},
    {1, K::Command, "¿Quién está en el canal?", "Quinestenelcanal1",
     "Te informa sobre los nicks que están en un canal."},
    {1, K::Command, "¿Cuál es el topic de un canal?", "Culeseltopicdeuncanal1",
     "Visualiza el topic -tema- de un canal, aunque tú no estés dentro."},
    {1, K::Command, "Unirse a un canal", "Unirseauncanal1", "Te permite entrar en un canal."},
    {1, K::Command, "Cerrar todos", "Cerrartodos1", "Cierra todos los canales en donde estés."},
    {0, K::Submenu, "Varios", "Varios1", nullptr},
    {1, K::Command, "Escribir mi nick", "Escribirminick1", "Te presenta tu propio nick actual."},
    {1, K::Command, "Cambiarme el nick", "Cambiarmeelnick1", "Te permite cambiar de apodo."},
    {1, K::Separator, nullptr, "N10", nullptr},
    {1, K::Command, "Away System [F9]", "AwaySystemF91",
     "Te presenta el sistema de Away del Ventisca."},
    {1, K::Command, "Borrar ventanas [F2]", "Borrarventanas1",
     "Borra y limpia los buffers de todas las ventanas."},
    {1, K::Command, "Borrar ventanas automáticamente...", "Borrarventanasautomticamente1",
     "Te permite auto-limpiar los canales y ventanas."},
    {1, K::Command, "Lista de canales...", "Listadecanales1",
     "Realiza un listado de los canales que desees."},
    {1, K::Separator, nullptr, "N11", nullptr},
    {1, K::Command, "¿Quién es? (Whois)", "QuinesWhois1", "Realiza un whois a un nick."},
    {1, K::Command, "Charla privada...", "Charlaprivada1",
     "Abre una charla por notices o query con otro nick."},
    {0, K::Separator, nullptr, "N4", nullptr},
    {0, K::Submenu, "Timers", "Timers1", nullptr},
    {1, K::Command, "Ver timers activos", "Vertimersactivos1",
     "Visualiza los timers que posees activos en éste momento"},
    {1, K::Command, "Paralizar todos los timers", "Paralizartodoslostimers1",
     "Apaga todos los timers -contadores-."},
    {0, K::Separator, nullptr, "N5", nullptr},
    {0, K::Submenu, "Grabaciones", "Grabaciones1", nullptr},
    {1, K::Command, "Activar la grabación", "Activarlagrabacin1",
     "Activa la grabación de la ventana Status"},
    {1, K::Command, "Desactivar la grabación", "Desactivarlagrabacin1",
     "Desactiva la grabación de Status"},
    {1, K::Separator, nullptr, "N12", nullptr},
    {1, K::Command, "Guardar el buffer", "Guardarelbuffer1",
     "Guarda el buffer de almacenamiento de Status."},
    {0, K::Separator, nullptr, "N6", nullptr},
    {0, K::Command, "==Desconectar==", "Desconectar1", "Te desconecta del servidor de IRC."},
};

// The script's menu has no mnemonics: an ampersand is a plain character here.
QString plainCaption(const char *caption)
{
    // QMenu takes a single "&" as the mark of a shortcut letter and shows "&&" as one ampersand,
    // so "A & B" has to be passed as "A && B". Captions hold accented letters, hence the decoding
    // from UTF-8.
    return QString::fromUtf8(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// A view of the static table, not a copy: it stays valid for the whole run, and its elements are
// the very objects that buildStatusMenu passes to chosen.
std::span<const StatusMenuItem> statusMenuItems() { return kItems; }

// The parent owns the menu and is also the context of every command's connection, so choices stop
// being delivered once it is destroyed. It must not be null, as Qt refuses a connection without a
// context object.
QMenu *buildStatusMenu(QWidget *parent, std::function<void(const StatusMenuItem &)> chosen)
{
    auto *root = new QMenu(parent);
    root->setObjectName(QStringLiteral("menu1"));
    // menus[level] is the menu that items of that level go into.
    QList<QMenu *> menus{root};
    for (const StatusMenuItem &item : kItems) {
        // Closes the submenus deeper than this row. After the level 0 head "Cambiar nick" the list
        // is {root, sub}; its level 1 items resize to 2 and keep both, and the level 0 separator
        // N3 resizes to 1, leaving only root. Dropped pointers delete nothing, since the menus
        // belong to their parents. A row may go deeper only right after a submenu head, and by one
        // level: otherwise the list would grow with a null pointer, which is then used as the
        // menu.
        menus.resize(item.level + 1);
        QMenu *into = menus.constLast();
        // Component names are plain ASCII, with accented letters left out, so Latin-1 decoding is
        // enough here, unlike for captions.
        const QString name = QString::fromLatin1(item.name);
        switch (item.kind) {
        case StatusMenuItem::Separator:
            into->addSeparator()->setObjectName(name);
            break;
        case StatusMenuItem::Submenu: {
            QMenu *sub = into->addMenu(plainCaption(item.caption));
            sub->setObjectName(name);
            // A submenu appears in its parent's action list as this action, so the name is set on
            // both objects and a lookup by name works through either.
            sub->menuAction()->setObjectName(name);
            // Makes the new submenu the last entry, where the level + 1 rows that follow will find
            // it.
            menus.append(sub);
            break;
        }
        case StatusMenuItem::Command: {
            QAction *action = into->addAction(plainCaption(item.caption));
            action->setObjectName(name);
            // The callback is copied into each connection because the parameter is gone once this
            // function returns. The row is held by reference, which is sound only because kItems
            // has static storage; rows taken from a local table would dangle by the time an entry
            // is chosen.
            QObject::connect(action, &QAction::triggered, parent,
                             [chosen, &item] { chosen(item); });
            break;
        }
        }
    }
    return root;
}

} // namespace chat
