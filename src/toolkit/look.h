#pragma once

#include <QFont>

class QApplication;

namespace tk {

// The classic look of the depicted client whatever the desktop theme: the "Windows" style, the
// Windows 2000 system colours and 8-point MS Sans Serif (11 px). Falls back to a plain sans
// serif face when fonts-wine is not installed.
void applyClassicLook(QApplication &app);

// Loads a face from fonts-wine; returns its family, or an empty string when it is missing.
QString loadWineFont(const QString &fileName);

// The symbol font for captions drawn with Webdings, when installed.
QString webdingsFamily();

} // namespace tk
