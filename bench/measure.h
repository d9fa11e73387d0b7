#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

// Shared by the benchmarks that ask whether a repeated action stays flat: each step is timed
// together with the repaint it causes (unless paint is false), and the first thousand steps
// are compared with the last thousand.
namespace bench {

constexpr int kWindow = 1000;

struct Result
{
    double firstUs; // mean cost of one of the first kWindow steps
    double lastUs;  // mean cost of one of the last kWindow steps
    double allMs;   // the whole run
};

inline Result measure(int n, bool paint, const std::function<void(int)> &step)
{
    qint64 first = 0;
    qint64 last = 0;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        if (paint)
            QCoreApplication::processEvents();
        const qint64 ns = t.nsecsElapsed();
        if (i < kWindow)
            first += ns;
        else if (i >= n - kWindow)
            last += ns;
    }
    return {first / 1e3 / kWindow, last / 1e3 / kWindow, all.nsecsElapsed() / 1e6};
}

// Prints the two means, their ratio against the goal of a flat cost, and the whole run. The
// figures are for reading; only a benchmark that cannot run fails.
inline void report(const Result &r, const char *unit)
{
    std::printf("first %d %ss: %.1f us per %s\n", kWindow, unit, r.firstUs, unit);
    std::printf("last  %d %ss: %.1f us per %s\n", kWindow, unit, r.lastUs, unit);
    std::printf("ratio last/first: %.2f (goal <= 1.5)\n", r.lastUs / r.firstUs);
    std::printf("total: %.0f ms\n", r.allMs);
    std::printf("goal %s\n", r.lastUs / r.firstUs <= 1.5 ? "met" : "missed");
}

} // namespace bench
