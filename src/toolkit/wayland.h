#pragma once

class QWidget;

namespace tk {

// Whether the program runs as a native Wayland client. The Wayland protocol lets no client
// place its windows or keep one above another: the compositor decides both.
bool nativeWayland();

// Says once, on standard error, what native Wayland takes away. Nothing on other platforms.
void noteWindowingLimits();

// Brings a visible top-level window in front of the others where raise() cannot: a Wayland
// compositor puts a window that is mapped anew on top and activates it. The widget keeps its
// state (texts, focus); it does not keep its place, which Wayland does not let a client keep.
void remapToFront(QWidget *window);
// Whether the window is being hidden and shown again by remapToFront() or refuseMaximise():
// its show and hide are not the user's.
bool beingRemapped(const QWidget *window);

// A fixed-size window that a Wayland compositor would maximise breaks the protocol (the buffer
// cannot take the maximised size) and the connection ends. Any request to maximise the window,
// from the program or from the title bar Qt draws, is taken back at once.
void refuseMaximise(QWidget *window);

} // namespace tk
