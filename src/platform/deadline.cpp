/*
 * Turns an absolute monotonic deadline into poll() time-outs for one descriptor.
 */
#include "platform/deadline.h"

#include <cerrno>
#include <ctime>
#include <poll.h>

namespace platform {

qint64 nowMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

Wait waitUntil(int fd, short events, qint64 deadline)
{
    for (;;) {
        // Worked out anew each round, so a wait cut by a signal resumes with the remainder: 2000
        // ms interrupted after 500 polls again for 1500.
        const qint64 left = deadline - nowMs();
        if (left <= 0)
            return Wait::TimedOut;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(left));
        if (n > 0)
            return Wait::Ready;
        if (n == 0)
            return Wait::TimedOut;
        if (errno != EINTR)
            return Wait::Failed;
    }
}

} // namespace platform
