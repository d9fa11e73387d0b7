// The client's own English menus. Every entry but six explains in Spanish what the real
// client's command does.
#include "menus/catalogue.h"

namespace menus {

// The tables are laid out by hand, a submenu's entries beneath it: no formatter touches them.
// clang-format off

using namespace rows;

// Built on the first call and kept until the program ends, like the other menus below. Each later
// call returns the same object, so references and pointers to it stay valid. A help() row carries
// the lines it shows, and an opens() row carries an Effect instead.
const Entry &fileMenu()
{
    // The "Alt+E" in a caption is only text: the row passes no key sequence, unlike the F1 rows in
    // helpMenu(). Separator names run on from menu to menu, N1 to N3 here and N4 to N7 in
    // viewMenu(), so an added separator needs a number not yet taken.
    static const Entry menu = submenu("File1", "&File", {
        help("RecentServers1", "&Recent Servers",
             {"Muestra una lista con los servidores más recientemente utilizados"}),
        separator("N1"),
        help("Connect1", "&Connect", {"Nos conecta y desconecta del servidor"}),
        help("Disconnect1", "Dis&connect", {"Nos conecta y desconecta del servidor"}),
        separator("N2"),
        opens("SelectServer1", "Select S&erver...  Alt+E", Effect::OptionsDialog),
        separator("N3"),
        opens("Exit1", "E&xit", Effect::Exit),
    });
    return menu;
}

// Only the Colors row opens a dialog. Options1 merely explains itself; among the menus here, the
// row that leads to the options dialog is Select Server in fileMenu().
const Entry &viewMenu()
{
    // The bars cannot really be hidden here, so their marks stay on.
    static const Entry menu = submenu("View1", "&View", {
        checkedHelp("Menubat1", "&Menubar", {"Hace visible/invisible la barra de menús"}),
        checkedHelp("Toolbar1", "&Toolbar",
                    {"Hace visible/invisible la barra de herramientas del mIRC"}),
        checkedHelp("Switchbar1", "&Switchbar",
                    {"Hace visible/invisible la barra de selección de canales -switchbar-"}),
        separator("N4"),
        help("Favorites2", "Fa&vorites", {"Modifica la ubicación del menú Favoritos"}),
        separator("N5"),
        help("Options1", "&Options...",
             {"Abre el diálogo con todas las opciones del programa mIRC"}),
        separator("N6"),
        help("NotifyListAltN1", "&Notify List... Alt+N",
             {"Abre la ventana con los nicks que estén en el IRC y que tengamos en el notify"}),
        help("URLListAltU1", "&URL List... Alt+U",
             {"Abre la ventana con las URLs que el mIRC haya -si están activadas-."}),
        separator("N7"),
        opens("ColorsAltK1", "&Colors... Alt+K", Effect::ColoursDialog),
        help("Font1", "&Font...", {"Abre el diálogo para seleccionar las fuentes."}),
    });
    return menu;
}

const Entry &favoritesMenu()
{
    // Commas decide the number of lines shown. RecentChannels1 has two literals with no comma
    // between them, which join into one line, while Tertulia1 has eight strings parted by commas
    // and so eight lines. A lost comma still compiles and silently merges two lines.
    static const Entry menu = submenu("Favorites1", "F&avorites", {
        help("RecentChannels1", "&Recent Channels",
             {"Presenta una lista con el historial de los canales en los que has entrado "
              "últimamente."}),
        separator("N8"),
        help("AddtoFavorites1", "&Add to Favorites", {"Añade un canal a tus favoritos."}),
        help("OrganizeFavorites1", "&Organize Favorites",
             {"Abre la ventana de canales favoritos."}),
        separator("N9"),
        // Opens no channel: the text leads the user through the status window instead.
        help("Tertulia1", "#Tertulia",
             {"Te permite entrar en el canal especificado.",
              "Para entrar en un canal desde éste simulador del mIRC, haz lo siguiente:",
              "-",
              "* Abre la ventana Status",
              "-",
              "* Escribe en la barra de edición: /join #Tertulia",
              "-",
              "* A continuación, pulsa la tecla Intro."}),
    });
    return menu;
}

// Holds no opens() row, so choosing an entry here only explains it. Its OptionsAltO1 differs in
// name from Options1 in viewMenu() and Options2 in windowMenu(), which keeps the three options
// rows apart.
const Entry &toolsMenu()
{
    static const Entry menu = submenu("Tools1", "&Tools", {
        help("ChannelsListAltL1", "Channels &List... Alt+L",
             {"Te permite configurar la búsqueda de canales."}),
        separator("N10"),
        help("ScriptsEditorAltR1", "Sc&ripts Editor... Alt+R",
             {"Abre el editor de scripts del mIRC."}),
        separator("N11"),
        help("SendFileAltS1", "&Send File... Alt+S",
             {"Abre el cuadro de diálogo para enviar un archivo a un nick."}),
        help("ChatAltC1", "&Chat... Alt+C",
             {"Abre el cuadro de diálogo para establecer una charla directa -dcc chat-."}),
        separator("N12"),
        help("ReceivedFiles1", "Received &Files...", {"Abre la carpeta de archivos recibidos."}),
        help("LogFiles1", "Log Fil&es...",
             {"Abre la ventana del listado de archivos de conversaciones -logs- guardadas."}),
        separator("N13"),
        help("AddressBookAltB1", "Address &Book... Alt+B",
             {"Abre la libreta de direcciones, donde podrás configurar la apariencia, color y "
              "comportamiento de diferentes nicks."}),
        help("OnlineTimerAltI1", "Online T&imer... Alt+I",
             {"Activa-desactiva el contador de tiempo online."}),
        help("FingerAltG1", "Fin&ger... Alt+G",
             {"Envía un comando finger al usuario especificado."}),
        separator("N14"),
        help("OptionsAltO1", "&Options... Alt+O",
             {"Este menú es el mismo que en View, y nos abre el diálogo de configuración del "
              "mIRC."}),
    });
    return menu;
}

// Tile and Cascade carry effects of their own, unlike the rows below them.
const Entry &windowMenu()
{
    // Lists no windows, and its Close only explains itself.
    static const Entry menu = submenu("Window1", "&Window", {
        opens("Tile1", "&Tile", Effect::Tile),
        opens("Cascade1", "&Cascade", Effect::Cascade),
        separator("N15"),
        help("Options2", "&Options...",
             {"Permite activar diferentes opciones de comportamiento de las distintas ventanas "
              "del mIRC."}),
        separator("N16"),
        help("CloseAltZ1", "Clo&se   Alt+Z", {"Cierra la ventana activa."}),
    });
    return menu;
}

const Entry &helpMenu()
{
    // The first two rows pass a real key sequence as the last argument, F1 and Shift+F1, so their
    // captions need not spell the keys out.
    static const Entry menu = submenu("Help1", "&Help", {
        help("Contents1", "&Contents", {"Abre el archivo de ayuda del mIRC."},
             QKeySequence(Qt::Key_F1)),
        help("Search1", "&Search...", {"Abre la búsqueda de la ayuda en el mIRC."},
             QKeySequence(Qt::SHIFT | Qt::Key_F1)),
        separator("N17"),
        help("LatestNews1", "&Latest News...",
             {"Nos presenta las últimas noticias referidas al programa mIRC."}),
        help("MessageBoard1", "&Message Board...", {"Nos envía a la web de mensajes del mIRC."}),
        separator("N18"),
        opens("AboutmIRC1", "&About mIRC...", Effect::AboutWindow),
    });
    return menu;
}

// Returns a new vector on each call, but its pointers lead to the same static tables, which
// callers must not delete. The pointers hold only because each menu function returns a reference
// to a static object; a table local to its call would leave them dangling.
std::vector<const Entry *> menuBarMenus()
{
    // The order of this list is the order on the bar. The script's menu comes from scriptMenu()
    // and stands fifth, between Tools and Window.
    return {&fileMenu(),   &viewMenu(),   &favoritesMenu(), &toolsMenu(),
            &scriptMenu(), &windowMenu(), &helpMenu()};
}

// clang-format on

} // namespace menus
