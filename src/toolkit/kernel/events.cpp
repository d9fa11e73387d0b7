#include "toolkit/kernel/events.h"

#include "toolkit/util/qtdetails.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/pictureparts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QWidget>

#include <cmath>

namespace tk {

namespace {

int g_programFocus = 0;
// A key being handled: set by its press, release or short-cut, cleared once the event loop is
// back. A mnemonic presses its button a moment later, from the button's own timer (a click
// that shows): that timer's event still counts as the key, however late a busy machine runs it.
bool g_keyNow = false;
bool g_keyResetQueued = false;
QPointer<QAbstractButton> g_mnemonicButton;

void keyboardInput()
{
    g_keyNow = true;
    if (!g_keyResetQueued) {
        g_keyResetQueued = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                g_keyResetQueued = false;
                g_keyNow = false;
            },
            Qt::QueuedConnection);
    }
}

bool typesText(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const LineEdit *>(o)
        || qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o)
        || qobject_cast<const QComboBox *>(o);
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Found again by its type among the control's direct children: one per control.
class EventHook : public QObject
{
    Q_OBJECT

public:
    EventHook(QWidget *control, QWidget *surface)
        : QObject(control)
        , m_control(control)
        , m_surface(surface)
    {
        surface->installEventFilter(this);
        if (surface != control)
            control->installEventFilter(this);
    }

    static EventHook *of(QWidget *w)
    {
        if (auto *hook = w->findChild<EventHook *>(QString(), Qt::FindDirectChildrenOnly))
            return hook;
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        return new EventHook(w, area ? area->viewport() : w);
    }

    std::function<void()> click;
    std::function<void()> doubleClick;
    std::function<void(QPoint)> rightPress;
    std::function<void(QChar)> keyPress;
    std::function<void()> keyboardClick;
    std::function<void()> keyboardArrival;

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
        if (watched == m_control && event->type() == QEvent::FocusIn && keyboardArrival)
            arrival(static_cast<QFocusEvent *>(event)->reason());
        if (watched == m_control && event->type() == QEvent::KeyPress
            && keyboardAction(static_cast<QKeyEvent *>(event)))
            return true;
        if (watched == m_control && event->type() == QEvent::KeyPress && keyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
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
    void arrival(Qt::FocusReason reason)
    {
        if (ProgramFocus::active())
            return;
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason) {
            auto handler = keyboardArrival;
            handler();
        }
    }

    // What the keyboard does in place of the mouse; true when the key did it.
    bool keyboardAction(QKeyEvent *key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = isEnter(key);
        const bool space = key->key() == Qt::Key_Space;
        if (key->isAutoRepeat() && (enter || space))
            return false;
        std::function<void()> handler;
        if (enter && mods == Qt::AltModifier) {
            handler = doubleClick;
        } else if (mods != Qt::NoModifier || !(enter || space)
                   || qobject_cast<QAbstractButton *>(m_control) || typesText(m_control)) {
            return false;
        } else if (qobject_cast<QAbstractItemView *>(m_control)) {
            // The view keeps its own use of the keys (Space selects): the handlers come after.
            if (keyboardClick)
                keyboardClick();
            if (enter && doubleClick)
                doubleClick();
            return false;
        } else {
            handler = enter && doubleClick ? doubleClick : click;
        }
        if (!handler)
            return false;
        handler();
        return true;
    }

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

// A focus rectangle drawn over a control that draws none of its own.
// The ground to tell the style of, for a focus mark that must stand out on colour: black (the
// mark drawn white) on dark colours, white (the mark drawn black) on light ones, by the relative
// luminance of the sRGB colour.
QColor groundForMarkOn(QColor colour)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green())
        + 0.0722 * channel(colour.blue());
    // Contrast with white (l = 1) against contrast with black (l = 0).
    const bool whiteMark = (1.05 / (l + 0.05)) >= ((l + 0.05) / 0.05);
    return whiteMark ? QColor(Qt::black) : QColor(Qt::white);
}

class FocusMark : public QObject
{
    Q_OBJECT

public:
    explicit FocusMark(QWidget *w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            w->update();
            return false;
        case QEvent::FocusOut:
            w->update();
            // It takes the focus only from the keyboard, and only for as long as it has it; a
            // window that goes inactive and comes back gives it back.
            if (w->property(kLent).toBool()
                && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
                && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                w->setProperty(kLent, QVariant());
                w->setFocusPolicy(Qt::NoFocus);
            }
            return false;
        case QEvent::Paint: {
            if (!w->hasFocus())
                return false;
            // The control paints itself first; the mark goes on top.
            static_cast<QObject *>(w)->event(event);
            QPainter painter(w);
            QStyleOptionFocusRect option;
            option.initFrom(w);
            option.rect = markRect(w);
            option.state |= QStyle::State_KeyboardFocusChange;
            // On a control that shows a colour of its own (a swatch) the mark is the black or the
            // white dotted line, whichever stands out more on that colour; the style draws the
            // mark in the opposite of the ground it is told of.
            if (const QVariant shown = w->property("color");
                shown.metaType() == QMetaType::fromType<QColor>())
                option.backgroundColor = groundForMarkOn(shown.value<QColor>());
            w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, w);
            return true;
        }
        default:
            return false;
        }
    }

public:
    static constexpr const char *kLent = "focusLentByKeyboard";

private:
    static QRect markRect(QWidget *w)
    {
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = box->alignment();
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            if (label.isValid())
                return label.adjusted(-1, 0, 1, 0) & box->rect();
        }
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            const QRect text
                = label->fontMetrics().boundingRect(label->contentsRect(),
                                                    int(label->alignment()) | Qt::TextWordWrap,
                                                    label->text());
            return text.adjusted(-1, 0, 1, 0) & label->rect();
        }
        // On a picture, the thing drawn on it that the keyboard is on.
        if (const QRect part = currentPartOf(w); part.isValid())
            return part & w->rect();
        // A swatch or a picture: just inside its edge.
        return w->rect().adjusted(3, 3, -3, -3);
    }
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
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease
            || type == QEvent::ShortcutOverride || type == QEvent::Shortcut) {
            keyboardInput();
            if (type == QEvent::Shortcut)
                g_mnemonicButton = qobject_cast<QAbstractButton *>(watched);
        } else if (qtdetails::isDelayedMnemonicClick(watched, event, g_mnemonicButton)) {
            g_mnemonicButton.clear();
            keyboardInput();
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            g_keyNow = false;
            g_mnemonicButton.clear();
        }
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        auto *surface = qobject_cast<QWidget *>(watched);
        auto *me = static_cast<QMouseEvent *>(event);
        // The middle button pastes the X11 selection into text fields; there it does nothing.
        if (me->button() == Qt::MiddleButton && surface && isTextSurface(surface))
            return true;
        auto *view = surface ? qobject_cast<QAbstractItemView *>(surface->parentWidget()) : nullptr;
        if (!view || view->viewport() != surface)
            return false;
        if (me->button() != Qt::LeftButton) {
            if (type != QEvent::MouseButtonRelease) {
                if (auto *hook
                    = view->findChild<EventHook *>(QString(), Qt::FindDirectChildrenOnly))
                    hook->otherButtonPressed(me);
            }
            return true;
        }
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
    static QPointer<MouseRules> rules;
    if (!rules) {
        rules = new MouseRules(app);
        app->installEventFilter(rules);
    }
}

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

void onKeyboardClick(QWidget *w, std::function<void()> handler)
{
    EventHook::of(w)->keyboardClick = std::move(handler);
}

void onKeyboardArrival(QWidget *w, std::function<void()> handler)
{
    EventHook::of(w)->keyboardArrival = std::move(handler);
}

bool rightPressByKeyboard(QWidget *w, QPoint pos)
{
    auto *hook = w->findChild<EventHook *>(QString(), Qt::FindDirectChildrenOnly);
    if (!hook || !hook->rightPress)
        return false;
    auto handler = hook->rightPress;
    handler(pos);
    return true;
}

ProgramFocus::ProgramFocus() { ++g_programFocus; }

ProgramFocus::~ProgramFocus() { --g_programFocus; }

bool ProgramFocus::active() { return g_programFocus > 0; }

bool lastInputWasKeyboard() { return g_keyNow; }

void markFocus(QWidget *w)
{
    if (!w->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly))
        new FocusMark(w);
}

void focusByKeyboard(QWidget *w)
{
    markFocus(w);
    // A group box that takes no focus hands it to its first control; lent the focus for the
    // time it has it, it keeps it, and the mouse still never gives it.
    if (w->focusPolicy() == Qt::NoFocus) {
        w->setProperty(FocusMark::kLent, true);
        w->setFocusPolicy(Qt::TabFocus);
    }
    w->setFocus(Qt::TabFocusReason);
}

} // namespace tk

#include "events.moc"
