#pragma once

#include <QList>
#include <QSize>

class QApplication;

namespace tk {
class Form;
}

namespace shell {

// The application-wide settings every window relies on: name, icon, look and type.
// Call before the first window is created.
void setUpApplication(QApplication &app);

// The widest and the tallest of the program's windows, their frames included, in pixels: what a
// screen's work area must hold for the program to draw there at a larger scale.
QSize largestWindow();

// The registry of windows: creates the eleven start-up windows, hidden, in their fixed order and
// fills their global references; destroys them (and the on-demand windows they own) at the end.
class Program
{
public:
    // When the windows behind the main window are built. Right after the main window's first
    // frame, the program appears sooner; the windows still exist before the first user input
    // is handled, because any input that comes earlier builds them first.
    enum class Build { Together, AfterFirstFrame };

    explicit Program(Build build = Build::Together);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main window, as the event loop does at start.
    void start();

    // Whether every start-up window exists yet.
    static bool complete();
    // The start-up windows that exist now, in the order they were built.
    static QList<tk::Form *> startUpWindows();
    // Builds the start-up windows now if they are still to come. Every way into another window
    // calls it first: a screen reader can press a control before the first input event.
    static void ensureComplete();

private:
    static void createHiddenWindows();
};

} // namespace shell
