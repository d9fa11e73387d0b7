#pragma once

#include <QFont>

class QApplication;
class QStyle;

namespace tk {

// The classic look of the depicted client whatever the desktop theme: the "Windows" style, the
// Windows 2000 system colours and 8-point MS Sans Serif (11 px), and Qt's own texts in Spanish. Falls back to a plain sans
// serif face when fonts-wine is not installed.
void applyClassicLook(QApplication &app);

// A new instance of the classic style, for a control that draws some parts itself on top of it
// (a proxy style made without a base would fall back to Qt's default look).
QStyle *newClassicStyle();

} // namespace tk
