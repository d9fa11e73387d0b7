#pragma once

#include <QString>

class QApplication;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace tk {

// What a screen reader needs beyond Qt's own accessibility, in one place. Nothing here changes
// what a sighted user sees: it acts only while an assistive technology is listening
// (QAccessible::isActive()), and every piece follows that state as it comes and goes.
//
// While a screen reader is listening:
// - text the program writes into a visible text area is announced once the event loop is idle
//   (all the lines a single action wrote, in one announcement), after the window it is in has
//   become active, so the reader first says where the focus went and then the new text;
// - the hot spots of a window with a "hotSpotsAfter" property join its tab order after the
//   control that property names, and can be pressed from the keyboard;
// - panels are panels (a panel that carries hot spots is a tool bar), and a hit test finds the
//   control in front, as the mouse does;
// - a tool-tip that appears or changes its text is announced;
// - a widget that is not visible sends no focus event (a hidden window that sets the current
//   row of its outline must not take the reader's focus);
// - a window that closes and gives the keyboard back to the control it was opened from counts,
//   until it shows again, as that control's child, and the reader hears of the focus before it
//   hears of the windows left and entered: it says the control only, not the whole way down to
//   it from the main window again; child windows inside the window area are panes of the main
//   window, not windows of their own.
void installAccessibility(QApplication &app);

// For a screen reader, the popup menu belongs to the control it opens over (a context menu to the
// control it is the menu of), not to the program as a window of its own: when it closes, the
// reader goes back to that control without naming the window around it again.
void opensOver(QMenu *menu, QWidget *control);

// Hears of each line append-a-line wrote (listenToAppendedLines()).
void lineAppended(QPlainTextEdit *memo, const QString &line);

// Tells a screen reader what an action did that shows no new text: a text area emptied, a part
// of a window put away or brought back. It is said as a new help text is (once the event loop
// is idle and the window is active), and only while where is visible.
void announceChange(QWidget *where, const QString &text);

// The program's name, said once as its first window comes up, after that window and its focus
// (the window's own title does not name the program); a reader that comes later hears it as it
// arrives.
void sayNameAtStart(QWidget *window, const QString &name);

// The last announcement made, and how many have been made: what a screen reader was told.
QString lastAnnouncement();
quint64 announcementCount();

} // namespace tk
