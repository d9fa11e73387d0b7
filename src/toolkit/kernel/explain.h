#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

class QWidget;

namespace tk {

// One handler of a window that makes a control explain itself. The handler is named as the
// window's definition names it, after its control and its event: "Edit3Click" runs when Edit3
// is clicked, "ComboBox1Change" when ComboBox1's text changes. Controls that share the handler
// are listed after it.
struct Explanation
{
    const char *handler;
    const char *line; // UTF-8
    std::initializer_list<const char *> sharedBy = {};
};

// Connects each row's controls under window so that their event passes the row's line to say.
// A Click is what the Windows toolkit calls one: a button or check box pressed by the mouse or
// the keyboard, an item chosen from a combo box's list, a list item clicked or reached with
// the keyboard, an outline node clicked (or made current, or given Space or Enter, from the
// keyboard), any other control clicked on its own surface or reached by the keyboard (Tab,
// Shift+Tab, a mnemonic, F6: toolkit/events.h). A
// Change is a combo box's text changing, keystroke by keystroke. A row whose control is
// missing, or whose event is unknown, is reported with the window's and the row's names.
void explainThemselves(QWidget *window, std::span<const Explanation> rows,
                       const std::function<void(const QString &line)> &say);

} // namespace tk
