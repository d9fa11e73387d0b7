#pragma once

class QKeyEvent;

namespace tk {

// Whether a key types its text into an edit field (a text area also types a tab), as Qt's own
// text controls decide: printable characters, whatever plane they lie in, joiners and other
// format characters, private use; not what Ctrl makes of a key (AltGr, which is Ctrl+Alt,
// does type). A field or text area that holds a limit counts what this lets in.
bool typesText(const QKeyEvent *e, bool tabTypes = false);

// Windows' edit fields and text areas undo on Alt+Backspace too, which Qt counts as Undo only
// where its key scheme is Windows' own (not under X11's or the desktops').
bool isAltBackspace(const QKeyEvent *e);

} // namespace tk
