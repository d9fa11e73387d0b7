#pragma once

#include <QClipboard>

class QString;
class QWidget;

// What the program needs of the system beneath Qt: the process environment, the windowing
// system, the buses a screen reader talks on, and another program's clipboard. Everything that
// speaks POSIX, X11 or Wayland itself is behind these functions, in the files of this folder;
// another system needs another set of those files, not changes above them.
namespace platform {

// Before the application object exists

// Picks the windowing system. The program places its windows, centres them and keeps dialogs
// above the main window, which only X allows: when the learner set no QT_QPA_PLATFORM and an X
// display is there (DISPLAY set, as Xwayland provides in GNOME and KDE Wayland sessions), X is
// used even though Qt would try Wayland first. An explicit QT_QPA_PLATFORM always wins.
void choosePlatform();

// Asks the X display first when X is among the platforms Qt is to try, with a deadline that
// Xlib does not keep (display.h). A display that does not answer is left out of the platforms
// to try, said in one line when another platform remains; false when none is left
// (platformFailure() then says why).
bool checkDisplay();

// Prepares the process environment, so that starting the toolkit starts no other process and
// creates no folder:
// - With no session bus to talk to, the D-Bus library would launch one (a daemon that outlives
//   the program and writes under $HOME). Then the bus address is set to one that never connects;
//   a session bus that exists, given by address or as $XDG_RUNTIME_DIR/bus, is used as before,
//   so a screen reader keeps working.
// - Qt looks for a runtime folder at start and creates /tmp/runtime-<user> (or the folder that
//   XDG_RUNTIME_DIR names) when it is missing. When there is no usable runtime folder, the
//   temporary folder is pointed at a place where no folder can be made, and Qt gives up quietly.
// - A session manager (SESSION_MANAGER) is never contacted: the program has nothing to save.
// - A session bus or accessibility bus that does not answer is left alone (checkBuses()).
void prepareEnvironment();

// Checks the session bus named by DBUS_SESSION_BUS_ADDRESS and the accessibility bus that
// AT_SPI_BUS_ADDRESS names or the session bus's org.a11y.Bus gives, each with a deadline (Qt
// waits up to 25 s for each answer while the first window is built). A session bus that does
// not answer is replaced by an address that never connects; an accessibility bus (or its
// owner on the session bus) that does not answer, likewise through AT_SPI_BUS_ADDRESS. Each
// such change is said in one line on standard error. prepareEnvironment() ends with it.
void checkBuses();

// Qt's messages while the platform starts, each as it comes: which plugins Qt tried and gave up
// on, and what it said on the way.
void notePlatformMessage(const char *category, const QString &message);

// One line for the learner when no platform plugin started (fatal is Qt's last message): each
// plugin tried, with the display it was given, and what failed as Qt said it; a plugin that
// said nothing is reported so, with no guess at why.
QString platformFailure(const QString &fatal);

// Whether a start-up message is only Qt's notice of the missing runtime folder, which
// prepareEnvironment() has already dealt with.
bool isRuntimeFolderNotice(const QString &message);

// Whether a message is Qt's report that it could not start a thread (as under a memory limit,
// ulimit -v, too small for the program). Qt goes on as if it had one, and waits for it for ever:
// the event reader of the X connection, the bus's thread, the threads that fill the windows.
bool isThreadStartFailure(const QString &message);

// After the application object exists

// The accessibility bus an X display names (the AT_SPI_BUS property of its root window) is only
// known once the X connection exists: run after the application object is made and before
// anything asks for accessibility. Nothing on other platforms.
void checkDisplayAccessibilityBus();

// Says once, on standard error, what native Wayland takes away. Nothing on other platforms.
void noteWindowingLimits();

// Windows

// Whether the program runs as a native Wayland client. The Wayland protocol lets no client
// place its windows or keep one above another: the compositor decides both.
bool nativeWayland();

// Whether raise() brings a window in front (the offscreen platform only warns on it).
bool raiseWorks();
// Whether top-level windows get a frame around them (the offscreen platform draws none).
bool windowsGetFrames();

// Brings a visible top-level window in front of the others where raise() cannot: a Wayland
// compositor puts a window that is mapped anew on top and activates it. The widget keeps its
// state (texts, focus); it does not keep its place, which Wayland does not let a client keep.
void remapToFront(QWidget *window);
// Whether the window is being hidden and shown again by remapToFront() or refuseMaximise():
// its show and hide are not the user's.
bool beingRemapped(const QWidget *window);

// A fixed-size window that a Wayland compositor would maximise breaks the protocol (the buffer
// cannot take the maximised size) and the connection ends. Any request to maximise the window,
// from the program or from the title bar Qt draws, is taken back at once.
void refuseMaximise(QWidget *window);

// The clipboard

// On X11 the clipboard (and the PRIMARY selection) is held by the program it was copied from,
// and Qt asks that program for its formats and then for the text, waiting up to 5 s for each
// answer: a program that has hung while holding the clipboard froze every paste and every
// context menu that enables Paste for 5 to 10 s. The clipboard's owner is asked here first,
// with a short deadline. Elsewhere (the offscreen and Wayland platforms, or data the program
// owns itself) Qt answers at once and is asked directly.

// How long another program may take to say what it offers.
constexpr int kClipboardDeadlineMs = 500;

enum class ClipboardOffer {
    AskQt,  // Qt's data answers at once (the program's own, not X11), or the owner answered
            // without listing its formats: read the data itself
    Text,   // the owner answered and offers text
    NoText, // no owner, or one that offers no text
    Silent, // the owner did not answer before the deadline
};

// What the clipboard (or the selection) offers, asked of its owner with the deadline.
ClipboardOffer clipboardOffer(QClipboard::Mode mode);

} // namespace platform
