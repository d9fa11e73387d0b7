#pragma once

#include <QChar>
#include <QPoint>
#include <functional>

class QObject;
class QWidget;

namespace tk {

// Events that the Windows toolkit offers on every control and Qt does not: a click on an edit
// field, label, group box or picture; a double click; a press of the right button only; every
// character typed, Enter included. For scroll areas (memos, lists) the mouse is watched on the
// viewport. A click is the left button pressed and released over the control's own surface:
// a press that lands on a child control (a label inside a group box) is not the control's.
void onClick(QWidget *w, std::function<void()> handler);
void onDoubleClick(QWidget *w, std::function<void()> handler);
// pos is in w's coordinates.
void onRightPress(QWidget *w, std::function<void(QPoint pos)> handler);
// Called before the widget edits the character in; Enter arrives as '\r', Ctrl+Enter as '\n'
// and Alt+Enter not at all, as the characters Windows would type.
void onKeyPress(QWidget *w, std::function<void(QChar key)> handler);

// Lists and outlines behave as the Windows toolkit's: only the left button selects a row (a right
// press still reaches onRightPress), and a click below the last row changes nothing. The
// middle button pastes nothing into text fields.
void installMouseRules(QObject *app);

} // namespace tk
