#pragma once

#include <QByteArray>

namespace platform {

// Xlib opens the X display with a connection that waits for the server's greeting without any
// time-out: a display that accepts the connection and never answers (a stopped or hung X
// server, a forwarded display whose far end is gone) would keep the program from starting for
// ever, without a word. The display is asked first, with a deadline, through a connection of
// our own.

// How long the display may take to answer.
constexpr int kDisplayDeadlineMs = 3000;

enum class DisplayAnswer {
    Answers,     // the server answered the greeting (also by refusing it)
    Silent,      // it accepted the connection and said nothing before the deadline
    Unreachable, // nothing listens there (Xlib finds out at once, too)
    NotChecked,  // a name of a kind Xlib is left to deal with
};

// Connects to the display a DISPLAY value names, where Xlib would ("[unix]:N[.S]": the
// abstract socket of display N, then its socket in /tmp/.X11-unix; "host:N[.S]": TCP port
// 6000 + N of the host), and sends the X protocol's opening request, all within deadlineMs.
DisplayAnswer askDisplay(const QByteArray &display, int deadlineMs = kDisplayDeadlineMs);

} // namespace platform
