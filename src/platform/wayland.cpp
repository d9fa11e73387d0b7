#include "platform/platform.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace platform {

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

// The widget's state and its window's, both: a widget that already holds the state leaves its
// window alone (QWidget::setWindowState returns early), and a window that was asked to maximise
// while hidden would show maximised.
void setNormalState(QWidget *window, Qt::WindowStates normal)
{
    window->setWindowState(normal);
    if (QWindow *handle = window->windowHandle())
        handle->setWindowStates(normal);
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
    // Qt emits the change as soon as it has written the request, before anything of the
    // compositor's answer can be read. Taking the surface down right here, before the program
    // goes back to its event loop, destroys it ahead of that answer whatever the order of
    // events that follows: the answer is for a surface that no longer exists, and is dropped.
    // The window comes back in its normal state, from the event loop, unless whatever asked to
    // maximise it (showMaximized) shows it again first.
    QObject::connect(handle, &QWindow::windowStateChanged, window, [window](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
        const Qt::WindowStates normal = window->windowState()
            & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
        if (!window->isVisible()) {
            setNormalState(window, normal);
            return;
        }
        s_remapping = window;
        window->hide();
        setNormalState(window, normal);
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (!window->isVisible())
                    window->show();
                if (s_remapping == window)
                    s_remapping = nullptr;
            },
            Qt::QueuedConnection);
    });
}

} // namespace platform
