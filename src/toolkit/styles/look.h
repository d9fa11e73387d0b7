#pragma once

#include <QFont>
#include <functional>

class QApplication;
class QPainter;
class QRect;
class QStyle;

namespace tk {

// The classic look of the depicted client whatever the desktop theme: the "Windows" style, the
// Windows 2000 system colours and 8-point MS Sans Serif (11 px), and Qt's own texts in Spanish. Falls back to a plain sans
// serif face when fonts-wine is not installed.
void applyClassicLook(QApplication &app);

// A new instance of the classic style, for a control that draws some parts itself on top of it
// (a proxy style made without a base would fall back to Qt's default look).
QStyle *newClassicStyle();

// Paints what draw() paints in rect: on a screen of more device pixels than pixels as it looks
// at one, enlarged pixel for pixel (patterns, dots and one-pixel lines included); at one, on
// painter itself. The classic style draws every part of every control this way.
void paintPixelForPixel(QPainter *painter, const QRect &rect,
                        const std::function<void(QPainter *)> &draw);

} // namespace tk
