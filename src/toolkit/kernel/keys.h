#pragma once

class QApplication;

namespace tk {

// Keyboard rules of the Windows toolkit that Qt on Linux does not follow: Alt+letter is a
// mnemonic or nothing, never a character typed into an edit field; Enter presses the focused
// push button (Qt presses buttons with Enter only inside a QDialog); Shift+F10 and the Menu key
// open the focused control's context menu at its caret; Ctrl+F6 and Ctrl+Tab (with Shift:
// backwards) go from one MDI child to the next.
void installKeyboardRules(QApplication &app);

} // namespace tk
