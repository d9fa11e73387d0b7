#pragma once

class QApplication;
class QLineEdit;

namespace tk {

// Single-line edit fields behave as the Windows toolkit's: text that arrives with line breaks
// (a paste by key or menu, a drop, an input method) is taken up to its first line break, so a
// field never holds more than one line. Applied to every QLineEdit of the program, each
// before it is first shown; fields that already check their input (spin boxes) are left alone.
// Their text is drawn without shaping where the script needs none (see makeSingleLine).
void installSingleLineRules(QApplication &app);

// Gives one field the rule now (installSingleLineRules does it for every field on its own).
void makeSingleLine(QLineEdit *edit);

} // namespace tk
