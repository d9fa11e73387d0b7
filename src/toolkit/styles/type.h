#pragma once

#include <QFont>

namespace tk {

// The program's type: MS Sans Serif as Windows draws it, from faces made at build time out of
// the pixels of Wine's bitmap font (its 8, 10 and 12 point strikes, each regular and bold as
// Windows over-strikes raster bold). A face asked for at its own character height draws its
// strike pixel for pixel, and scales to any size and screen density.

// A font of the given character height in pixels, as a negative font height in Windows asks for
// it: 11 is 8-point MS Sans Serif, 13 the 10-point one. Falls back to Wine's bitmap font, or a
// plain sans serif face, when the build has no faces.
QFont classicFont(int characterHeight);

// Gives a font the character height, choosing the strike that Windows would use for it; keeps
// its weight and the other properties it sets.
void setCharacterHeight(QFont &font, int characterHeight);

// Loads a face from fonts-wine; returns its family, or an empty string when it is missing.
QString loadWineFont(const QString &fileName);

// The symbol font for captions drawn with Webdings, when installed.
QString webdingsFamily();

} // namespace tk
