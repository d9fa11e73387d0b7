#include "shell/platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace shell {

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Native Wayland stays the fallback when the X display cannot be reached.
    QByteArray platforms("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        platforms += ";wayland";
    qputenv("QT_QPA_PLATFORM", platforms);
}

} // namespace shell
