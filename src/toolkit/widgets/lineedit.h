#pragma once

class QApplication;
class QLineEdit;

namespace tk {

// The program's own fields are tk::LineEdit (edit.h). The editors Qt puts inside
// editable drop-down boxes stay QLineEdits; they get the Windows rule here: text that arrives
// with line breaks (a paste by key or menu, a drop, an input method) is taken up to its first
// line break, so a field never holds more than one line. Applied to every QLineEdit of the
// program, each before it is first shown; fields that already check their input (spin boxes)
// are left alone. Their text is drawn without shaping only while shaping would change nothing
// of it (text all in the program's own face). The context menus Qt builds for its fields and text areas show no pictures,
// as on Windows.
void installSingleLineRules(QApplication &app);

// Gives one field the rule now (installSingleLineRules does it for every field on its own).
void makeSingleLine(QLineEdit *edit);

} // namespace tk
