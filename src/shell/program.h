#pragma once

class QApplication;

namespace shell {

// The application-wide settings every window relies on: name, icon, look and type.
// Call before the first window is created.
void setUpApplication(QApplication &app);

// The registry of windows: creates the eleven start-up windows, hidden, in their fixed order and
// fills their global references; destroys them (and the on-demand windows they own) at the end.
class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main window, as the event loop does at start.
    void start();
};

} // namespace shell
