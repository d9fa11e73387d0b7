#pragma once

#include <QChar>
#include <QPoint>
#include <functional>

class QWidget;

namespace tk {

// Events that the original toolkit offers on every control and Qt does not: a click on an edit
// field, label, group box or picture; a double click; a press of the right button only; every
// character typed, Enter included. For scroll areas (memos, lists) the mouse is watched on the
// viewport. A click is the left button pressed and released over the control's own surface:
// a press that lands on a child control (a label inside a group box) is not the control's.
void onClick(QWidget *w, std::function<void()> handler);
void onDoubleClick(QWidget *w, std::function<void()> handler);
// pos is in w's coordinates.
void onRightPress(QWidget *w, std::function<void(QPoint pos)> handler);
// Called before the widget edits the character in; Enter arrives as '\r'.
void onKeyPress(QWidget *w, std::function<void(QChar key)> handler);

} // namespace tk
