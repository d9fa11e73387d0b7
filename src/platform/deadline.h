#pragma once

#include <QtGlobal>

namespace platform {

// The checks that ask a display or a bus before Qt does keep one deadline for all their steps
// (connect, send, receive), so each step waits only for what is left of it.

// The monotonic clock, in milliseconds: what a deadline is measured on.
qint64 nowMs();

enum class Wait {
    Ready,    // the socket can take or give what was asked
    TimedOut, // the deadline passed first
    Failed,   // poll() itself failed
};

// Waits until fd is ready for events (POLLIN, POLLOUT) or the deadline, a nowMs() time, has
// passed; a signal does not cut the wait short.
Wait waitUntil(int fd, short events, qint64 deadline);

} // namespace platform
