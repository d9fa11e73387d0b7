#pragma once

namespace shell {

// Picks the windowing system before the application object exists. The program places its
// windows, centres them and keeps dialogs above the main window, which only X allows: when the
// learner set no QT_QPA_PLATFORM and an X display is there (DISPLAY set, as Xwayland provides
// in GNOME and KDE Wayland sessions), X is used even though Qt would try Wayland first. An
// explicit QT_QPA_PLATFORM always wins.
void choosePlatform();

} // namespace shell
