// Every explanation that a window gives the mouse, reached with the keyboard alone: each row
// opens its window with keys, walks to one element with keys (Tab, F6, the arrows), acts on it
// with keys (Space, Enter, Alt+Enter, Shift+F10, the Menu key, a mnemonic, typing) and reads
// what appears: the info window, the window's own text area, a tool-tip, a window shown. No
// mouse event reaches the program during any case. The texts are the windows' own, as their
// definitions give them.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/widgets/memo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

namespace {

using testing::keyTarget;
using testing::press;
using testing::windowNamed;

// Counts every mouse button event that reaches the program.
class MouseWatch : public QObject
{
public:
    // Compared with 0 in cleanup() and otherwise unused. One press can add more than 1, since Qt
    // hands an ignored mouse event on to the parent widget and the filter sees that delivery too;
    // only zero or not zero has a meaning here.
    int events = 0;

protected:
    // Installed on qApp, so it sees an event before the receiver does, whichever widget that is.
    // Mouse moves and wheel turns fall under default and are not counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        // The event always goes on to its receiver. Returning true would swallow it, and the watch
        // would then change the behaviour it observes.
        return false;
    }
};

// Compares object names from the focus widget upwards, but climbs only from a child of a QComboBox
// to the box itself. With the focus in the editor of ComboBox1 the first pass compares the
// editor's name, the second finds ComboBox1. A field inside a group box does not count as the
// group box. False when nothing has the focus.
bool focusIs(const QString &name)
{
    for (QWidget *w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->objectName() == name)
            return true;
        // A drop-down box's editor stands for the box.
        if (!qobject_cast<QWidget *>(w->parent()) || !w->parentWidget()->inherits("QComboBox"))
            break;
    }
    return false;
}

// The focus on a control of the same kind beside the element: F6 has reached its part.
bool focusBeside(QWidget *element)
{
    // The element itself does not count, and the class must be exactly the same, as the
    // meta-objects are compared by address. A null element gives false, so play() can pass on a
    // name it did not find.
    QWidget *focus = QApplication::focusWidget();
    return focus && element && focus != element && focus->parentWidget() == element->parentWidget()
        && focus->metaObject() == element->metaObject();
}

// One word of the scripts that play() reads, with the key press it stands for. The name is looked
// up whole: "Shift+F10" is an entry of its own and is not taken apart at the plus sign.
struct KeyName
{
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
};

// Names match exactly, including case, and a key that has no entry here makes the script fail as
// unknown. Shift+Tab needs Key_Backtab together with the Shift modifier, because that is how Qt
// reports the key. F1 has no entry, so the case that needs it calls press() directly.
const KeyName kKeys[] = {
    {"Tab", Qt::Key_Tab, {}},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"F6", Qt::Key_F6, {}},
    {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier},
    {"Space", Qt::Key_Space, {}},
    {"Enter", Qt::Key_Return, {}},
    {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
    {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
    {"Menu", Qt::Key_Menu, {}},
    {"Escape", Qt::Key_Escape, {}},
    {"Up", Qt::Key_Up, {}},
    {"Down", Qt::Key_Down, {}},
    {"Left", Qt::Key_Left, {}},
    {"Right", Qt::Key_Right, {}},
    {"Home", Qt::Key_Home, {}},
    {"End", Qt::Key_End, {}},
    {"F5", Qt::Key_F5, {}},
};

// Plays a key script: key names separated by blanks; "Tab*" and "F6*" press the key (at least
// once) until the element has the focus ("Tab*Name": until Name has it; "F6*" also stops on a
// control of the element's kind beside it, where the arrows take over); "Right*", "Down*" go on
// until the element; "Alt+X" is a mnemonic; 'text' types text.
void play(QWidget *window, const QString &element, const QString &script)
{
    // The split happens before quotes are looked at, so typed text cannot contain a blank: 'a b'
    // would become the two steps 'a and b', and the second would fail as an unknown key.
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1Char('\''))) {
            // Drops the two quotes: 'x' becomes x' after mid(1) and x after chopped(1). Both
            // quotes have to be there, as chopped() needs at least one character to remove.
            QTest::keyClicks(keyTarget(), step.mid(1).chopped(1));
            QCoreApplication::processEvents();
            continue;
        }
        // Position of the star, or -1 for a step that is pressed just once. "Tab*Button3" has it
        // at 3, which gives the key Tab and the goal Button3; "Tab*" gives Tab and the row's own
        // element; "Tab" leaves the goal empty and unused.
        const qsizetype star = step.indexOf(QLatin1Char('*'));
        const QString keyName = star < 0 ? step : step.left(star);
        const QString until = star < 0     ? QString()
            : step.mid(star + 1).isEmpty() ? element
                                           : step.mid(star + 1);
        // Five characters means Alt+ and one letter. "Alt+C" becomes Key_A + 2, which is Key_C,
        // with Alt; the letter has to be one of A to Z. "Alt+Enter" is longer and goes on to the
        // table below.
        if (keyName.startsWith(QLatin1String("Alt+")) && keyName.size() == 5) {
            press(Qt::Key_A + (keyName.at(4).toUpper().unicode() - 'A'), Qt::AltModifier);
            continue;
        }
        const auto *key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName &k) {
            return keyName == QLatin1String(k.name);
        });
        // A failed check returns from play() alone, not from the test that called it. A caller
        // that goes on to read results has to ask QTest::currentTestFailed() first.
        QVERIFY2(key != std::end(kKeys), qPrintable(QStringLiteral("unknown key ") + keyName));
        if (star < 0) {
            press(key->key, key->mods);
            continue;
        }
        // May be null if the window has no such child. The walk still works then, because
        // focusIs() goes by name and focusBeside() accepts null.
        QWidget *target = window->findChild<QWidget *>(until);
        // The arrows go on from where they are; Tab and F6 leave at least once.
        const bool leaves = keyName == QLatin1String("Tab") || keyName == QLatin1String("F6")
            || keyName == QLatin1String("Shift+Tab") || keyName == QLatin1String("Shift+F6");
        // In "F6* Right*" for Image2 the F6 already lands on the hot spot, so Right* starts with
        // there set and presses nothing. A Tab* that starts on its goal still presses, and has to
        // come round to it again.
        bool there = !leaves && focusIs(until);
        // At most 40 presses. The focus may circle for ever without meeting the goal, so the limit
        // turns an unreachable element into a failure instead of a hang.
        for (int i = 0; i < 40 && !there; ++i) {
            press(key->key, key->mods);
            // For Image9, F6 enters the toolbar at Image2: not the goal, but a neighbour of the
            // same class, so the step ends there and the following Right* walks the rest. Only
            // plain F6 has this second way to stop; Shift+F6* would have to hit the named element.
            there = focusIs(until) || (keyName == QLatin1String("F6") && focusBeside(target));
        }
        QVERIFY2(there,
                 qPrintable(QStringLiteral("%1 never reached %2; the focus is on %3")
                                .arg(keyName, until,
                                     QApplication::focusWidget()
                                         ? QApplication::focusWidget()->objectName()
                                         : QStringLiteral("nothing"))));
    }
}

// How long a case waits for what its keys should bring (a mnemonic's click, a tool-tip) before
// it fails; everything else happens while the key is handled.
constexpr int kPatience = 5000;

// What a row expects to see, which also decides how its expected list is read. Info and Own: the
// complete lines of the info window or of the window's Memo1. OwnEnd: only the last lines of
// Memo1. ToolTip: its text, or an empty list for no tip. Window and Hidden: an object name.
// Arranged: "tile" or "cascade". Level: the label's text, then the memo's single line.
enum class Shows { Info, Own, OwnEnd, ToolTip, Window, Hidden, Arranged, Level };

} // namespace

// Lets QTest store a Shows value in a data column and QFETCH read it back. It has to stand at
// global scope, after the unnamed namespace is closed, since the macro specialises a Qt template.
Q_DECLARE_METATYPE(Shows)

class TestKeyReach : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and before each data row, so a row starts with a
    // fresh session and a count of 0. The watch goes in after beginSession(), which leaves
    // whatever the start-up does out of the count.
    void init()
    {
        beginSession();
        m_mouse = new MouseWatch;
        qApp->installEventFilter(m_mouse);
    }
    void cleanup()
    {
        // Read before anything is torn down, so that the count covers the keys of the case and not
        // the closing of its windows.
        QCOMPARE(m_mouse->events, 0);
        // Destroying a QObject also takes it off the application's filter list, so no
        // removeEventFilter() is needed.
        delete m_mouse;
        testing::closePopups();
        // A tool-tip belongs to the application rather than to a session. One left over could be
        // seen by the next row, and the Image19 row expects to find none.
        QToolTip::hideText();
        endSession();
    }

    // QtTest pairs the two by name: the _data function fills the table first, then
    // everyExplanationByKeys() runs once for each row.
    void everyExplanationByKeys_data();
    void everyExplanationByKeys();
    void f6GoesRoundTheMainWindowsPanes();
    void hotSpotShowsItsFocusOnlyWhileTheKeyboardIsOnIt();
    void toolbarTheSameWithAScreenReader();
    void escapeInTheInfoWindowGivesTheKeyboardBack();
    void tabLeavesTheColoursExplanation();

private:
    // Opens the row's window with keys and gives it the keyboard.
    QWidget *open(const QString &where);

    // Has no parent and is owned here: made in init(), deleted in cleanup(), and valid only
    // between the two.
    MouseWatch *m_mouse = nullptr;
};

// The places build on each other: "start" presses nothing, "status" adds Space, and the places
// after it add Enter and then their own keys. Returns null for an unknown place or when the
// phone's prompt does not become active. The window returned need not be active yet, so a caller
// waits for that before it plays a script.
QWidget *TestKeyReach::open(const QString &where)
{
    // The main window starts with the keyboard on Status.
    if (where == QLatin1String("start"))
        return Form1;
    // Status, then Enter in its command line: the status and channel windows.
    press(Qt::Key_Space);
    // Leaves before the Enter below, so rows on the status window run without the one that brings
    // up the channel window.
    if (where == QLatin1String("status"))
        return windowNamed(QStringLiteral("TForm3"));
    press(Qt::Key_Return);
    // Both names stand for the same state of the program and differ in the window handed back.
    // That window is where the row's element is looked up: the toolbar and switchbar under Form1,
    // the text and the nick list under TForm2.
    if (where == QLatin1String("channel") || where == QLatin1String("main"))
        return where == QLatin1String("main") ? Form1 : windowNamed(QStringLiteral("TForm2"));
    if (where == QLatin1String("central")) {
        // The status window has a Memo1 as well. The walk starts in the channel window, where the
        // keyboard is, and ends at the first focus of that name.
        play(Form1, QStringLiteral("Memo1"), QStringLiteral("Tab* Alt+Enter"));
        return windowNamed(QStringLiteral("TForm9"));
    }
    if (where == QLatin1String("colours")) {
        play(Form1, QStringLiteral("Image9"), QStringLiteral("F6* Right* Enter"));
        return windowNamed(QStringLiteral("TForm5"));
    }
    if (where == QLatin1String("about") || where == QLatin1String("modeller")) {
        // F6* stops on a hot spot beside Image19, and End then jumps to the last one, so no count
        // of arrow presses is needed.
        play(Form1, QStringLiteral("Image19"), QStringLiteral("F6* End Enter"));
        if (where == QLatin1String("modeller"))
            play(windowNamed(QStringLiteral("TForm6")), QStringLiteral("Button2"),
                 QStringLiteral("Tab* Space"));
        return windowNamed(where == QLatin1String("about") ? QStringLiteral("TForm6")
                                                           : QStringLiteral("TForm11"));
    }
    if (where == QLatin1String("connection")) {
        press(Qt::Key_F5);
        return windowNamed(QStringLiteral("TForm13"));
    }
    if (where == QLatin1String("options")) {
        // File > Select Server, from the menu bar by its mnemonics.
        press(Qt::Key_F, Qt::AltModifier);
        // With the menu open a letter alone picks its entry, hence no Alt on the second press.
        press(Qt::Key_E);
        return windowNamed(QStringLiteral("TForm12"));
    }
    if (where == QLatin1String("phone")) {
        // Triggered through its action instead of a key; the keyboard part of this place begins in
        // the prompt that it opens.
        testing::action(QStringLiteral("EnviarunSMSSenD1"))->trigger();
        QWidget *prompt = windowNamed(QStringLiteral("TForm7"));
        // The text below is typed to wherever the keyboard is, so the prompt has to be active
        // first or the letters could end up in another window. The null result makes the row fail
        // with "did not open".
        if (!QTest::qWaitFor([prompt] { return QApplication::activeWindow() == prompt; }))
            return nullptr;
        QTest::keyClicks(keyTarget(), QStringLiteral("hola"));
        play(prompt, QStringLiteral("Button1"), QStringLiteral("Tab* Space"));
        return windowNamed(QStringLiteral("TForm10"));
    }
    // A misspelt place in the table ends here and is reported by the caller's check, not by a
    // crash.
    return nullptr;
}

void TestKeyReach::everyExplanationByKeys_data()
{
    // Column names and types have to match the variables that QFETCH declares in
    // everyExplanationByKeys(); a mismatch shows up only at run time.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Shows>("shows");
    QTest::addColumn<QStringList>("expected");

    // Place, element and keys together form the row's tag, such as "main Image2: F6* Enter", which
    // can also be given on the command line to run that row alone. Two rows on one element
    // therefore need different keys to be told apart.
    const auto row = [](const char *where, const char *element, const char *keys, Shows shows,
                        const QStringList &expected) {
        QTest::addRow("%s %s: %s", where, element, keys)
            << QString::fromLatin1(where) << QString::fromLatin1(element)
            << QString::fromLatin1(keys) << shows << expected;
    };
    // The expected texts contain accented letters, so they are decoded as UTF-8, while names and
    // scripts are plain ASCII and go through fromLatin1().
    const auto one = [](const char *utf8) { return QStringList{QString::fromUtf8(utf8)}; };

    // The main window: the toolbar's hot spots (their tool-tips and what five of them do) and
    // the switchbar, with the status and channel windows open.
    const struct
    {
        const char *spot;
        const char *tip;
    } tips[] = {
        {"Image2", "Connect/Disconnect"},
        {"Image3", "Options"},
        {"Image4", "Carpeta de favoritos"},
        {"Image5", "Carpeta de Canales"},
        {"Image6", "Editor de scripts"},
        {"Image7", "Libreta de direcciones"},
        {"Image8", "Contador"},
        {"Image9", "Diálogo de colores del mIRC"},
        {"Image10", "Enviar archivo"},
        {"Image11", "DCC Chat"},
        {"Image12", "Opciones DCC"},
        {"Image13", "Carpeta de archivos recibidos"},
        {"Image14", "Listado de grabaciones guardadas"},
        {"Image15", "Ventana de notify"},
        {"Image16", "Ventana de URL's"},
        {"Image17", "Tile"},
        {"Image18", "Cascade"},
    };
    // One script fits all the spots: from Image2, where F6 enters, Right* presses nothing for
    // Image2 itself and three times for Image5.
    for (const auto &t : tips)
        row("main", t.spot, "F6* Right*", Shows::ToolTip, one(t.tip));
    // The empty list asks for the opposite of the rows above: the focus is on the spot and no tip
    // with text shows.
    row("main", "Image19", "F6* End", Shows::ToolTip, {});
    const QStringList connect = {
        QStringLiteral("Te permite Conectar/Desconectar del último servidor al que hayas entrado."),
        QStringLiteral("-"),
        QStringLiteral("Puedes entrar más facilmente a un servidor de IRC con el comando /xconn de "
                       "tu Ventisca"),
        QStringLiteral("-"),
        QStringLiteral("O pulsando F5"),
        QStringLiteral("-"),
        QStringLiteral("O desde el menú Ventisca, siguiendo la ruta: Redes/Gestor de conexiones."),
    };
    row("main", "Image2", "F6* Enter", Shows::Info, connect);
    row("main", "Image2", "F6* Space", Shows::Info, connect);
    row("main", "Image9", "F6* Right* Enter", Shows::Window, {QStringLiteral("TForm5")});
    row("main", "Image17", "F6* Right* Space", Shows::Arranged, {QStringLiteral("tile")});
    row("main", "Image18", "F6* Right* Enter", Shows::Arranged, {QStringLiteral("cascade")});
    row("main", "Image19", "F6* End Enter", Shows::Window, {QStringLiteral("TForm6")});
    // Needs "start", because the other places have already opened the status window and the row
    // would prove nothing. The keyboard begins on Button1, so F6* leaves it, passes the toolbar
    // and comes back before Space presses the button.
    row("start", "Button1", "F6* Space", Shows::Window, {QStringLiteral("TForm3")});
    // F6 enters the switchbar at Button1, which is named as the first goal; Tab* then goes on to
    // Button2, the row's element.
    row("main", "Button2", "F6*Button1 Tab* Space", Shows::Info,
        one("Botones de la Switchbar. Con ellos podrás cambiar entre las diferentes ventanas."));

    // The channel window: its right presses, the nick list's double click, and the channel
    // central dialog that a double click in the text opens.
    const QStringList text = {
        QStringLiteral("-"),
        QStringLiteral("La ventana de canal posee su propio menú contextual, que se obtiene "
                       "pulsando el botón derecho del ratón."),
        QStringLiteral("Se denomina -channel menú-, y, principalmente, integra opciones para el "
                       "control del canal en donde te encuentres."),
        QStringLiteral("-"),
    };
    const QStringList nicks = {
        QStringLiteral("-"),
        QStringLiteral("Con doble click, abrirás query hacia el nick seleccionado."),
        QStringLiteral("Ésta se denomina la lista de nicks, y posee su propio menú contextual."),
        QStringLiteral("-"),
    };
    // Shift+F10 and Menu each get a row, as they are separate key codes. The nick list's rows also
    // read Memo1, since its explanation is added to the window's text; only the end is compared,
    // so earlier lines do not matter.
    row("channel", "Memo1", "Tab* Shift+F10", Shows::OwnEnd, text);
    row("channel", "Memo1", "Tab* Menu", Shows::OwnEnd, text);
    row("channel", "ListBox1", "Tab* Shift+F10", Shows::OwnEnd, nicks);
    row("channel", "ListBox1", "Tab* Menu", Shows::OwnEnd, nicks);
    // Down comes first so that a nick is selected when Enter stands in for the double click.
    row("channel", "ListBox1", "Tab* Down Enter", Shows::OwnEnd,
        {QStringLiteral("-"),
         QStringLiteral("Con doble click, abrirás una ventana para charlar privadamente con el "
                        "nick seleccionado."),
         QStringLiteral("-")});
    row("channel", "Memo1", "Tab* Alt+Enter", Shows::Window, {QStringLiteral("TForm9")});

    // The status window's context menu, from the keyboard.
    row("status", "Memo1", "Tab* Shift+F10 Down Down Enter", Shows::OwnEnd,
        {QStringLiteral("-"), QStringLiteral("Abre el cuadro de identificación del Ventisca")});

    // The channel central dialog: each control replaces the dialog's own text with its line.
    const struct
    {
        const char *name;
        const char *keys;
        const char *line;
    } central[] = {
        {"Button1", "Tab* Space", "Listado de nicks baneados -prohibido que entren en el canal-."},
        {"Button2", "Alt+X", "Listado de nicks exceptuados."},
        {"Button3", "Tab* Space", "Listado de nicks invitados."},
        {"Button4", "Tab* Enter", "Vacía la lista o la dirección seleccionada."},
        {"Button5", "Tab* Space", "Te permite editar la máscara de los nicks."},
        {"CheckBox1", "Tab* Space",
         "Con ello activado, sólo los Operadores podrán cambiar el tema del canal."},
        {"CheckBox2", "Tab* Space", "Impides que entren mensajes externos al canal."},
        {"CheckBox3", "Tab* Space",
         "Solamente podrán entrar aquéllos nicks que sean invitados a hacerlo."},
        {"CheckBox4", "Tab* Space", "Puedes moderar el canal: no todo el mundo podrá hablar."},
        {"CheckBox5", "Tab* Space",
         "Te permite introducir una clave, y sólo quienes la conozcan podrán entrar al canal."},
        {"CheckBox6", "Tab* Space", "El canal es privado: no podrán listarlo."},
        {"CheckBox7", "Tab* Space", "El canal es secreto, no aparece en la lista de canales."},
        {"CheckBox8", "Tab* Space", "Limitas el canal al número de usuarios especificado."},
        {"ComboBox1", "End 'x'", "Te permite modificar el tema del canal."},
    };
    // Own compares the whole of Memo1, so a line left behind by the dialog's first text or by
    // another control fails the row. The ComboBox1 script has no walk in it and relies on the
    // dialog opening with the keyboard already in that box; Alt+X works from any control.
    for (const auto &c : central)
        row("central", c.name, c.keys, Shows::Own, one(c.line));

    // The colours dialog: every part explains itself in the overlay.
    const char *swatch
        = "Selecciona un color, o bien, con doble click, abre el diálogo de colores de Windows.";
    const struct
    {
        const char *name;
        const char *keys;
        const char *line;
    } colours[] = {
        {"ComboBox1", "Down", "Selecciona una Scheme -temática de colores- del listado."},
        {"Button1", "Tab* Space", "Permite configurar una nueva scheme."},
        {"Button2", "Tab* Space", "Permite eliminar la scheme actualmente seleccionada."},
        {"ListBox1", "Tab* Space",
         "Selecciona el color de fondo para las ventanas, así como el color de los diferentes "
         "eventos."},
        {"ListBox2", "Tab* Down",
         "Selecciona el color de fondo de la lista de nicks, así como los diferentes colores de "
         "sus grupos."},
        {"Edit1", "Tab*", "Selecciona el color del campo de edición de envío de texto."},
        {"Edit2", "Tab*", "Selecciona el color del campo de edición dinámico y opcional."},
        {"Edit2", "Tab*Button3 Shift+Tab*",
         "Selecciona el color del campo de edición dinámico y opcional."},
        {"Button3", "Tab* Space", "Resetea todos los colores al mIRC por defecto."},
        {"Button6", "Tab* Space", "Abre la ayuda del mIRC."},
        {"Panel1", "F6*", swatch},
        {"Panel1", "F6* Space", swatch},
        {"Panel9", "F6* Down", swatch},
        {"Panel16", "F6* Down Right*", swatch},
    };
    // Scripts that end in "Tab*" or "F6*" expect the explanation on arrival, with nothing pressed
    // afterwards. Edit2 has a second row that goes past it to Button3 and returns with Shift+Tab,
    // so arriving backwards is covered too.
    for (const auto &c : colours)
        row("colours", c.name, c.keys, Shows::Own, one(c.line));
    // Panels 2 to 8 are reached along the first row of swatches. The name's buffer lives until the
    // end of the call, which is long enough because row() copies it into a QString.
    for (int i = 2; i <= 8; ++i)
        row("colours", qPrintable(QStringLiteral("Panel%1").arg(i)), "F6* Right*", Shows::Own,
            one(swatch));
    // Down moves to the second row of swatches and Right* goes along it. With Panel1, Panel9 and
    // Panel16 from the table, the two loops make 16 swatches.
    for (int i = 10; i <= 15; ++i)
        row("colours", qPrintable(QStringLiteral("Panel%1").arg(i)), "F6* Down Right*", Shows::Own,
            one(swatch));
    // Space on Button1 first brings up the explanation in Panel17; F6* then walks to Label3, where
    // the second Space puts the panel away. Without the first half the panel would be hidden from
    // the start and the check would prove nothing.
    row("colours", "Label3", "Tab*Button1 Space F6* Space", Shows::Hidden,
        {QStringLiteral("Panel17")});
    row("colours", "Button4", "Tab* Space", Shows::Hidden, {QStringLiteral("TForm5")});
    row("colours", "Button5", "Tab* Enter", Shows::Hidden, {QStringLiteral("TForm5")});

    // The options dialog: every part explains itself in the info window.
    const char *outline = "Lista desplegable con todas las opciones del mIRC. Con doble click "
                          "la despliegas. La vista actual es la vista con las opciones de "
                          "conexión.";
    const struct
    {
        const char *name;
        const char *keys;
        const char *line;
    } options[] = {
        {"Outline1", "Space", outline},
        {"Outline1", "Enter", outline},
        {"Outline1", "Down", outline},
        {"Edit1", "Tab*",
         "Aquí puedes incorporar tu nombre completo. Puedes poner uno ficticio que te guste"},
        {"Edit2", "Tab*",
         "En éste campo puedes poner una dirección e-mail. Se usará en la mask, puedes poner la "
         "que sea"},
        {"Edit3", "Tab*",
         "Aquí incorporas tu nick o apodo, es el nombre con el que te verán los otros usuarios"},
        {"Edit4", "Tab*",
         "Aquí incorporas un nick alternativo, que será usado en caso de que tu Nickname ya esté "
         "siendo usado por otra persona. Intenta poner uno que no sea muy común, una mezcla de "
         "letras y números, como por ejemplo: abcd987"},
        {"CheckBox1", "Tab* Space",
         "Si no quieres que los demás usuarios puedan verte si te buscan en el IRC, marca ésta "
         "casilla"},
        {"Label6", "F6*",
         "Aquí te aparecerá el nombre del servidor que está siendo usado. Puedes ver la lista "
         "pulsando sobre el botón que está al lado de -Connect To Server-"},
        {"Label6", "F6* Enter",
         "Aquí te aparecerá el nombre del servidor que está siendo usado. Puedes ver la lista "
         "pulsando sobre el botón que está al lado de -Connect To Server-"},
        {"CheckBox2", "Tab* Space",
         "Si ya estás conectado a un servidor de IRC, pero quieres conectarte a la vez a otro "
         "diferente, marca esta casilla y te aparecerá una nueva ventana mIRC de Status para el "
         "nuevo servidor"},
        {"Button1", "Alt+C",
         "Una vez tengas rellenados todos los campos, pulsa éste botón y te conectarás al "
         "servidor"},
        {"Button2", "Tab* Space",
         "Aquí te aparecerá la lista de servidores que tienes guardados en el mIRC. Si usas el "
         "Ventisca, puedes pulsar F5 o teclear el comando /xconn para que te aparezca el "
         "diálogo, mucho más sencillo que éste, y con las mismas opciones"},
    };
    // Outline1 has no Tab* because the dialog opens with the keyboard on it. The fields explain
    // themselves on arrival, so a walk to Edit4 can set off others on its way; Info compares all
    // lines, which means the last explanation has to replace the earlier ones.
    for (const auto &o : options)
        row("options", o.name, o.keys, Shows::Info, one(o.line));

    // The connection dialog: likewise; the Multiserver controls say what their twins say.
    const char *nick = "Aquí puedes escribir tu nick: el apodo con el que los demás te verán en "
                       "la red. En caso de estar ocupado, el Ventisca te pondrá otro aleatorio";
    // Shared by Button1 and its twin Button3, as the other constants here are by their own pairs,
    // so both halves of the dialog are held to one text.
    const char *save = "Éste botón te permite guardar la información que hayas introducido, para "
                       "no tener que volver a escribirla otra vez";
    const char *ident
        = "En éste campo incorporas tu ident, un identificador que el server usará para tu mask";
    const char *name
        = "En éste campo incorporas tu nombre, puede ser un nombre real o cualquiera que te guste";
    const char *mail
        = "En éste campo incorporas tu e-mail, puede ser cualquier dirección de e-mail válida";
    // The two blanks before -Otros belong to the text being compared. Closing them up here would
    // make the rows of Edit5 and Edit10 fail.
    const char *server = "En éste campo puedes introducir un nuevo servidor de IRC, o escribirlo "
                         "a mano, o cogerlo de la lista de servidores que obtendras al pulsar "
                         "sobre el botón de  -Otros servidores IRC-";
    const char *conn = "Pulsando éste botón el Ventisca intentará conectarte al servidor";
    const struct
    {
        const char *name;
        const char *keys;
        const char *line;
    } connection[] = {
        {"GroupBox1", "F6*",
         "Éstos campos configura el uniserver: usará la ventana actual para conectarte sin "
         "abrirte nuevas ventanas"},
        {"GroupBox2", "F6 F6",
         "Éstos campos configura el multiserver: es decir, te abre una nueva ventana de conexión "
         "respetando las conexiones que ya tengas abiertas"},
        {"GroupBox2", "Shift+F6 Space",
         "Éstos campos configura el multiserver: es decir, te abre una nueva ventana de conexión "
         "respetando las conexiones que ya tengas abiertas"},
        {"Edit1", "Tab*", nick},
        {"Button1", "Tab* Space", save},
        {"Edit2", "Tab*", ident},
        {"Edit3", "Tab*", name},
        {"Edit4", "Tab*", mail},
        {"Edit5", "Tab*", server},
        {"Button2", "Tab* Enter", conn},
        {"Edit6", "Tab*", nick},
        {"Button3", "Tab* Space", save},
        {"Edit7", "Tab*", ident},
        {"Edit8", "Tab*", name},
        {"Edit9", "Tab*", mail},
        {"Edit10", "Tab*", server},
        {"Edit10", "Shift+Tab*", server},
        {"Button4", "Tab* Space", conn},
        {"Edit11", "Tab*",
         "Personaliza tu página web para que la puedas publicitar y dar a los demás cuando estés "
         "conectado"},
        {"CheckBox1", "Tab* Space", "Evita que ésta ventana te aparezca la próxima vez"},
        {"CheckBox2", "Tab* Space",
         "Reinicia tu información de identificador en el IRC -lo que escribas en el campo "
         "Ident-"},
        {"Button5", "Alt+O",
         "Te permite administrar tus servidores de IRC, incorporar nuevos y borrar los que no te "
         "interesen"},
    };
    // GroupBox2 is reached with two plain F6 presses, because F6* could stop at GroupBox1, a
    // control of the same kind beside it. Plain steps check no arrival: the text in the info
    // window is what tells the two boxes apart.
    for (const auto &c : connection)
        row("connection", c.name, c.keys, Shows::Info, one(c.line));

    // The phone: its two explanations in its own screen, and the picture's double click.
    row("phone", "Button1", "Tab* Space", Shows::Own,
        one("Respondes al nick con otro mensaje SMS-SenD."));
    row("phone", "Button2", "Tab* Space", Shows::Own,
        one("Te permite ignorar al nick que te ha enviado el SMS-SenD para que no te pueda "
            "envíar más."));
    // Memo1 is the phone's own screen, a control and not a window, so the Hidden check looks it up
    // inside TForm10.
    row("phone", "Image1", "F6* Enter", Shows::Hidden, {QStringLiteral("Memo1")});
    row("phone", "Button3", "Tab* Space", Shows::Hidden, {QStringLiteral("TForm10")});

    // The about window's two buttons.
    row("about", "Button1", "Tab* Space", Shows::Hidden, {QStringLiteral("TForm6")});
    // open() takes this same way to reach "modeller", so a failure here brings down the outline
    // rows below as well.
    row("about", "Button2", "Tab* Space", Shows::Window, {QStringLiteral("TForm11")});

    // The working modeller: each level of its outline, the first one included.
    const struct
    {
        const char *keys;
        const char *label;
        const char *line;
    } levels[] = {
        {"Space", "Primer nivel",
         "Motor y depurador interno del mIRC. Compilador en tiempo de ejecución y monitorización "
         "de comandos."},
        {"Enter", "Primer nivel",
         "Motor y depurador interno del mIRC. Compilador en tiempo de ejecución y monitorización "
         "de comandos."},
        {"Enter Down", "Segundo nivel",
         "Archivos imprescindibles de carga del Ventisca nativos ini y mrc."},
        {"Enter Down Enter Down", "Tercer nivel",
         "Archivos de soporte e intérpretes de acciones dat e identificadores alias integrados "
         "de gestión y reconocimiento modulares."},
        {"Enter Down Enter Down Enter Down", "Cuarto nivel",
         "Parses y gestión de estabilidad intrínsecos del mIRC, control de iterrelación con el "
         "script y transparencia hacia el usuario."},
        {"Enter Down Enter Down Enter Down Enter Down", "Quinto nivel",
         "Aplicaciones externas consideradas secundarias del script. Escaneadores y utilidades "
         "prescindibles."},
    };
    // Each "Enter Down" opens the current entry and steps to the one below it, one level deeper:
    // none stays on the first level, four pairs reach the fifth. Level reads label and memo
    // together, so both have to follow the move.
    for (const auto &l : levels)
        row("modeller", "Outline1", l.keys, Shows::Level,
            {QString::fromUtf8(l.label), QString::fromUtf8(l.line)});
}

// Runs one row: open the place, wait until its window has the keyboard, play the script, then
// judge the result in the way that shows selects. The steps cannot change places, since keys sent
// before the window is active could go elsewhere.
void TestKeyReach::everyExplanationByKeys()
{
    QFETCH(QString, where);
    QFETCH(QString, element);
    QFETCH(QString, keys);
    QFETCH(Shows, shows);
    QFETCH(QStringList, expected);

    QWidget *window = open(where);
    QVERIFY2(window, qPrintable(QStringLiteral("%1 did not open").arg(where)));
    QTRY_VERIFY2(window->isVisible(), qPrintable(where));
    // An MDI child is never the active window itself; window() gives its top-level window, which
    // is the one to compare. For a dialog it returns the dialog.
    QTRY_COMPARE(QApplication::activeWindow(), window->window());
    // Looked up only for the check: a wrong name in the table is reported at once and clearly, not
    // after a walk of 40 presses.
    QWidget *control = window->findChild<QWidget *>(element);
    QVERIFY2(control, qPrintable(QStringLiteral("no %1 in %2").arg(element, where)));
    play(window, element, keys);
    // A failed step inside play() has returned only from play(). Without this test the checks
    // below would run on a half-played script and report a second, misleading failure.
    if (QTest::currentTestFailed())
        return;

    const QString failure = QStringLiteral("%1 of %2 by %3").arg(element, where, keys);
    switch (shows) {
    case Shows::Info: {
        QTRY_VERIFY2_WITH_TIMEOUT(windowNamed(QStringLiteral("TForm4"))->isVisible(),
                                  qPrintable(failure), kPatience);
        // A mnemonic presses its button a moment later, as a click does.
        QTRY_COMPARE_WITH_TIMEOUT(testing::infoLines(), expected, kPatience);
        // Asked for with the keyboard, the text comes up but the keyboard stays where it was.
        QCoreApplication::processEvents();
        // Tested once and without a wait, because the claim is that the activation never moved. A
        // waiting check could pass after the keyboard had gone to the info window and come back.
        QVERIFY2(QApplication::activeWindow() == window->window(), qPrintable(failure));
        // Looser than focusIs() alone, since a mnemonic such as Alt+C acts without having to move
        // the focus to its button. Any focus inside the row's window will do, or none; a focus in
        // another window fails.
        QVERIFY2(focusIs(element) || !QApplication::focusWidget()
                     || QApplication::focusWidget()->window() == window->window(),
                 qPrintable(failure));
        break;
    }
    case Shows::Own:
    case Shows::OwnEnd: {
        auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        // A snapshot taken as soon as the keys are handled. OwnEnd is judged by it alone, while
        // Own reads the memo anew on every try, as its text may arrive later.
        const QStringList lines = tk::lines(memo);
        if (shows == Shows::Own) {
            // A mnemonic presses its button a moment later, as a click does.
            QTRY_VERIFY2_WITH_TIMEOUT(tk::lines(memo) == expected,
                                      qPrintable(failure + QStringLiteral(": ")
                                                 + tk::lines(memo).join(QLatin1Char('|'))),
                                      kPatience);
            QVERIFY2(tk::lines(memo) == expected,
                     qPrintable(failure + QStringLiteral(": ") + lines.join(QLatin1Char('|'))));
            // The colours dialog keeps its explanation in the overlay Panel17, where the right
            // text could sit unseen, so the panel has to be showing too.
            if (where == QLatin1String("colours"))
                QVERIFY2(window->findChild<QWidget *>(QStringLiteral("Panel17"))->isVisible(),
                         qPrintable(failure));
        } else {
            // With 10 lines and 4 expected, mid(6) yields the last four. The size is compared
            // first, so a text shorter than expected fails there and mid() is never given a
            // negative start.
            QVERIFY2(lines.size() >= expected.size()
                         && lines.mid(lines.size() - expected.size()) == expected,
                     qPrintable(failure + QStringLiteral(": ")
                                + lines.mid(std::max<qsizetype>(0, lines.size() - 4))
                                      .join(QLatin1Char('|'))));
        }
        break;
    }
    case Shows::ToolTip:
        QVERIFY2(focusIs(element), qPrintable(failure));
        // Passes with no tip on the screen, and also with a visible one that has no text.
        if (expected.isEmpty()) {
            QVERIFY2(!QToolTip::isVisible() || QToolTip::text().isEmpty(), qPrintable(failure));
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(QToolTip::isVisible(), qPrintable(failure), kPatience);
            QCOMPARE(QToolTip::text(), expected.first());
        }
        break;
    case Shows::Window: {
        QWidget *shown = windowNamed(expected.first());
        // The window has to exist before its visibility can be waited for; a null result fails
        // here and is not dereferenced below.
        QVERIFY2(shown, qPrintable(failure));
        QTRY_VERIFY2(shown->isVisible(), qPrintable(failure));
        break;
    }
    case Shows::Hidden: {
        // The prefix decides where to look: "TForm5" is one of the program's windows, while
        // "Panel17" or "Memo1" is a control inside the row's own window.
        QWidget *gone = expected.first().startsWith(QLatin1String("TForm"))
            ? windowNamed(expected.first())
            : window->findChild<QWidget *>(expected.first());
        // The object must still be found. These rows expect something hidden, not destroyed, and
        // the wait below goes on using the pointer.
        QVERIFY2(gone, qPrintable(failure));
        QTRY_VERIFY2(!gone->isVisible(), qPrintable(failure));
        break;
    }
    case Shows::Arranged: {
        const auto children = testing::mdiChildren();
        // The comparison below is between exactly two windows, the status and the channel window,
        // which the place "main" has opened.
        QCOMPARE(children.size(), 2);
        const QRect a = children.at(0)->geometry();
        const QRect b = children.at(1)->geometry();
        if (expected.first() == QLatin1String("tile")) {
            // One above the other, each as wide as the area.
            const int width = Form1->mdiArea()->viewport()->width();
            QVERIFY2(a.width() == width && b.width() == width && a.x() == 0 && b.x() == 0,
                     qPrintable(failure));
            QVERIFY2(a.y() != b.y(), qPrintable(failure));
        } else {
            // The same size, one a step down and right of the other.
            QVERIFY2(a.size() == b.size(), qPrintable(failure));
            // The sign depends on which child comes first in the list: a step of (20,20) and one
            // of (-20,-20) both pass. (0,0) fails, as one window would then cover the other.
            const QPoint d = b.topLeft() - a.topLeft();
            QVERIFY2(d.x() == d.y() && d.x() != 0, qPrintable(failure));
        }
        break;
    }
    case Shows::Level: {
        auto *label = window->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(label && memo);
        // Adds the label's actual text to the message, so a failure shows which level the outline
        // had reached.
        QVERIFY2(label->text() == expected.at(0), qPrintable(failure + label->text()));
        QCOMPARE(tk::lines(memo), QStringList{expected.at(1)});
        break;
    }
    }
}

// F6 goes from the channel window to the toolbar, the switchbar and back; Shift+F6 the other
// way round. "#Tertulia" is one Tab away from Status once it shows.
void TestKeyReach::f6GoesRoundTheMainWindowsPanes()
{
    open(QStringLiteral("main"));
    QWidget *channel = windowNamed(QStringLiteral("TForm2"));
    // The lists below count from this spot, the channel window's command line, so the case waits
    // until the keyboard is really there before the first F6.
    QTRY_VERIFY(channel && channel->findChild<QWidget *>(QStringLiteral("Edit1"))->hasFocus());
    // Where each press should land, starting from Edit1: toolbar, switchbar, and with the third
    // press the channel window again.
    const QStringList forward
        = {QStringLiteral("Image2"), QStringLiteral("Button1"), QStringLiteral("Edit1")};
    for (const QString &name : forward) {
        press(Qt::Key_F6);
        QVERIFY2(focusIs(name), qPrintable(name));
    }
    // The status window also has an Edit1, so the name alone does not show which child got the
    // keyboard back.
    QVERIFY(channel->isAncestorOf(QApplication::focusWidget()));
    // The same circle from the same start, so only the first two stops change places.
    const QStringList backward
        = {QStringLiteral("Button1"), QStringLiteral("Image2"), QStringLiteral("Edit1")};
    for (const QString &name : backward) {
        press(Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY2(focusIs(name), qPrintable(name));
    }
    // Each part keeps where its keyboard was: the toolbar its hot spot, the switchbar its
    // button, the child its control.
    play(Form1, QStringLiteral("Image5"), QStringLiteral("F6 Right Right Right"));
    QVERIFY(focusIs(QStringLiteral("Image5")));
    // Leaves the toolbar from Image5 and moves the switchbar's focus off its first button. Both
    // panes are now somewhere other than their entry points Image2 and Button1, which is what lets
    // the next round show that they remember.
    play(Form1, QStringLiteral("Button2"), QStringLiteral("F6 Tab"));
    QVERIFY(focusIs(QStringLiteral("Button2")));
    press(Qt::Key_F6);
    QVERIFY(channel->isAncestorOf(QApplication::focusWidget()));
    // A toolbar that forgot its place would put the focus on Image2 here, and the switchbar would
    // give Button1 two steps further on.
    press(Qt::Key_F6);
    QVERIFY(focusIs(QStringLiteral("Image5")));
    press(Qt::Key_F6);
    QVERIFY(focusIs(QStringLiteral("Button2")));
}

// The mouse never puts a focus mark on a hot spot; the keyboard does, and takes it along.
void TestKeyReach::hotSpotShowsItsFocusOnlyWhileTheKeyboardIsOnIt()
{
    QWidget *panel = Form1->findChild<QWidget *>(QStringLiteral("Panel1"));
    QWidget *spot = Form1->findChild<QWidget *>(QStringLiteral("Image2"));
    QVERIFY(panel && spot);
    // In the coordinates of the spot's parent. The grabs below use it as an area of Panel1, which
    // is right as long as the spot is a direct child of that panel.
    const QRect area = spot->geometry();
    // The reference picture, taken before the keyboard has been on the spot. Later grabs are
    // compared with it pixel by pixel, so a trace of the mark would show.
    const QImage plain = panel->grab(area).toImage();
    press(Qt::Key_F6);
    QVERIFY(spot->hasFocus());
    QVERIFY(panel->grab(area).toImage() != plain);
    press(Qt::Key_Right);
    QVERIFY(!spot->hasFocus());
    QCOMPARE(panel->grab(area).toImage(), plain);
    // Now the keyboard leaves the toolbar altogether, from the spot beside it; Image2 must not get
    // the mark back in passing.
    press(Qt::Key_F6);
    QVERIFY(!spot->hasFocus());
    QCOMPARE(panel->grab(area).toImage(), plain);
}

// With a screen reader listening, Tab also reaches the hot spots; F6 and the arrows work as
// without one.
void TestKeyReach::toolbarTheSameWithAScreenReader()
{
    // A switch for the whole process. The results are therefore kept in variables and checked only
    // after it is off again: a failing QVERIFY returns at once and would leave it on for the cases
    // that follow.
    QAccessible::setActive(true);
    press(Qt::Key_F6);
    const bool onFirst = focusIs(QStringLiteral("Image2"));
    press(Qt::Key_Right);
    const bool onSecond = focusIs(QStringLiteral("Image3"));
    // Back to Image2, so that the Enter after it asks for the text checked below and not for that
    // of Image3.
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    QAccessible::setActive(false);
    QVERIFY(onFirst);
    QVERIFY(onSecond);
    // value(0) gives an empty string while the info window has no lines, so the wait can begin
    // before the text is there. The first line is enough to recognise the explanation; the data
    // rows compare all of it.
    QTRY_COMPARE_WITH_TIMEOUT(testing::infoLines().value(0),
                              QStringLiteral("Te permite Conectar/Desconectar del último servidor "
                                             "al que hayas entrado."),
                              kPatience);
    QCOMPARE(QApplication::activeWindow(), Form1);
}

// Help asked for from a menu key takes the keyboard to the info window; Escape there puts it
// away and gives the keyboard back to the control it came from.
void TestKeyReach::escapeInTheInfoWindowGivesTheKeyboardBack()
{
    QWidget *options = open(QStringLiteral("options"));
    QVERIFY(options);
    QTRY_COMPARE(QApplication::activeWindow(), options);
    // Arriving at Edit3 already brings up its own explanation, with the keyboard staying in the
    // dialog. F1 then has to replace that text and also take the keyboard along, which the next
    // two checks confirm.
    play(options, QStringLiteral("Edit3"), QStringLiteral("Tab*"));
    press(Qt::Key_F1);
    QWidget *info = windowNamed(QStringLiteral("TForm4"));
    QTRY_COMPARE(QApplication::activeWindow(), info);
    QCOMPARE(testing::infoLines(),
             QStringList{QStringLiteral("Abre el archivo de ayuda del mIRC.")});
    press(Qt::Key_Escape);
    QTRY_VERIFY(!info->isVisible());
    // Activation comes back through the window system and may take a moment, so this one waits;
    // the focus is looked at only afterwards.
    QTRY_COMPARE(QApplication::activeWindow(), options);
    QVERIFY(focusIs(QStringLiteral("Edit3")));
    // Coming back is no arrival: the info window stays put away.
    QCoreApplication::processEvents();
    QVERIFY(!info->isVisible());
}

// The colours dialog's explanation takes no tab characters: Tab moves on.
void TestKeyReach::tabLeavesTheColoursExplanation()
{
    QWidget *colours = open(QStringLiteral("colours"));
    QVERIFY(colours);
    // The explanation is not on show until a control has been used, and a hidden memo cannot take
    // the focus. Button1 is pressed first to bring it up.
    play(colours, QStringLiteral("Button1"), QStringLiteral("Tab* Space"));
    auto *memo = colours->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(memo && memo->isVisible());
    play(colours, QStringLiteral("Memo1"), QStringLiteral("Tab*"));
    // Taken once the focus is in the memo and just before the Tab, so the comparison at the end
    // sees only what that one key did.
    const QString text = memo->toPlainText();
    press(Qt::Key_Tab);
    QVERIFY(!memo->hasFocus());
    QCOMPARE(memo->toPlainText(), text);
}

NEVGUIA_TEST_MAIN(TestKeyReach)
#include "tst_keyreach.moc"
