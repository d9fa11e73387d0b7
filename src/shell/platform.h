#pragma once

class QString;

namespace shell {

// Picks the windowing system before the application object exists. The program places its
// windows, centres them and keeps dialogs above the main window, which only X allows: when the
// learner set no QT_QPA_PLATFORM and an X display is there (DISPLAY set, as Xwayland provides
// in GNOME and KDE Wayland sessions), X is used even though Qt would try Wayland first. An
// explicit QT_QPA_PLATFORM always wins.
void choosePlatform();

// Asks the X display first when X is among the platforms Qt is to try, with a deadline that
// Xlib does not keep (shell/display.h). A display that does not answer is left out of the
// platforms to try, said in one line when another platform remains; false when none is left
// (platformFailure() then says why).
bool checkDisplay();

// Qt's messages while the platform starts, each as it comes: which plugins Qt tried and gave up
// on, and what it said on the way.
void notePlatformMessage(const char *category, const QString &message);

// One line for the learner when no platform plugin started (fatal is Qt's last message): each
// plugin tried, with the display it was given, and what failed as Qt said it; a plugin that
// said nothing is reported so, with no guess at why.
QString platformFailure(const QString &fatal);

} // namespace shell
