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

// The same events from the keyboard, on the control that has the focus:
// - a control that types neither Space nor Enter (a label, a group box, a swatch, a picture)
//   is clicked by Space and by Enter; Enter does its double click instead, where it has one;
// - a list or an outline does its double click on Enter; its click from the keyboard is the
//   handler given to onKeyboardClick (Space or Enter on its current row);
// - a text area, where Enter types a line, does its double click on Alt+Enter;
// - Shift+F10 and the Menu key are a right press (rightPressByKeyboard).
void onKeyboardClick(QWidget *w, std::function<void()> handler);
// The focus arriving on w by the keyboard: Tab, Shift+Tab, a label's mnemonic, F6. Focus that
// the program moves (a window shown, a control hidden) is not the user's arrival.
void onKeyboardArrival(QWidget *w, std::function<void()> handler);
// Runs w's right-press handler at pos (in w's coordinates), as Shift+F10 or the Menu key ask;
// false when w has none.
bool rightPressByKeyboard(QWidget *w, QPoint pos);

// While one lives, focus moved by the program is not taken for the user's arrival.
class ProgramFocus
{
public:
    ProgramFocus();
    ~ProgramFocus();
    ProgramFocus(const ProgramFocus &) = delete;
    ProgramFocus &operator=(const ProgramFocus &) = delete;
    static bool active();
};

// Whether what is being handled now was asked for with the keyboard: a key, or a mnemonic's
// click that follows it.
bool lastInputWasKeyboard();

// Draws a focus rectangle on w while it has the keyboard focus, for controls that draw none of
// their own (labels, group boxes, swatches, pictures). Never shown when the focus is elsewhere.
void markFocus(QWidget *w);
// Gives w the focus from the keyboard, marked, even when it never takes the focus otherwise.
void focusByKeyboard(QWidget *w);

// Lists and outlines behave as the Windows toolkit's: only the left button selects a row (a right
// press still reaches onRightPress), and a click below the last row changes nothing. The
// middle button pastes nothing into text fields.
void installMouseRules(QObject *app);

} // namespace tk
