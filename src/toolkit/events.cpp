/*
 * Turns Qt's mouse and key events into handler calls for single widgets, and filters mouse buttons
 * for item views and text fields across the application. The on... functions store a handler in
 * the one EventHook a widget owns, made at the first call; as an event filter the hook runs it
 * before the widget sees the event. MouseRules filters at the application, which Qt asks before
 * the filters of a single object, so what it swallows never reaches a hook. It therefore passes
 * right presses on item views to the hook itself.
 */
#include "toolkit/events.h"

#include "toolkit/edit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace tk {

namespace {

// A child of its control, so the handlers go when the control goes. Keys are watched on m_control
// and the mouse on m_surface, which differ for a scroll area.
class EventHook : public QObject
{
public:
    EventHook(QWidget *control, QWidget *surface)
        : QObject(control)
        , m_control(control)
        , m_surface(surface)
    {
        // The class has no Q_OBJECT, so findChild cannot tell it from other QObject children by
        // type; of() and MouseRules find it by this name.
        setObjectName(QStringLiteral("tkEventHook"));
        surface->installEventFilter(this);
        if (surface != control)
            control->installEventFilter(this);
    }

    static EventHook *of(QWidget *w)
    {
        if (auto *hook
            = w->findChild<EventHook *>(QStringLiteral("tkEventHook"), Qt::FindDirectChildrenOnly))
            return hook;
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        return new EventHook(w, area ? area->viewport() : w);
    }

    std::function<void()> click;
    std::function<void()> doubleClick;
    std::function<void(QPoint)> rightPress;
    std::function<void(QChar)> keyPress;

    // A press of another button than the left one, which the mouse rules keep from the control.
    void otherButtonPressed(QMouseEvent *me)
    {
        if (me->button() == Qt::RightButton && rightPress && ownSurface(me->position()))
            rightPress(m_surface->mapTo(m_control, me->position().toPoint()));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_surface)
            mouse(event);
        if (watched == m_control && event->type() == QEvent::KeyPress && keyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Shift and the keypad are masked out, so Shift+Enter and the keypad's Enter still
            // give '\r'.
            const Qt::KeyboardModifiers mods = key->modifiers()
                & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter is character 13; Ctrl+Enter types a line feed and Alt+Enter nothing.
                if (mods == Qt::NoModifier)
                    keyPress(QLatin1Char('\r'));
                else if (mods == Qt::ControlModifier)
                    keyPress(QLatin1Char('\n'));
            } else if (!key->text().isEmpty()) {
                keyPress(key->text().at(0));
            }
        }
        return false;
    }

private:
    // childAt rules out points over a visible child: a label ignores the mouse, so a press on it
    // travels up to the parent and arrives here too. The position is rounded first: on a surface
    // 10 pixels wide, x = 9.6 becomes 10, outside 0 to 9.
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
            } else if (me->button() == Qt::RightButton && rightPress
                       && ownSurface(me->position())) {
                rightPress(m_surface->mapTo(m_control, me->position().toPoint()));
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                const bool wasPressed = m_pressed;
                // Cleared on a left release outside the surface too, and before the handler runs,
                // since the handler may delete this hook.
                m_pressed = false;
                if (wasPressed && click && ownSurface(me->position())) {
                    // The handler may destroy the control; keep nothing of it afterwards.
                    auto handler = click;
                    handler();
                }
            }
            break;
        }
        // Qt sends press, release, double click, release, so a widget with both handlers gets
        // click, doubleClick, click.
        case QEvent::MouseButtonDblClick: {
            auto *me = static_cast<QMouseEvent *>(event);
            // A quick second right press arrives as a double click; it is a press all the same.
            if (me->button() == Qt::RightButton && rightPress && ownSurface(me->position()))
                rightPress(m_surface->mapTo(m_control, me->position().toPoint()));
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

// Mouse rules of the Windows toolkit for lists and outlines: only the left button selects,
// and a click below the last row keeps the current row selected.
class MouseRules : public QObject
{
public:
    using QObject::QObject;

private:
    static bool isTextSurface(QWidget *w)
    {
        // The toolkit's own field pastes it, as every X11 field does (edit.cpp).
        if (qobject_cast<QLineEdit *>(w))
            return true;
        QWidget *parent = w->parentWidget();
        return parent
            && (qobject_cast<QPlainTextEdit *>(parent) || qobject_cast<QTextEdit *>(parent))
            && static_cast<QAbstractScrollArea *>(parent)->viewport() == w;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        // The application filter also sees mouse events bound for windows, which are not widgets;
        // surface is then null and the event passes.
        auto *surface = qobject_cast<QWidget *>(watched);
        auto *me = static_cast<QMouseEvent *>(event);
        // The middle button pastes the X11 selection into text fields; there it does nothing.
        if (me->button() == Qt::MiddleButton && surface && isTextSurface(surface))
            return true;
        auto *view = surface ? qobject_cast<QAbstractItemView *>(surface->parentWidget()) : nullptr;
        if (!view || view->viewport() != surface)
            return false;
        if (me->button() != Qt::LeftButton) {
            // The press is swallowed below, so the hook is told here; the release is swallowed
            // without a call, so one right click reports once.
            if (type != QEvent::MouseButtonRelease) {
                if (auto *hook = view->findChild<EventHook *>(QStringLiteral("tkEventHook"),
                                                              Qt::FindDirectChildrenOnly))
                    hook->otherButtonPressed(me);
            }
            return true;
        }
        // Swallowing a press under the last row keeps the selection: with three rows of 20 pixels,
        // y = 70 has no index. The hook misses that press too, so its release makes no click.
        if (type != QEvent::MouseButtonRelease
            && view->selectionMode() == QAbstractItemView::SingleSelection
            && !view->indexAt(me->position().toPoint()).isValid())
            return true;
        return false;
    }
};

} // namespace

void installMouseRules(QObject *app)
{
    // QPointer turns null when app deletes the rules, so a later application object gets new ones,
    // while a repeated call adds no second filter.
    static QPointer<MouseRules> rules;
    if (!rules) {
        rules = new MouseRules(app);
        app->installEventFilter(rules);
    }
}

// Like the other setters below, this replaces the earlier handler of its kind; an empty function
// switches it off, as the hook tests it before the call.
void onClick(QWidget *w, std::function<void()> handler)
{
    EventHook::of(w)->click = std::move(handler);
}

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
