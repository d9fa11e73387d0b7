/*
 * Finds out whether the X server a DISPLAY value names responds, by opening a connection and
 * sending the protocol's opening request. askDisplay() parses the name, then takes the
 * local-socket or the TCP route; both hand addresses to one Socket, which closes the previous
 * attempt, connects without blocking and then waits for the first byte of a reply. The Socket
 * carries the absolute deadline, so its waits for connecting, sending and receiving draw on the
 * same time.
 */
#include "platform/display.h"

#include "platform/deadline.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A DISPLAY value taken apart as Xlib does: "[protocol/][host]:display[.screen]".
struct DisplayName
{
    QByteArray protocol;
    QByteArray host;
    int number = -1;
};

// Splits at the last colon, then the number at its first dot and the rest at its last slash:
// "tcp/host:10.0" gives protocol "tcp", host "host" and number 10. The screen has to be a number
// but is not kept. On false, name may be partly filled.
bool parse(const QByteArray &value, DisplayName *name)
{
    const qsizetype colon = value.lastIndexOf(':');
    if (colon < 0)
        return false;
    QByteArray number = value.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0) {
        bool screenOk = false;
        number.mid(dot + 1).toUInt(&screenOk);
        if (!screenOk)
            return false;
        number.truncate(dot);
    }
    bool ok = false;
    name->number = number.toInt(&ok);
    // toInt() accepts a leading plus sign, which is refused here.
    if (!ok || name->number < 0 || number.startsWith('+'))
        return false;
    QByteArray rest = value.left(colon);
    if (const qsizetype slash = rest.lastIndexOf('/'); slash >= 0) {
        name->protocol = rest.left(slash);
        rest = rest.mid(slash + 1);
    }
    name->host = rest;
    return true;
}

// A socket of the display, connecting or connected, with the deadline of the whole check.
class Socket
{
public:
    explicit Socket(qint64 deadline)
        : m_deadline(deadline)
    {}
    ~Socket() { reset(); }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    enum class Opened { Yes, Silent, No };

    Opened openLocal(const QByteArray &path, bool abstract)
    {
        reset();
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() + 1 > qsizetype(sizeof addr.sun_path))
            return Opened::No;
        // A path ends with a NUL; an abstract name starts with one.
        std::memcpy(addr.sun_path + (abstract ? 1 : 0), path.constData(), size_t(path.size()));
        // An abstract name is delimited by this length, so a trailing NUL would become part of it.
        // For the 17 characters of /tmp/.X11-unix/X0 both forms count 18 bytes: a NUL before or a
        // NUL after.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0)
                                           + path.size() + (abstract ? 0 : 1));
        // Non-blocking, so that the waiting happens in waitUntil(), under the deadline.
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0)
            return Opened::No;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&addr), length) == 0)
            return Opened::Yes;
        // A full backlog: the server takes no connection, and Xlib's connect would wait.
        if (errno == EAGAIN || errno == EINPROGRESS)
            return Opened::Silent;
        return Opened::No;
    }

    Opened openTcp(const addrinfo *a)
    {
        reset();
        m_fd
            = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (m_fd < 0)
            return Opened::No;
        if (::connect(m_fd, a->ai_addr, a->ai_addrlen) == 0)
            return Opened::Yes;
        if (errno != EINPROGRESS)
            return Opened::No;
        if (!wait(POLLOUT))
            return Opened::Silent;
        // Writable means no more than that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Opened::No;
        return Opened::Yes;
    }

    // Sends the opening request and waits for anything back: a server that refuses the
    // connection (no authorisation) has answered too.
    DisplayAnswer greet()
    {
        // Little-endian, protocol 11.0, no authorisation.
        static const char kSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        qsizetype sent = 0;
        while (sent < qsizetype(sizeof kSetup)) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that would end the program.
            const ssize_t n
                = ::send(m_fd, kSetup + sent, sizeof kSetup - size_t(sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // A wait that failed for another reason than time counts as Answers, so that
                // greet() reports Silent for a passed deadline alone.
                if (!wait(POLLOUT))
                    return m_timedOut ? DisplayAnswer::Silent : DisplayAnswer::Answers;
            } else {
                return DisplayAnswer::Answers; // closed at once: Xlib is told at once too
            }
        }
        for (;;) {
            char byte = 0;
            const ssize_t n = ::recv(m_fd, &byte, 1, 0);
            // One byte is enough, and 0 means the server closed the connection, which is also a
            // reaction.
            if (n >= 0)
                return DisplayAnswer::Answers;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return DisplayAnswer::Answers;
            if (!wait(POLLIN))
                return m_timedOut ? DisplayAnswer::Silent : DisplayAnswer::Answers;
        }
    }

private:
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // Keeps the reason of a failed wait in m_timedOut, which greet() reads to tell a passed
    // deadline from a poll() error.
    bool wait(short events)
    {
        const Wait w = waitUntil(m_fd, events, m_deadline);
        if (w != Wait::Ready)
            m_timedOut = w == Wait::TimedOut;
        return w == Wait::Ready;
    }

    qint64 m_deadline;
    int m_fd = -1;
    bool m_timedOut = false;
};

DisplayAnswer askLocal(int number, Socket &socket)
{
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    // Xlib tries the abstract name first and the file only when nothing listens there.
    for (const bool abstract : {true, false}) {
        // Only No moves on to the file; a silent abstract socket settles the answer, as Xlib would
        // hang on it as well.
        switch (socket.openLocal(path, abstract)) {
        case Socket::Opened::Yes:
            return socket.greet();
        case Socket::Opened::Silent:
            return DisplayAnswer::Silent;
        case Socket::Opened::No:
            break;
        }
    }
    return DisplayAnswer::Unreachable;
}

DisplayAnswer askTcp(const DisplayName &name, Socket &socket)
{
    // A path such as "/tmp/x:0" parses as protocol "/tmp" and ends here too, left to Xlib.
    if (!name.protocol.isEmpty() && name.protocol != "tcp" && name.protocol != "inet"
        && name.protocol != "inet6")
        return DisplayAnswer::NotChecked;
    addrinfo hints{};
    hints.ai_family = name.protocol == "inet6" ? AF_INET6
        : name.protocol == "inet"              ? AF_INET
                                               : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    const QByteArray host = name.host.isEmpty() ? QByteArray("localhost") : name.host;
    const QByteArray port = QByteArray::number(6000 + name.number);
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
        return DisplayAnswer::Unreachable;
    DisplayAnswer answer = DisplayAnswer::Unreachable;
    // Refused addresses are passed over; the first that connects or runs into the deadline
    // decides, since no time is left after the latter.
    for (const addrinfo *a = found; a; a = a->ai_next) {
        const Socket::Opened opened = socket.openTcp(a);
        if (opened == Socket::Opened::No)
            continue;
        answer = opened == Socket::Opened::Silent ? DisplayAnswer::Silent : socket.greet();
        break;
    }
    ::freeaddrinfo(found);
    return answer;
}

} // namespace

DisplayAnswer askDisplay(const QByteArray &display, int deadlineMs)
{
    DisplayName name;
    if (!parse(display, &name))
        return DisplayAnswer::NotChecked;
    Socket socket(nowMs() + deadlineMs);
    // ":0" and "unix:0" are local, and so is "local/host:0", whose host is ignored; "tcp/:0" goes
    // to TCP, with localhost for the empty host.
    const bool local = name.protocol == "unix" || name.protocol == "local"
        || (name.protocol.isEmpty() && (name.host.isEmpty() || name.host == "unix"));
    if (local)
        return askLocal(name.number, socket);
    return askTcp(name, socket);
}

} // namespace platform
