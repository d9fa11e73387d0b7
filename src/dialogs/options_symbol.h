#pragma once

class QAbstractButton;

namespace dialogs {

// Gives the server-list button its caption: character D5 of the Webdings symbol font, 24 pixels
// high, when an installed Webdings draws it; otherwise a server-list symbol of our own, so that
// the button never shows a box for a missing glyph.
void setServerListCaption(QAbstractButton *button);

} // namespace dialogs
