#pragma once

class QApplication;

namespace tk {

// Keyboard rules of the original toolkit that Qt on Linux does not follow: Alt+letter is a
// mnemonic or nothing, never a character typed into an edit field.
void installKeyboardRules(QApplication &app);

} // namespace tk
