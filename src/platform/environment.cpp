#include "platform/platform.h"

#include "platform/buses.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool g_runtimeFolderRedirected = false;

QByteArray variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

// A runtime folder as Qt accepts it without touching it: a real folder (not a link), the
// user's own, readable and writable by the user alone (mode 0700).
bool isUsableRuntimeFolder(const QByteArray &path)
{
    struct stat st;
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

bool isSocket(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

} // namespace

void prepareEnvironment()
{
    // The program has no state for a session manager to save or restore. Qt's session support
    // would otherwise connect to the manager the variable names, look up its host name (a DNS
    // query when that is another machine) and print an error when it cannot be reached.
    ::unsetenv("SESSION_MANAGER");

    const QByteArray runtimeFolder = variable("XDG_RUNTIME_DIR");

    // D-Bus first: its library also finds the session bus as $XDG_RUNTIME_DIR/bus, which must
    // stay reachable whatever happens to XDG_RUNTIME_DIR below.
    if (variable("DBUS_SESSION_BUS_ADDRESS").isEmpty()) {
        const QByteArray userBus = runtimeFolder + "/bus";
        if (!runtimeFolder.isEmpty() && isSocket(userBus)) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + userBus).constData(), 1);
        } else {
            // No session bus, so no screen reader on it either; "disabled:" is an address that
            // names no transport: every connection attempt fails at once, nothing is launched.
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        }
    }

    if (!isUsableRuntimeFolder(runtimeFolder)) {
        // Qt would create the folder that XDG_RUNTIME_DIR names, or else <temp>/runtime-<user>,
        // or change its mode. Below /dev/null no folder can be made.
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", "/dev/null", 1);
        g_runtimeFolderRedirected = true;
    }

    // Last, on the bus address chosen above.
    checkBuses();
}

bool isRuntimeFolderNotice(const QString &message)
{
    return g_runtimeFolderRedirected && message.startsWith(QLatin1String("QStandardPaths: "))
        && message.contains(QLatin1String("/dev/null/runtime-"));
}

// The words of QThread::start() (qtbase src/corelib/thread/qthread_unix.cpp), the same in Qt 6.4
// and 6.8.
bool isThreadStartFailure(const QString &message)
{
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

} // namespace platform
