#pragma once

#include <QString>
#include <QStringList>

namespace testing {

// What xprop prints when run with args on the test's X display (DISPLAY): window properties
// as the window manager sees them. Empty when xprop does not finish within five seconds.
QString xprop(const QStringList &args);

} // namespace testing
