#pragma once

#include <QString>
#include <QStringList>

namespace testing {

// What xprop prints when run with args on the test's X display (DISPLAY): window properties
// as the window manager sees them. Empty when xprop does not finish within five seconds.
QString xprop(const QStringList &args);

// Runs xdotool with args on the test's display; false when it fails or does not finish within
// ten seconds. The program handles its events meanwhile, key by key as they come.
bool xdotool(const QStringList &args);
// Presses a key (or a chord, "alt+F4") through the X server, as a user's keys come.
bool xdotoolKey(const QString &name);

} // namespace testing
