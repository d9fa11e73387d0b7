#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

// Shared by the two start-up probes: reports on stdout once the main window has painted for
// the first time, then leaves at once (the driver measures start-up, not shutdown).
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
                // After this paint pass has been flushed to the window.
                QTimer::singleShot(0, [] {
                    std::fputs("painted\n", stdout);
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
