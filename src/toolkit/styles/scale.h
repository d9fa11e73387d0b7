#pragma once

#include <QSize>

class QScreen;

namespace tk {

// Before the application object exists: Qt is left to hand over each screen's scale as the
// desktop asks for it (Xft.dpi, QT_SCREEN_SCALE_FACTORS, a Wayland output's scale), unrounded,
// and the classic look is measured in pixels, as at 96 dots per inch. drawAtWholeScales()
// then rounds it per screen. A scale asked for by hand (QT_SCALE_FACTOR) and a rounding set in
// QT_SCALE_FACTOR_ROUNDING_POLICY are left as they are.
void chooseScaleRounding();

// The whole number of device pixels per pixel the program draws at where the desktop asks for
// `asked`: the nearer of the two whole factors around it on a ratio scale (from one to two at
// the square root of 2, about 141 %; from two to three at the square root of 6, about 245 %),
// the larger one only when a work area of `workArea` device pixels holds a window of `largest`
// pixels (its frame included) at that factor. Never less than one.
int wholeScale(double asked, QSize workArea, QSize largest);

// After the application object exists, before the first window: every screen, and every screen
// that comes later, draws at wholeScale() of what the desktop asks for it, for windows up to
// `largest` pixels with their frames. Does nothing when the scale was asked for by hand.
void drawAtWholeScales(QSize largest);

} // namespace tk
