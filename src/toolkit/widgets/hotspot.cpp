#include "toolkit/widgets/hotspot.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolTip>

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
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void HotSpot::keyReleaseEvent(QKeyEvent *event)
{
    QAbstractButton::keyReleaseEvent(event);
    // A tool-tip goes away at any key: the one that brought the focus here shows it again.
    if (!event->isAutoRepeat() && hasFocus())
        showTip();
}

void HotSpot::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    showTip();
}

void HotSpot::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_tipTimer.timerId()) {
        QAbstractButton::timerEvent(event);
        return;
    }
    m_tipTimer.stop();
    if (hasFocus() && m_showHint && !m_hint.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height() + 2)), m_hint, this);
}

// The keyboard rests on it as the mouse would: the same tool-tip, under the hot spot, a moment
// after it arrived (the tip that the key put away has gone by then).
void HotSpot::showTip()
{
    if (m_showHint && !m_hint.isEmpty())
        m_tipTimer.start(100, this);
}

void HotSpot::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    m_tipTimer.stop();
    if (QToolTip::isVisible() && QToolTip::text() == m_hint)
        QToolTip::hideText();
}

void HotSpot::update()
{
    setAccessibleName(m_hint);
    setToolTip(m_showHint ? m_hint : QString());
}

bool repeatsHotSpotName(const QString &tipText)
{
    const auto named = [&tipText](const QWidget *w) {
        const auto *spot = qobject_cast<const HotSpot *>(w);
        return spot && !tipText.isEmpty() && spot->hint() == tipText;
    };
    return named(QApplication::focusWidget()) || named(QApplication::widgetAt(QCursor::pos()));
}

} // namespace tk
