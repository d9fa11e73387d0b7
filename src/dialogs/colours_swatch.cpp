#include "dialogs/colours_swatch.h"

#include <QPainter>

namespace dialogs {

namespace {

// One bevel ring: the top and left edges in one colour, the right and bottom edges in the other.
// The right/bottom colour owns the top-right and bottom-left corner pixels, as in the toolkit
// the dialog comes from.
void bevelRing(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

} // namespace

ColourSwatch::ColourSwatch(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourSwatch::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    QRect r = rect();
    bevelRing(p, r, shadow, highlight);
    r.adjust(1, 1, -1, -1);
    bevelRing(p, r, shadow, highlight);
    r.adjust(1, 1, -1, -1);
    p.fillRect(r, m_color);
}

} // namespace dialogs
