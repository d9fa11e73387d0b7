#include "toolkit/hotspot.h"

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

void HotSpot::update()
{
    setAccessibleName(m_hint);
    setToolTip(m_showHint ? m_hint : QString());
}

} // namespace tk
