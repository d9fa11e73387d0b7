// The script's own Spanish menu, "&Ventisca": eleven branches and "Modulos". Nearly every entry
// explains itself in one line; the rest open the input request dialog, the graphic panel or
// the connection dialog.
#include "menus/catalogue.h"

namespace menus {

// The tables are laid out by hand, a submenu's entries beneath it: no formatter touches them.
// clang-format off

using namespace rows;

namespace {

// Builds the branch afresh from literals on each call and returns it by value; scriptMenu() calls
// it once and keeps the result. The order of the rows here is the order on screen, since
// addEntries walks the items from first to last and appends each one to the menu.
Entry channels()
{
    // Inside a row's inner braces a comma starts another help line, while literals that merely
    // follow one another are joined into one. Canalesdeautoentrada1 has two literals with no comma
    // between them, so its help is a single line; a stray comma would cut the sentence in two. The
    // space that ends the first literal keeps the words apart. Unirseauncanal1 and Salirdeuncanal1
    // carry no text: perform() answers them with Form7->showForm(), without a prompt of their own.
    return submenu("Canales1", "Canales", {
        help("Bookmarks1", "&Bookmarks",
             {"Te permite guardar y administrar cómodamente tus canales favoritos."}),
        help("Canalesdeautoentrada1", "&Canales de autoentrada",
             {"Muestra y administra el autojoin -los canales que te aparecerán nada más "
              "conectarte-."}),
        help("Protegertopic1", "&Proteger topic",
             {"Guarda y conserva los topics -títulos- para los canales que desees"}),
        help("Activos1", "&Activos",
             {"Muestra la barra de acciones rápidas, denominada -activos-."}),
        help("Configurarentradasaloscanales1", "&Configurar entradas a los canales",
             {"Configura una serie de automatismos que el script te ejecutará nada más que "
              "entres en un canal."}),
        help("Clavesdemiscanales1", "&Claves de mis canales",
             {"Guarda y administra cómodamente las claves de todos tus canales, indexadas por "
              "redes de IRC."}),
        separator("N19"),
        help("Buscarcanales1", "&Buscar canales",
             {"Realiza una serie de búsqueda de canales según los parámetros que a tí te "
              "interesen."}),
        help("Mensajesautomticos1", "&Mensajes automáticos",
             {"Especifica una serie de mensajes hacia los canales."}),
        separator("N20"),
        help("Enviartextoatodosloscanales1", "&Enviar texto a todos los canales",
             {"Envía un mensaje a todos los canales en donde te encuentres."}),
        opens("Unirseauncanal1", "&Unirse a un canal", Effect::InputRequest),
        help("Unirseauncanalconcontrasea1", "&Unirse a un canal con contraseña",
             {"Te permite unirte a un canal con contraseña."}),
        opens("Salirdeuncanal1", "&Salir de un canal", Effect::InputRequest),
        help("Culeseltopicdeuncanal1", "&Cuál es el topic de un canal?",
             {"Te permite averiguar el topic -tema- de un canal, sin necesidad de que estés "
              "dentro."}),
        separator("N21"),
        help("Prohibiracceso1", "&Prohibir acceso",
             {"Prohíbe la entrada de otros usuarios al canal especificado."}),
        help("Expulsarusuario1", "&Expulsar usuario",
             {"Expulsa a un usuario del canal especificado."}),
    });
}

// Ver1 is a submenu inside the branch. addEntries calls itself for it, so nesting needs no extra
// code: a row's kind decides whether it becomes an action, a separator or a further menu.
// Panelgrfico1 is the one row of this branch that opens a window of its own, Form8, instead of
// showing help.
Entry ownScript()
{
    // A key in square brackets, such as [F9] here or [F12] and [F2] among the utilities, is part
    // of the caption text and binds nothing. Short-cuts come from the separate QKeySequence
    // argument, which these rows leave at its empty default, so addEntry skips setShortcut for
    // them.
    return submenu("MiScript1", "Mi Script", {
        help("SistemadeAwayF91", "&Sistema de Away [F9]",
             {"Abre la ventana del sistema de away -contestador de ausencias- del Ventisca"}),
        help("ThemesdelAway1", "&Themes del Away",
             {"Te permite configurar los diferentes conjuntos de colores para el anuncio del "
              "away."}),
        help("Agenda1", "&Agenda",
             {"Abre la agenda del mIRC."}),
        separator("N22"),
        submenu("Ver1", "&Ver...", {
            opens("Panelgrfico1", "&Panel gráfico", Effect::GraphicPanel),
            help("Panelcentral1", "&Panel central",
                 {"Te permite configurar, desde una utilidad gráfica, las diferentes opciones y "
                  "comandos del script, así como incorporar nuevos."}),
            help("Barradeentrada1", "&Barra de entrada",
                 {"Hace visible la barra flotante de entrada."}),
            help("SRL301", "&SRL-30",
                 {"Hace visible el panel de configuración del SRL-30 -Secuencia de Acciones "
                  "sobre un Nick-."}),
        }),
        separator("N23"),
        help("Personalizarsonidos1", "&Personalizar sonidos",
             {"Te permite personalizar los diferentes sonidos del script."}),
        help("Personalizarfunciones1", "&Personalizar funciones",
             {"Abre el panel para configurar todas las opciones internas del Ventisca"}),
        help("Iconosgestuales1", "&Iconos gestuales",
             {"Te permite activar/desactivar los iconos gestuales que otros usuarios pueden "
              "enviarte."}),
        help("ThemesXTS1", "&Themes XTS",
             {"Te informa del theme XTS cargado y confirma la carga, en su caso."}),
    });
}

// Two of the names differ by their last digit alone: Cambiarminick1 is the submenu and
// Cambiarminick2 a row inside it. addEntries copies the names into Qt object names, for a submenu
// both on the QMenu and on its menu action, so a lookup by name depends on keeping them distinct.
Entry users()
{
    // EnviarunSMSSenD1 is built with asks(), which sets the InputPrompt effect and stores the
    // prompt in the entry; perform() then hands that text to Form7->showWithPrompt(). A row made
    // with opens() and InputRequest would reach the same dialog without it.
    return submenu("Usuarios1", "Usuarios", {
        help("Antiqueries1", "&Antiqueries",
             {"Te permite personalizar el antiqueries, que es la utilidad mediante la cual "
              "puedes evitar que otros nicks te envién mensajes privados."}),
        // This prompt is what makes the dialog's OK send the text to the phone.
        asks("EnviarunSMSSenD1", "&Enviar un SMS-SenD", "Introduce el texto:"),
        submenu("Privados1", "Privados...", {
            help("PorQuery1", "&Por Query",
                 {"Te permite abrirle una charla privada con un usuario."}),
            help("PorNotices1", "&Por Notices",
                 {"Te permite una charla privada con otro usuario, pero en éste caso a través "
                  "de notices."}),
        }),
        help("Notificar1", "&Notificar",
             {"Te permite enviarle un notice suelto a un usuario."}),
        help("Invitarusuarioauncanal1", "&Invitar usuario a un canal",
             {"Te permite invitar un usuario a un canal en donde tú seas operador."}),
        help("Quines1", "&Quién es?",
             {"Hace un Whois -¿quién es?- para darte información sobre un usuario."}),
        help("Whowas1", "&Whowas",
             {"Hace un Whowas para darte información obsoleta del usuario. Sólo funciona en "
              "algunas redes de IRC."}),
        separator("N24"),
        help("Ignorarusuario1", "&Ignorar usuario",
             {"Introduce un usuario en tu lista de Ignorados, para que no te moleste."}),
        help("Quitarignorealusuario1", "&Quitar ignore al usuario",
             {"Quita de la lista de ignorados al usuario especificado."}),
        help("PonerSilence1", "&Poner +Silence",
             {"Pone un ignore mediante el servidor -denominado Silence-. No funciona en todas "
              "las redes."}),
        help("QuitarSilence1", "&Quitar -Silence",
             {"Retira al usuario del Silence previamente puesto. No todas las redes de IRC "
              "soportan éstos comandos."}),
        separator("N25"),
        submenu("Cambiarminick1", "Cambiar mi nick...", {
            help("Anickmaestronick1", "&A nick maestro (nick)",
                 {"Cambia tu nick al nick introducido como principal."}),
            help("Anickvirtual1", "&A nick virtual",
                 {"Cambia tu nick a un apodo temporal."}),
            help("Cambiarminick2", "&Cambiar mi nick",
                 {"Cambia tu nick real."}),
        }),
    });
}

// Apart from the separator, each row here is a help text: choosing one explains the list and opens
// none. Turning a row into a real command means building it with opens() and an Effect that
// perform() handles in its switch.
Entry lists()
{
    // The separator's own name, N26, is what ends up in the menu as an object name. The "-" that
    // separator() stores as its caption is not used by addEntries, which calls addSeparator()
    // without any text.
    return submenu("Listas1", "Listas", {
        help("Listaprotegidos1", "&Lista protegidos",
             {"Abre la lista de los nicks que tienes protegidos."}),
        help("Listaautovoces1", "&Lista autovoces",
             {"Abre la lista de los nicks que tienes en el autoVoz"}),
        help("ListaautoDevoz1", "&Lista autoDevoz",
             {"Abre la lista de los nicks a los que les retirarás la voz automáticamente."}),
        help("Listaautoops1", "&Lista autoops",
             {"Abre la lista de los nicks que tienes en AutoOP."}),
        help("Listanotify1", "&Lista notify",
             {"Abre la lista de los nicks que tienes para que seas notificado en cuanto entren "
              "en el IRC."}),
        help("Listaignorados1", "&Lista ignorados",
             {"Abre la lista de los nicks que tienes ignorados."}),
        help("Listanegra1", "&Lista negra",
             {"Abre la lista de los nicks que tienes para vengarte."}),
        help("Listasperkick1", "&Lista súper-kick",
             {"Abre la lista de los nicks que tienes para kickear -echar de un canal- "
              "automáticamente."}),
        help("Listaquerynotices1", "&Lista query-notices",
             {"Abre la lista de los nicks que tienes para que sus notices se vean en ventana "
              "aparte."}),
        separator("N26"),
        help("Botsdeservicio1", "&Bots de servicio",
             {"Abre la lista de los bots de servicio y gestores de tu red de IRC preferida."}),
    });
}

// Separator numbers run on from branch to branch in the order scriptMenu() lists them: N19 to N21
// in channels(), N22 and N23 in ownScript(), and so on up to N31 in recording(). A separator added
// in the middle needs a number not yet taken if the names are to stay unique.
Entry security()
{
    // The ampersand marks the letter that chooses a row from the keyboard. Letters repeat here,
    // with P on two rows and S on three; for a shared letter Qt moves the selection from one such
    // row to the next instead of triggering one.
    return submenu("Seguridad1", "Seguridad", {
        help("Proteccionespersonales1", "&Protecciones personales",
             {"Te permite configurar una seguridad mínima para evitarte molestias en el IRC."}),
        help("Proteccindeservicios1", "&Protección de servicios",
             {"Te permite configurar el nivel de seguridad para evitarte ataques por denegación "
              "de servicios."}),
        help("Sensibilidadfloodctcps1", "&Sensibilidad flood ctcp's",
             {"Te permite configurar el nivel de sensibilidad ante el cual actuará el script "
              "ante peticiones masivas CTCP, así como ignorarlas."}),
        separator("N27"),
        help("Scandetroyanos1", "&Scan de troyanos",
             {"Abre la utilidad incorporada para scanear tu PC en busca de troyanos."}),
        help("Scandepuertos1", "&Scan de puertos",
             {"Abre la utilidad incorporada para scanear los puertos de tu PC"}),
    });
}

// The literals pass through text(), which decodes them as UTF-8, so this source has to stay saved
// in that encoding. In another one, the accented letters of captions and help would come out wrong
// while the plain ASCII object names would still match.
Entry utilities()
{
    return submenu("Utilidades1", "Utilidades", {
        help("Cuadernodeapuntes1", "&Cuaderno de apuntes",
             {"Abre el sencillo y simple cuaderno que te permite anotar apuntes rápidos."}),
        help("Medidordelag1", "&Medidor de lag",
             {"Te permite personalizar el medidor de lag -retraso que sufres en el IRC-."}),
        help("VisualizadordelogsF121", "&Visualizador de logs [F12]",
             {"Abre la ventana que visualiza tus logs -conversaciones que tienes grabadas-."}),
        help("Completadores1", "&Completadores",
             {"Te permite configurar auto-completadores para evitarte tener que escribir "
              "repetidamente frases."}),
        separator("N28"),
        help("BorrartodaslasventanasF21", "&Borrar todas las ventanas [F2]",
             {"Borra todos los buffers y ventanas de una sola vez."}),
    });
}

// Cambiarnick1 is separate from the Cambiarminick rows of users(): it has its own name and asks
// for the nick through the input dialog, where those show help.
Entry ircServer()
{
    // Dots at the end of a caption have no effect on behaviour. Servidor1 ends in "..." like the
    // submenus Ver1 and Privados1, yet it is a plain help row, because its kind comes from help()
    // and not from the caption.
    return submenu("ServidorIRC1", "Servidor IRC", {
        help("Gestordenicksregistrados1", "&Gestor de nicks registrados",
             {"Te permite configurar los nicks que tengas registrados en el IRC, junto con sus "
              "claves y su servidor."}),
        asks("Cambiarnick1", "&Cambiar nick", "Teclea el nuevo apodo:"),
        help("ScanndeIrCops1", "&Scann de IrCops",
             {"Te permite scanear el servidor IRC en busca de los IRCops que estén activos."}),
        help("Modosdeusuario1", "&Modos de usuario",
             {"Configura los modos de usuario con multitud de opciones y niveles que puedes "
              "elegir."}),
        help("Accionarmismodosahora1", "&Accionar mis modos ahora",
             {"Te permite accionar los modos configurados en ése mismo instante."}),
        separator("N29"),
        help("Comandosdebots1", "&Comandos de bots",
             {"Gestiona y guarda los comandos de los bots de tu red de IRC, que puedes "
              "actualizar y modificar en cualquier momento."}),
        separator("N30"),
        help("Servidor1", "&Servidor...",
             {"Presenta una completa información sobre el servidor al que estás conectado en "
              "ése momento."}),
    });
}

// Holds the one row of this menu with a working short-cut. addEntry gives it application-wide
// reach, so F5 opens Form13 from whichever window of the program is active. Binding F5 to a second
// action with the same reach would make the key ambiguous, and Qt would then trigger neither
// directly.
Entry networks()
{
    // The key is passed as the fourth argument of opens(), and the caption does not mention it.
    // The three rows below it leave the argument out and so stay without a short-cut.
    return submenu("Redes1", "Redes", {
        opens("Gestordeconexiones1", "&Gestor de conexiones", Effect::ConnectionDialog,
              QKeySequence(Qt::Key_F5)),
        help("Nuevaconexinvaca1", "&Nueva conexión vacía",
             {"Abre una ventana de mIRC vacía para conectarte, sin activar la conexión."}),
        help("Nuevaconexinmultiserver1", "&Nueva conexión multiserver",
             {"Abre una nueva ventana de conexión, y a la vez te pregunta el puerto y el "
              "servidor al que quieres entrar."}),
        help("Nuevaconexincerrandolaactual1", "&Nueva conexión cerrando la actual",
             {"Cierra la actual y activa una nueva conexión."}),
    });
}

// Ping1, Time1, Version1 and Otro1 send nothing to anyone: perform() passes their text to
// showHelp(). Finger1 differs, as it opens the input dialog with a prompt for the nick.
Entry ctcpCommands()
{
    return submenu("ComandosCTCP1", "Comandos CTCP", {
        help("Ping1", "&Ping",
             {"Envía un CTCP Ping"}),
        help("Time1", "&Time",
             {"Envía un CTCP Time"}),
        help("Version1", "&Version",
             {"Envía un CTCP Version"}),
        asks("Finger1", "&Finger", "Escribe el nick:"),
        help("Otro1", "&Otro",
             {"Te permite enviar el CTCP que tú desees."}),
    });
}

// Object names leave out accented letters instead of replacing them: "Grabación" gives Grabacin1
// and "Desactivar grabación" gives Desactivargrabacin1. Code that looks an action up by name has
// to use this spelling, which can't be worked out from a caption with its accents simply removed.
Entry recording()
{
    return submenu("Grabacin1", "Grabación", {
        help("Grabarcontenidodelaventana1", "&Grabar contenido de la ventana",
             {"Graba el contenido de la ventana activa."}),
        help("Desactivargrabacin1", "&Desactivar grabación",
             {"Desactiva la grabación de la ventana, si se estuviera grabando."}),
        separator("N31"),
        help("Logsactivos1", "&Logs activos",
             {"Te permite visualizar los nicks o-y canales que se estén grabando o que tengas "
              "en la lista de grabación."}),
    });
}

// None of these rows leaves a channel, disconnects or quits, although their texts speak of it.
// Closing the program from a menu goes through Effect::Exit and the main window's exit command,
// and no row here has that effect.
Entry exits()
{
    return submenu("Salidas1", "Salidas", {
        help("Salirdetodosloscanales1", "&Salir de todos los canales",
             {"Sale de todos los canales sin desconectarte del servidor de IRC."}),
        help("SalirdelIRC1", "&Salir del IRC",
             {"Te desconecta del servidor de IRC"}),
        help("SalirycerrarmIRC1", "&Salir y cerrar mIRC",
             {"Te desconecta del servidor y cierra el programa."}),
    });
}

} // namespace

// Returns a reference, and callers may keep pointers into the tree. addEntry relies on this: its
// triggered handler captures the Entry by reference and reads it whenever the user picks the row,
// so the table has to outlive the menu bar and must not be rebuilt or resized.
const Entry &scriptMenu()
{
    // Built on the first call and kept until the program ends. The branches appear in the order
    // listed, and the calls in the braces also run in that order. Each result is copied into the
    // vector, because an initializer list gives out const elements; that cost is paid once.
    // Modulos1 is a help row placed directly at the top level, beside the submenus.
    static const Entry menu = submenu("Ventisca1", "&Ventisca", {
        channels(),
        ownScript(),
        users(),
        lists(),
        security(),
        utilities(),
        ircServer(),
        networks(),
        ctcpCommands(),
        recording(),
        exits(),
        help("Modulos1", "Modulos",
             {"Te permite gestionar y listar fácilmente los módulos nativos o-y compatibles con "
              "el Ventisca"}),
    });
    // Later calls skip the building and return the same object, so addresses taken from an earlier
    // call remain valid.
    return menu;
}

// clang-format on

} // namespace menus
