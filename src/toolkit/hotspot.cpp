/*
 * Lets a transparent button lie over a picture: it paints nothing until it has the focus, and
 * passes its hint on as accessible name and tool-tip.
 */
#include "toolkit/hotspot.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tk {

HotSpot::HotSpot(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void HotSpot::setHint(const QString &hint)
{
    m_hint = hint;
    update();
}

void HotSpot::setShowHint(bool on)
{
    m_showHint = on;
    update();
}

void HotSpot::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void HotSpot::keyPressEvent(QKeyEvent *event)
{
    // Space is a button's own key; Enter presses the focused button on Windows too.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, hence the mask; Enter with Alt or Ctrl goes to the base
    // class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Hides QWidget::update(): inside this class update() refreshes the name and tool-tip and requests
// no repaint.
void HotSpot::update()
{
    setAccessibleName(m_hint);
    setToolTip(m_showHint ? m_hint : QString());
}

} // namespace tk
