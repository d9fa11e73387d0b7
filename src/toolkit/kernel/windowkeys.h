#pragma once

#include <QList>
#include <QString>

class QApplication;
class QMenuBar;
class QWidget;

namespace tk {

class Form;

// What the Windows toolkit does for windows as a whole with the keyboard, which Qt on Linux
// leaves to the window manager or does not do:
// - Alt pressed and released alone puts the keyboard on the window's menu bar (and takes it
//   away again), whatever modifiers the window system reports with the Alt key itself;
// - a window that had the keyboard and hides (its close box, Escape, Alt+F4) gives the
//   keyboard back to the control it was opened from, and a window that takes no keyboard back
//   (the info window, marked "returnsNoKeyboard") is never left with it, whichever order the
//   window manager reports the activations in.
void installWindowKeys(QApplication &app);
// Whether a window is one that takes no keyboard back (marked "returnsNoKeyboard"): a window
// manager that activates it is overruled, and the keyboard goes where it was.
bool returnsNoKeyboard(const QWidget *window);

// What a learner is told of the keys of a control whose keys are not obvious: shown as a
// tool-tip when the keyboard arrives on it (never for the mouse), and its accessible
// description for a screen reader. form is the object name of the control's form, control its
// object name, or a prefix ending in '*' ("Panel*").
struct KeyHint
{
    const char *form;
    const char *control;
    const char *text;
};
void setKeyHints(const QList<KeyHint> &hints);
// The hint for w, or an empty string.
QString keyHintFor(const QWidget *w);

// The menu bar of the window that holds w, when that window shows one.
QMenuBar *menuBarOf(QWidget *w);

// Puts the keyboard on the menu bar with its first title highlighted and no menu open, or,
// when it is there, gives it back to the control it came from: what F10 and Alt alone do.
void toggleMenuBarKeyboardMode(QMenuBar *bar);

// Moves window, shown in front for an explanation asked for with the keyboard, so that it does
// not cover the control that has the focus: beside the focused control's window where the work
// area has room, else beside the control itself. Returns whether it moved.
// The same is done whenever the keyboard moves the focus while such a window shows.
bool keepFocusInSight(Form *window, QWidget *focus);

// Puts a window that keepFocusInSight() moved back where it stood before, for the mouse.
void backWhereTheMouseKnowsIt(Form *window);

} // namespace tk
