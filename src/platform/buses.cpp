/*
 * Finds out, within a time limit, whether the D-Bus buses that Qt will contact answer, and steers
 * Qt away from a silent one by setting its address variable to "disabled:". An address is split
 * into entries, the first local socket that accepts is opened, and a small D-Bus client
 * authenticates and says Hello. Connection records a timeout in its silent flag, which separates
 * Silent from a closed or refused login, counted as an answer. checkBuses() works from the
 * environment and has to run before Qt connects; checkDisplayAccessibilityBus() needs the
 * application's X connection.
 */
#include "platform/buses.h"

#include "platform/deadline.h"
#include "platform/platform.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// --- Addresses ----------------------------------------------------------------------------

QByteArray unescaped(const QByteArray &value) { return QByteArray::fromPercentEncoding(value); }

// A local socket address of one entry of a D-Bus address, or an empty one when the entry names
// another transport. abstract is set for the Linux abstract namespace.
bool localSocketOf(const QByteArray &entry, QByteArray *name, bool *abstract)
{
    // For "unix:path=/tmp/a%20b,guid=12" the colon is at 4, the pairs are "path=/tmp/a%20b" and
    // "guid=12", and the name becomes "/tmp/a b".
    const qsizetype colon = entry.indexOf(':');
    if (colon < 0 || entry.left(colon) != "unix")
        return false;
    const QList<QByteArray> pairs = entry.mid(colon + 1).split(',');
    for (const QByteArray &pair : pairs) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = pair.left(eq);
        if (key == "path" || key == "abstract") {
            *name = unescaped(pair.mid(eq + 1));
            *abstract = key == "abstract";
            // An empty name is reported like a foreign transport, so no connection is tried with
            // it.
            return !name->isEmpty();
        }
    }
    return false;
}

// --- Messages -----------------------------------------------------------------------------

// The little-endian wire form of the few messages the checks send.
class Writer
{
public:
    // Padding is counted from the start of this buffer. The body can be built in a Writer of its
    // own because methodCall() appends it at a multiple of 8, where its inner alignment still
    // holds.
    QByteArray bytes;

    // Adds zero bytes up to the next multiple of n: from 13 bytes, pad(8) adds 3; from 16 it adds
    // none.
    void pad(int n)
    {
        while (bytes.size() % n)
            bytes.append('\0');
    }
    void byte(char c) { bytes.append(c); }
    // Aligns itself first, then writes the low byte first: 258 becomes 02 01 00 00.
    void u32(quint32 v)
    {
        pad(4);
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    }
    // The length leaves out the closing NUL: "Hello" is written as 5, then six bytes.
    void string(const QByteArray &s)
    {
        u32(quint32(s.size()));
        bytes.append(s);
        bytes.append('\0');
    }
    // Unlike a string, a signature has a one-byte length and no alignment.
    void signature(const QByteArray &s)
    {
        byte(char(s.size()));
        bytes.append(s);
        bytes.append('\0');
    }
    // Each header field starts on a multiple of 8 and holds a code, the type of its value and the
    // value. Types 'o' and 's' share the string form; 'g' has the shorter signature form.
    void field(char code, char type, const QByteArray &value)
    {
        pad(8);
        byte(code);
        signature(QByteArray(1, type));
        if (type == 'g')
            signature(value);
        else
            string(value);
    }
};

// Filled by position in the braces further down, so the order of the members matters.
struct Call
{
    QByteArray destination;
    QByteArray path;
    QByteArray interface;
    QByteArray member;
    QList<QByteArray> strings; // the arguments, all strings
};

// The body is written first because the header has to state its length.
QByteArray methodCall(quint32 serial, const Call &call)
{
    Writer body;
    for (const QByteArray &s : call.strings)
        body.string(s);

    Writer m;
    // 'l' announces little-endian numbers, which is how Writer::u32() writes them.
    m.byte('l');
    m.byte(1);    // a method call
    m.byte(0x02); // never start a service to answer it
    m.byte(1);    // protocol version
    m.u32(quint32(body.bytes.size()));
    m.u32(serial);
    m.u32(0); // length of the header fields, written below
    // The fixed part is 16 bytes long, so this is 12 and the fields start at 16. The length is
    // patched in at this place once the fields are written.
    const qsizetype lengthAt = m.bytes.size() - 4;
    m.pad(8);
    const qsizetype fieldsAt = m.bytes.size();
    m.field(1, 'o', call.path);
    m.field(6, 's', call.destination);
    m.field(2, 's', call.interface);
    m.field(3, 's', call.member);
    // One 's' per argument, "ss" for a property Get; a call without arguments has no body and
    // omits the field.
    if (!call.strings.isEmpty())
        m.field(8, 'g', QByteArray(call.strings.size(), 's'));
    // Measured before the padding that follows, which is not part of the length; readReply() has
    // to round up for the same reason.
    const quint32 fieldsLength = quint32(m.bytes.size() - fieldsAt);
    for (int i = 0; i < 4; ++i)
        m.bytes[lengthAt + i] = char((fieldsLength >> (8 * i)) & 0xff);
    m.pad(8);
    m.bytes.append(body.bytes);
    return m.bytes;
}

// A message as read from a bus, in either byte order.
class Reader
{
public:
    Reader(const QByteArray &bytes, bool bigEndian)
        : m_bytes(bytes)
        , m_big(bigEndian)
    {}
    bool ok() const { return m_ok; }
    void seek(qsizetype at) { m_at = at; }
    qsizetype at() const { return m_at; }
    void align(int n)
    {
        while (m_at % n)
            ++m_at;
    }
    quint8 byte()
    {
        if (m_at + 1 > m_bytes.size())
            return fail();
        return quint8(m_bytes.at(m_at++));
    }
    quint32 u32()
    {
        align(4);
        if (m_at + 4 > m_bytes.size())
            return fail();
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            // The cast to unsigned keeps bytes from 0x80 up from being sign-extended into the
            // higher bits.
            const quint32 b = quint8(m_bytes.at(m_at + i));
            v |= m_big ? b << (8 * (3 - i)) : b << (8 * i);
        }
        m_at += 4;
        return v;
    }
    QByteArray string()
    {
        const quint32 n = u32();
        // The extra 1 is the closing NUL. The length is widened before the sum so that a huge
        // value from the wire can't wrap around and pass the test.
        if (!m_ok || m_at + qsizetype(n) + 1 > m_bytes.size()) {
            fail();
            return {};
        }
        const QByteArray s = m_bytes.mid(m_at, n);
        m_at += n + 1;
        return s;
    }
    QByteArray signature()
    {
        const quint8 n = byte();
        if (!m_ok || m_at + n + 1 > m_bytes.size()) {
            fail();
            return {};
        }
        const QByteArray s = m_bytes.mid(m_at, n);
        m_at += n + 1;
        return s;
    }

private:
    // A failure sticks: the position jumps to the end, so later reads fail as well, and callers
    // can read several values before testing ok() once.
    quint32 fail()
    {
        m_ok = false;
        m_at = m_bytes.size();
        return 0;
    }
    // A reference, not a copy: the bytes must outlive the Reader.
    const QByteArray &m_bytes;
    bool m_big;
    qsizetype m_at = 0;
    bool m_ok = true;
};

struct Reply
{
    bool error = false;
    QByteArray signature;
    QByteArray body;
    bool bigEndian = false;
};

// --- A connection with a deadline ---------------------------------------------------------

class Connection
{
public:
    explicit Connection(qint64 deadline)
        : m_deadline(deadline)
    {}
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns the socket; a copy would close the same descriptor twice.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Tells a timeout from other failures, so callers ask it after a method has returned false.
    bool silent() const { return m_silent; }
    // The deadline is a point in time, not a duration, and all waits share it. A peer that sends
    // one byte at a time therefore can't prolong the check; a new stage on the same connection
    // needs a new deadline.
    void setDeadline(qint64 deadline) { m_deadline = deadline; }

    // Whether something listens at the socket.
    bool open(const QByteArray &name, bool abstract)
    {
        if (m_fd >= 0) {
            ::close(m_fd); // an earlier entry of the address that nothing listened at
            // Reset at once, since the early returns below would otherwise leave the destructor a
            // closed descriptor.
            m_fd = -1;
        }
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // A path ends with a NUL; an abstract name starts with one.
        if (name.size() + 1 > qsizetype(sizeof addr.sun_path))
            return false;
        std::memcpy(addr.sun_path + (abstract ? 1 : 0), name.constData(), size_t(name.size()));
        // The kernel counts every byte of an abstract name, so the length must be exact. An
        // eight-letter name gives 9 bytes after the family in both cases: a leading NUL plus 8, or
        // 8 plus the closing one.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0)
                                           + name.size() + (abstract ? 0 : 1));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0)
            return false;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&addr), length) == 0)
            return true;
        // A full backlog: the listener takes no connection, a blocking connect would wait.
        if (errno == EAGAIN || errno == EINPROGRESS) {
            // Reported as open but silent, so that openBus() stops here with Silent and does not
            // try the next entry.
            m_silent = true;
            return true;
        }
        return false;
    }

    bool send(const QByteArray &data)
    {
        qsizetype sent = 0;
        while (!m_silent && sent < data.size()) {
            // MSG_NOSIGNAL turns a write to a closed socket into an error return; without it
            // SIGPIPE could end the program.
            const ssize_t n
                = ::send(m_fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!wait(POLLOUT))
                    return false;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return false;
            }
        }
        return !m_silent;
    }

    // One line of the authentication exchange, without its CR LF.
    bool readLine(QByteArray *line)
    {
        for (;;) {
            const qsizetype end = m_in.indexOf("\r\n");
            if (end >= 0) {
                *line = m_in.left(end);
                // Bytes after the line stay in the buffer, where readReply() may find the start of
                // a message.
                m_in.remove(0, end + 2);
                return true;
            }
            if (!fill())
                return false;
        }
    }

    // Reads messages until the reply to the call with this serial.
    bool readReply(quint32 serial, Reply *reply)
    {
        for (;;) {
            // The fixed header is 16 bytes, and the sizes needed to know how much more to read are
            // in it.
            while (m_in.size() < 16) {
                if (!fill())
                    return false;
            }
            const bool big = m_in.at(0) == 'B';
            Reader head(m_in, big);
            head.seek(4);
            const quint32 bodyLength = head.u32();
            head.u32(); // serial
            const quint32 fieldsLength = head.u32();
            qsizetype headerEnd = 16 + qsizetype(fieldsLength);
            // Rounds the end of the fields up to a multiple of 8, where the body starts: 61 bytes
            // of fields end at 77, and the body starts at 80.
            headerEnd = (headerEnd + 7) / 8 * 8;
            const qsizetype total = headerEnd + qsizetype(bodyLength);
            // Rejects more than 64 MiB of fields or 128 MiB of body before buffering any further
            // for them.
            if (fieldsLength > (1u << 26) || bodyLength > (1u << 27))
                return false;
            while (m_in.size() < total) {
                if (!fill())
                    return false;
            }
            const QByteArray message = m_in.left(total);
            m_in.remove(0, total);
            const quint8 kind = quint8(message.at(1));
            Reader fields(message, big);
            fields.seek(16);
            quint32 replySerial = 0;
            QByteArray signature;
            while (fields.ok() && fields.at() < 16 + qsizetype(fieldsLength)) {
                fields.align(8);
                const quint8 code = fields.byte();
                const QByteArray type = fields.signature();
                if (type == "u") {
                    const quint32 value = fields.u32();
                    if (code == 5)
                        replySerial = value;
                } else if (type == "s" || type == "o") {
                    fields.string();
                } else if (type == "g") {
                    const QByteArray value = fields.signature();
                    if (code == 8)
                        signature = value;
                } else {
                    // The length of a value of another type is unknown here, so the next field
                    // could not be found.
                    return false;
                }
            }
            if (!fields.ok())
                return false;
            // Kind 2 is a normal return and 3 an error. Signals and replies to other calls have
            // been removed from the buffer by now, and the loop goes on to the next message.
            if ((kind == 2 || kind == 3) && replySerial == serial) {
                reply->error = kind == 3;
                reply->signature = signature;
                reply->body = message.mid(headerEnd);
                reply->bigEndian = big;
                return true;
            }
        }
    }

private:
    bool wait(short events)
    {
        // Only a timeout marks the connection silent; other failures just return false.
        const Wait w = waitUntil(m_fd, events, m_deadline);
        if (w == Wait::TimedOut)
            m_silent = true;
        return w == Wait::Ready;
    }
    bool fill()
    {
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                m_in.append(buffer, n);
                return true;
            }
            if (n == 0)
                return false; // closed: the bus said no, which is an answer Qt gets at once
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (!wait(POLLIN))
                return false;
        }
    }

    qint64 m_deadline;
    int m_fd = -1;
    bool m_silent = false;
    QByteArray m_in;
};

// Hello has to be the first call on a bus connection. It uses serial 1, and
// askAccessibilityOwner() goes on from 2.
const Call kHello{
    "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}};

// Authenticates as the user running the program and says Hello.
BusAnswer greet(Connection &c)
{
    // The user id goes out as the hex of its decimal digits: 1000 becomes "31303030".
    const QByteArray uid = QByteArray::number(qulonglong(::geteuid())).toHex();
    // The protocol wants a single NUL byte before the first authentication line.
    if (!c.send(QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n"))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    QByteArray line;
    if (!c.readLine(&line))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    // Anything but OK ends the exchange at once, for Qt too.
    if (!line.startsWith("OK "))
        return BusAnswer::Answers;
    // The bus sends no line in reply to BEGIN, so the first message can go out along with it.
    if (!c.send("BEGIN\r\n" + methodCall(1, kHello)))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    Reply reply;
    if (!c.readReply(1, &reply))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    return BusAnswer::Answers;
}

// Opens the first entry of the address that something listens at.
BusAnswer openBus(const QByteArray &address, Connection &c)
{
    const QList<QByteArray> entries = address.split(';');
    for (const QByteArray &entry : entries) {
        if (entry.isEmpty())
            continue;
        QByteArray name;
        bool abstract = false;
        // An entry that is not a local socket ends the walk, even if later entries are.
        if (!localSocketOf(entry, &name, &abstract))
            return BusAnswer::NotChecked;
        if (c.open(name, abstract))
            return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    }
    return BusAnswer::Unreachable;
}

QByteArray variable(const char *name)
{
    const char *value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? QByteArray(value) : QByteArray();
}

void say(const char *what, const QByteArray &address, const char *without)
{
    std::fprintf(stderr, "nevguia: the %s (%s) did not answer within %d s; going on without %s\n",
                 what, address.constData(), kBusDeadlineMs / 1000, without);
    std::fflush(stderr);
}

// No screen reader: Qt then asks no accessibility bus, nor the session bus for one.
void leaveAccessibilityBus(const QByteArray &address)
{
    say("accessibility bus", address, "a screen reader");
    ::setenv("AT_SPI_BUS_ADDRESS", "disabled:", 1);
}

// Qt asks the owner of org.a11y.Bus on the session bus whether a screen reader is on, and for
// the accessibility bus's address when it is, then connects there. Whether each answers, and
// the address when a screen reader is on (empty otherwise).
BusAnswer askAccessibilityOwner(Connection &c, QByteArray *address)
{
    quint32 serial = 2;
    Reply reply;
    const Call owned{"org.freedesktop.DBus",
                     "/org/freedesktop/DBus",
                     "org.freedesktop.DBus",
                     "NameHasOwner",
                     {"org.a11y.Bus"}};
    if (!c.send(methodCall(serial, owned)) || !c.readReply(serial, &reply))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    Reader owner(reply.body, reply.bigEndian);
    // A D-Bus boolean travels as a 32-bit number, hence u32() for type "b".
    if (reply.error || reply.signature != "b" || owner.u32() == 0)
        return BusAnswer::Answers;

    bool enabled = false;
    for (const char *property : {"ScreenReaderEnabled", "IsEnabled"}) {
        const Call get{"org.a11y.Bus",
                       "/org/a11y/bus",
                       "org.freedesktop.DBus.Properties",
                       "Get",
                       {"org.a11y.Status", property}};
        ++serial;
        if (!c.send(methodCall(serial, get)) || !c.readReply(serial, &reply))
            return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
        Reader value(reply.body, reply.bigEndian);
        // The property comes wrapped in a variant: its signature takes bytes 0 to 2, and u32()
        // then aligns to 4 for the value. An error for one property does not undo a yes from the
        // other.
        if (!reply.error && reply.signature == "v" && value.signature() == "b" && value.u32())
            enabled = true;
    }
    if (!enabled)
        return BusAnswer::Answers;
    const Call where{"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}};
    ++serial;
    if (!c.send(methodCall(serial, where)) || !c.readReply(serial, &reply))
        return c.silent() ? BusAnswer::Silent : BusAnswer::Answers;
    Reader text(reply.body, reply.bigEndian);
    if (!reply.error && reply.signature == "s")
        *address = text.string();
    return BusAnswer::Answers;
}

} // namespace

BusAnswer askBus(const QByteArray &address, int deadlineMs)
{
    // One deadline covers connecting, authentication and Hello together.
    Connection c(nowMs() + deadlineMs);
    const BusAnswer opened = openBus(address, c);
    if (opened != BusAnswer::Answers)
        return opened;
    return greet(c);
}

void checkBuses()
{
    // Qt takes an accessibility bus named in the environment before any other.
    const QByteArray named = variable("AT_SPI_BUS_ADDRESS");
    if (!named.isEmpty()) {
        // Only silence changes the environment. A bus that refuses or can't be reached is left to
        // Qt.
        if (askBus(named) == BusAnswer::Silent)
            leaveAccessibilityBus(named);
    }

    const QByteArray session = variable("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        return;
    Connection c(nowMs() + kBusDeadlineMs);
    BusAnswer answer = openBus(session, c);
    if (answer == BusAnswer::Answers)
        answer = greet(c);
    if (answer == BusAnswer::Silent) {
        // Without the session bus there is no one to ask for the accessibility bus, so the check
        // ends here.
        say("session bus", session, "it, and without a screen reader");
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        return;
    }
    // A bus named in the environment was already checked above, and Qt prefers it, so the session
    // bus need not be asked.
    if (answer != BusAnswer::Answers || !named.isEmpty())
        return;

    // The session bus answers; the accessibility bus is asked there.
    c.setDeadline(nowMs() + kBusDeadlineMs);
    QByteArray address;
    if (askAccessibilityOwner(c, &address) == BusAnswer::Silent) {
        // No address is known at this point, so the message shows the name of the owner that was
        // asked.
        leaveAccessibilityBus("org.a11y.Bus");
        return;
    }
    if (!address.isEmpty() && askBus(address) == BusAnswer::Silent)
        leaveAccessibilityBus(address);
}

void checkDisplayAccessibilityBus()
{
    // Also true after checkBuses() has written "disabled:" there, so a bus already given up is not
    // tried again.
    if (!variable("AT_SPI_BUS_ADDRESS").isEmpty())
        return;
    // Null without an application or on a platform other than X11; there is then no property to
    // read.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Read as Qt reads it: the string property of the first screen's root window.
    static const char kName[] = "AT_SPI_BUS";
    // The 1 asks for an existing atom only, so a display without this property answers
    // XCB_ATOM_NONE. The length leaves out the NUL: 11 - 1 = 10.
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName),
                                nullptr);
    if (!atom)
        return;
    const xcb_atom_t name = atom->atom;
    // Replies from xcb belong to the caller and are released with free(), here after the atom has
    // been copied out.
    std::free(atom);
    if (name == XCB_ATOM_NONE)
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    // The length is counted in 32-bit units, so up to 4096 bytes are read; the first 0 keeps the
    // property in place.
    xcb_get_property_reply_t *property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, name, XCB_ATOM_STRING, 0, 1024),
        nullptr);
    if (!property)
        return;
    QByteArray address;
    // A missing property has format 0 and leaves the address empty. The bytes are copied before
    // the reply is freed.
    if (property->format == 8)
        address = QByteArray(static_cast<const char *>(xcb_get_property_value(property)),
                             xcb_get_property_value_length(property));
    std::free(property);
    if (!address.isEmpty() && askBus(address) == BusAnswer::Silent)
        leaveAccessibilityBus(address);
}

} // namespace platform
