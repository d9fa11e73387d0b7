#pragma once

#include <QByteArray>

namespace platform {

// Qt talks to the session bus and to the accessibility bus with calls that wait up to 25 s for
// each answer, and it makes them while the first window is being built: a bus that accepts a
// connection and never answers would keep the program from starting for a minute or more.
// These checks ask each bus first, with a short deadline, through a connection of their own,
// and make Qt leave a bus alone that does not answer in time. The learner then has no screen
// reader, but has the program.
// Not libdbus nor QtDBus: libdbus 1.14 polls without end while authenticating, whatever the call's
// time-out, and connects blocking (a full backlog waits); QtDBus's connectToBus waits in both.

// How long a bus may take to answer one check.
constexpr int kBusDeadlineMs = 2000;

enum class BusAnswer {
    Answers,     // it took part in the exchange
    Silent,      // it accepted and then said nothing before the deadline
    Unreachable, // nothing listens there (Qt finds out at once, too)
    NotChecked,  // an address of a kind Qt is left to deal with (not a local socket)
};

// Connects to the bus at a D-Bus address ("unix:path=…", "unix:abstract=…", several separated
// by ';' tried in turn), authenticates and says Hello, all within deadlineMs.
BusAnswer askBus(const QByteArray &address, int deadlineMs = kBusDeadlineMs);

} // namespace platform
