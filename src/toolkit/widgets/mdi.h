#pragma once

class QMdiArea;

namespace tk {

// Windows' horizontal tiling: the visible children one above another, the active one at the
// top, each as wide as the area, sharing its height. Nothing happens without children.
void tileHorizontally(QMdiArea *area);

// Windows' cascade: every child gets one common size and is offset one title-bar step down and
// right of the previous one from the top-left corner; the active child ends on top.
void cascade(QMdiArea *area);

} // namespace tk
