#include "toolkit/wayland.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace tk {

namespace {

bool s_noted = false;
QPointer<QWidget> s_remapping;

// Maps a window anew, in the state it should have: what a Wayland client can do to come to the
// front. The widget is only hidden and shown: its contents and focus stay.
void remap(QWidget *window, Qt::WindowStates states)
{
    s_remapping = window;
    window->hide();
    window->setWindowState(states);
    window->show();
    s_remapping = nullptr;
}

} // namespace

bool nativeWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void noteWindowingLimits()
{
    if (s_noted || !nativeWayland())
        return;
    s_noted = true;
    std::fprintf(stderr,
                 "nevguia: on native Wayland windows cannot be centred, kept in place or kept on "
                 "top (start it with an X display, DISPLAY set, for that)\n");
    std::fflush(stderr);
}

bool beingRemapped(const QWidget *window) { return window && s_remapping == window; }

void remapToFront(QWidget *window)
{
    if (!window->isVisible())
        return;
    remap(window, window->windowState() & ~Qt::WindowMinimized);
}

void refuseMaximise(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || handle->property("tkRefusesMaximise").toBool())
        return;
    handle->setProperty("tkRefusesMaximise", true);
    QObject::connect(handle, &QWindow::windowStateChanged, window, [window](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
        // The request has gone to the compositor, whose answer would end the connection once
        // acknowledged. The surface is taken down before that answer is read, and comes back
        // in its normal state.
        QMetaObject::invokeMethod(
            window,
            [window] {
                const Qt::WindowStates states = window->windowState();
                if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    return;
                remap(window, states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            },
            Qt::QueuedConnection);
    });
}

} // namespace tk
