#pragma once

class QApplication;

namespace tk {

// Keyboard rules of the Windows toolkit that Qt on Linux does not follow: Alt+letter is a
// mnemonic or nothing, never a character typed into an edit field; Enter presses the focused
// push button (Qt presses buttons with Enter only inside a QDialog).
void installKeyboardRules(QApplication &app);

} // namespace tk
