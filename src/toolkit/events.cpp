#include "toolkit/events.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tk {

namespace {

class EventHook : public QObject
{
public:
    EventHook(QWidget *control, QWidget *surface)
        : QObject(control)
        , m_control(control)
        , m_surface(surface)
    {
        setObjectName(QStringLiteral("tkEventHook"));
        surface->installEventFilter(this);
        if (surface != control)
            control->installEventFilter(this);
    }

    static EventHook *of(QWidget *w)
    {
        if (auto *hook = w->findChild<EventHook *>(QStringLiteral("tkEventHook"),
                                                   Qt::FindDirectChildrenOnly))
            return hook;
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        return new EventHook(w, area ? area->viewport() : w);
    }

    std::function<void()> click;
    std::function<void()> doubleClick;
    std::function<void(QPoint)> rightPress;
    std::function<void(QChar)> keyPress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_surface)
            mouse(event);
        if (watched == m_control && event->type() == QEvent::KeyPress && keyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                keyPress(QLatin1Char('\r'));
            else if (!key->text().isEmpty())
                keyPress(key->text().at(0));
        }
        return false;
    }

private:
    bool ownSurface(const QPointF &pos) const
    {
        const QPoint p = pos.toPoint();
        return m_surface->rect().contains(p) && !m_surface->childAt(p);
    }

    void mouse(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                m_pressed = ownSurface(me->position());
            } else if (me->button() == Qt::RightButton && rightPress && ownSurface(me->position())) {
                rightPress(m_surface->mapTo(m_control, me->position().toPoint()));
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                const bool wasPressed = m_pressed;
                m_pressed = false;
                if (wasPressed && click && ownSurface(me->position())) {
                    // The handler may destroy the control; keep nothing of it afterwards.
                    auto handler = click;
                    handler();
                }
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && doubleClick && ownSurface(me->position())) {
                m_pressed = true; // the second release still completes a click, as on Windows
                auto handler = doubleClick;
                handler();
            }
            break;
        }
        default:
            break;
        }
    }

    QWidget *m_control;
    QWidget *m_surface;
    bool m_pressed = false;
};

} // namespace

void onClick(QWidget *w, std::function<void()> handler) { EventHook::of(w)->click = std::move(handler); }

void onDoubleClick(QWidget *w, std::function<void()> handler)
{
    EventHook::of(w)->doubleClick = std::move(handler);
}

void onRightPress(QWidget *w, std::function<void(QPoint)> handler)
{
    EventHook::of(w)->rightPress = std::move(handler);
}

void onKeyPress(QWidget *w, std::function<void(QChar)> handler)
{
    EventHook::of(w)->keyPress = std::move(handler);
}

} // namespace tk
