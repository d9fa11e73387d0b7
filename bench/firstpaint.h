#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

// Shared by the two start-up probes: when the main window starts painting its first frame,
// notes the time (CLOCK_MONOTONIC, comparable with the driver's), reports it on stdout and
// leaves (the driver measures start-up, not shutdown).
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *mainWindow)
        : m_main(mainWindow)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->window() == m_main) {
                m_done = true;
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
                // Leave a little later, so that peak memory includes what start-up builds
                // right after the first frame.
                QTimer::singleShot(100, [ns] {
                    std::printf("painted %lld\n", ns);
                    std::fflush(stdout);
                    _exit(0);
                });
            }
        }
        return false;
    }

private:
    QWidget *m_main;
    bool m_done = false;
};
