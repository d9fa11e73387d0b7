#include "toolkit/kernel/windowkeys.h"

#include "toolkit/kernel/events.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/pictureparts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <tuple>

namespace tk {

namespace {

QList<KeyHint> &keyHints()
{
    static QList<KeyHint> hints;
    return hints;
}

// The form a control belongs to: its window, or the MDI child it lies in.
const Form *formOf(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<const Form *>(w))
            return form;
    }
    return nullptr;
}

// Gives each control of a form that has a key hint its accessible description.
void describeKeys(Form *form)
{
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *w : children) {
        const QString hint = keyHintFor(w);
        if (!hint.isEmpty() && w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(hint);
    }
}

void showKeyHint(QWidget *w)
{
    const QString hint = keyHintFor(w);
    if (hint.isEmpty())
        return;
    // A hot spot shows its name as its tool-tip on arrival and keeps it.
    if (qobject_cast<HotSpot *>(w))
        return;
    if (QToolTip::isVisible() && !QToolTip::text().isEmpty() && QToolTip::text() != hint)
        return;
    QToolTip::showText(w->mapToGlobal(QPoint(0, w->height() + 2)), hint, w);
}

// Inside a picture that names the things drawn on it, the arrows go from one to the next in
// the order it lists them, Down and Right forward, Up and Left back, Home and End to the first
// and the last; past either end they leave the picture to the part's other controls. The thing
// the keyboard is on is marked and shown by name as a tool-tip, which a screen reader reads.
bool moveInPicture(QLabel *picture, int key)
{
    const QList<PicturePart> parts = picturePartsOf(picture);
    if (parts.isEmpty())
        return false;
    const int n = int(parts.size());
    const int at = currentPartIndex(picture);
    int to = at;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (at + 1 >= n)
            return false;
        to = at + 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (at < 0)
            return false;
        to = at - 1;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (at < 0)
            return false;
        to = key == Qt::Key_Home ? 0 : n - 1;
        break;
    default:
        return false;
    }
    setCurrentPartIndex(picture, to);
    if (to < 0) {
        QToolTip::hideText();
    } else {
        const PicturePart &part = parts.at(to);
        QToolTip::showText(picture->mapToGlobal(part.area.bottomLeft() + QPoint(0, 2)), part.name,
                           picture);
    }
    return true;
}

// A secondary window of ours: a form of its own on the desktop, not the main window.
Form *secondaryForm(QObject *o)
{
    auto *form = qobject_cast<Form *>(o);
    return form && form->isWindow() && form->kind() == Kind::StayOnTop ? form : nullptr;
}

void focusIn(QWidget *control)
{
    QWidget *window = control->window();
    window->activateWindow();
    for (QWidget *w = control; w && w != window; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

class WindowKeys : public QObject
{
public:
    explicit WindowKeys(QApplication &app)
        : QObject(&app)
    {
        connect(&app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now || returnsNoKeyboard(now->window()))
                return;
            m_lastOutside = now;
            // The keyboard moving on under a window that stays in front (the info window)
            // moves that window off the control.
            if (!lastInputWasKeyboard())
                return;
            const auto tops = QApplication::topLevelWidgets();
            for (QWidget *top : tops) {
                if (auto *form = qobject_cast<Form *>(top);
                    form && returnsNoKeyboard(form) && form->isVisible())
                    keepFocusInSight(form, now);
            }
        });
    }

    // While set, the Alt key events are the ones F10 plays to the menu bar.
    bool playing = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Alt alone is counted here, not by the menu bar itself: the window system does not
            // always report the Alt modifier with the Alt key, and the bar would then miss it.
            if (!playing && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                return true;
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (auto *bar = qobject_cast<QMenuBar *>(watched); bar && openByLetter(bar, key))
                return true;
            if (auto *picture = qobject_cast<QLabel *>(watched); picture && picture->hasFocus()
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && moveInPicture(picture, key->key()))
                return true;
            if (key->key() == Qt::Key_Alt) {
                if (!key->isAutoRepeat())
                    m_altAlone = true;
            } else {
                m_altAlone = false;
                m_returnTo.clear();
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            // The window system's report reaches the native window first, then the widgets.
            auto *w = qobject_cast<QWidget *>(watched);
            if (playing || key->key() != Qt::Key_Alt || !m_altAlone || !w)
                break;
            m_altAlone = false;
            if (QMenuBar *bar = menuBarOf(w); bar && !QApplication::activePopupWidget())
                toggleMenuBarKeyboardMode(bar);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_altAlone = false;
            m_returnTo.clear();
            break;
        case QEvent::FocusOut:
            if (auto *picture = qobject_cast<QLabel *>(watched); picture
                && currentPartIndex(picture) >= 0
                && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
                && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                setCurrentPartIndex(picture, -1);
            }
            Q_FALLTHROUGH();
        case QEvent::WindowDeactivate:
            // The window manager took the keys that followed Alt (Alt+Tab).
            m_altAlone = false;
            break;
        case QEvent::Show:
            if (auto *any = qobject_cast<Form *>(watched))
                describeKeys(any);
            if (Form *form = secondaryForm(watched); form && !returnsNoKeyboard(form))
                shown(form);
            break;
        case QEvent::FocusIn:
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->hasFocus()) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (!lastInputWasKeyboard() || keyHintFor(w).isEmpty())
                    break;
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                    || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
                    QMetaObject::invokeMethod(
                        this,
                        [w = QPointer<QWidget>(w)] {
                            if (w && w->hasFocus())
                                showKeyHint(w);
                        },
                        Qt::QueuedConnection);
            }
            break;
        case QEvent::Close:
            if (Form *form = secondaryForm(watched); form && QApplication::activeWindow() == form)
                m_closingActive = form;
            break;
        case QEvent::Hide:
            if (Form *form = secondaryForm(watched); form && !returnsNoKeyboard(form))
                hidden(form);
            break;
        case QEvent::WindowActivate:
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow()
                && returnsNoKeyboard(w) && m_returnTo && m_returnTo->isVisible()) {
                // The window manager activated the next window it stacks after the one that
                // closed: the keyboard stays where the closing gave it.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_returnTo && m_returnTo->isVisible())
                            focusIn(m_returnTo);
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A title's letter on the menu bar opens that menu. Two titles share a letter here ("&View"
    // and "&Ventisca"): the letter opens the first of them, then each next one in turn, where
    // Qt would only open a letter that one title has.
    static bool openByLetter(QMenuBar *bar, QKeyEvent *key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!bar->hasFocus() || QApplication::activePopupWidget() || key->text().size() != 1
            || (mods != Qt::NoModifier && mods != Qt::AltModifier))
            return false;
        const QChar letter = key->text().at(0).toUpper();
        QList<QAction *> titles;
        const auto actions = bar->actions();
        for (QAction *a : actions) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (a->isVisible() && a->isEnabled() && amp >= 0 && amp + 1 < text.size()
                && text.at(amp + 1).toUpper() == letter)
                titles.append(a);
        }
        if (titles.size() < 2)
            return false;
        const qsizetype at = titles.indexOf(bar->activeAction());
        bar->setActiveAction(titles.at(at < 0 ? 0 : (at + 1) % titles.size()));
        return true;
    }

    void shown(Form *form)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() != form) {
            if (returnsNoKeyboard(focus->window()))
                focus = m_lastOutside;
            m_opener.insert(form, focus);
        }
        m_order.removeAll(form);
        m_order.append(form);
    }

    void hidden(Form *form)
    {
        QWidget *focus = QApplication::focusWidget();
        const bool hadKeyboard = QApplication::activeWindow() == form
            || (focus && form->isAncestorOf(focus)) || m_closingActive == form;
        m_closingActive.clear();
        const int at = int(m_order.indexOf(form));
        bool followed = false;
        for (int i = at + 1; at >= 0 && i < int(m_order.size()); ++i) {
            Form *after = m_order.at(i);
            if (after && after->isVisible() && !after->shownInFront())
                followed = true;
        }
        m_order.removeAll(form);
        if (!hadKeyboard || followed)
            return;
        // The control the window was opened from, or, when that one's window is gone too, the
        // control that window was opened from.
        QPointer<QWidget> to = m_opener.value(form);
        for (int guard = 0; guard < 8 && to && !to->isVisible(); ++guard)
            to = m_opener.value(qobject_cast<Form *>(to->window()));
        if (!to || !to->isVisible())
            return;
        m_returnTo = to;
        QMetaObject::invokeMethod(
            this,
            [this, form = QPointer<Form>(form)] {
                if (m_returnTo && m_returnTo->isVisible() && (!form || !form->isVisible()))
                    focusIn(m_returnTo);
            },
            Qt::QueuedConnection);
    }

    bool m_altAlone = false;
    QPointer<Form> m_closingActive;
    QPointer<QWidget> m_lastOutside;
    // Where the keyboard went back to after a window closed, until the next key or click.
    QPointer<QWidget> m_returnTo;
    QHash<const Form *, QPointer<QWidget>> m_opener;
    QList<QPointer<Form>> m_order;
};

WindowKeys *g_keys = nullptr;

// Where each window stood before the keyboard moved it off the focus, to go back there for the
// mouse.
QHash<const Form *, QPoint> &homes()
{
    static QHash<const Form *, QPoint> h;
    return h;
}

// The control each window was last moved off for the keyboard, while it has the focus.
QHash<const Form *, QPointer<QWidget>> &keptClear()
{
    static QHash<const Form *, QPointer<QWidget>> k;
    return k;
}

} // namespace

bool returnsNoKeyboard(const QWidget *window)
{
    return window && window->property("returnsNoKeyboard").toBool();
}

void setKeyHints(const QList<KeyHint> &hints) { keyHints() = hints; }

QString keyHintFor(const QWidget *w)
{
    const Form *form = formOf(w);
    if (!form || form == w)
        return {};
    const QString name = w->objectName();
    for (const KeyHint &hint : keyHints()) {
        if (form->objectName() != QLatin1String(hint.form))
            continue;
        const QLatin1String control(hint.control);
        const bool matches = control.endsWith(QLatin1Char('*'))
            ? name.startsWith(control.chopped(1))
            : name == control;
        if (matches)
            return QString::fromUtf8(hint.text);
    }
    return {};
}

void installWindowKeys(QApplication &app)
{
    if (!g_keys) {
        g_keys = new WindowKeys(app);
        app.installEventFilter(g_keys);
    }
}

QMenuBar *menuBarOf(QWidget *w)
{
    auto *window = qobject_cast<QMainWindow *>(w->window());
    auto *bar = window ? qobject_cast<QMenuBar *>(window->menuWidget()) : nullptr;
    return bar && bar->isVisible() && !bar->actions().isEmpty() ? bar : nullptr;
}

// Qt keeps the menu bar's keyboard mode to itself and enters or leaves it only from
// QMenuBar::eventFilter on the bar's window (qmenubar.cpp, the same in 6.4 and 6.8): a
// ShortcutOverride for Alt with the Alt modifier arms it, and the release of Alt that follows
// toggles it (leaving gives the focus back to the control it came from).
void toggleMenuBarKeyboardMode(QMenuBar *bar)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0)
    const bool wasPlaying = g_keys && g_keys->playing;
    if (g_keys)
        g_keys->playing = true;
    // The key event reports the Alt key's own modifier flipped (QKeyEvent::modifiers()).
    QKeyEvent arm(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar->window(), &arm);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar->window(), &release);
    if (g_keys)
        g_keys->playing = wasPlaying;
#else
    // Without that filter the nearest documented state: the first menu open.
    bar->setActiveAction(bar->actions().constFirst());
#endif
}

bool keepFocusInSight(Form *window, QWidget *focus)
{
    if (!window || !focus || !window->isVisible() || focus->window() == window)
        return false;
    if (!keptClear().contains(window)) {
        // A window shown for the first time learns its frame only once the window manager has
        // framed it, and then centres itself again by its real size: over the control, maybe.
        // It is moved off once more then; the place the mouse knows is that centre.
        QObject::connect(window, &Form::placedAgain, window, [window] {
            QWidget *kept = keptClear().value(window);
            if (!kept || QApplication::focusWidget() != kept)
                return;
            if (homes().contains(window))
                homes().insert(window, window->outerGeometry().topLeft());
            keepFocusInSight(window, kept);
        });
        QObject::connect(window, &QObject::destroyed, window,
                         [window] { keptClear().remove(window); });
    }
    keptClear().insert(window, focus);
    const QRect control(focus->mapToGlobal(QPoint(0, 0)), focus->size());
    const QRect frame = window->outerGeometry();
    if (!frame.intersects(control))
        return false;
    QWidget *beside = focus->window();
    QScreen *screen = beside->screen() ? beside->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QSize size = frame.size();
    const auto clampX = [&](int x) {
        return std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    };
    // Beside the whole window first, then beside the control alone, in the work area. The
    // place that leaves the control uncovered wins, else the one covering the least of it; of
    // those, places beside the window come before places on it, and the nearest first.
    QList<QPoint> places;
    for (const QRect &r : {beside->frameGeometry(), control}) {
        places.append({clampX(r.right() + 1), clampY(frame.top())});
        places.append({clampX(r.left() - size.width()), clampY(frame.top())});
        places.append({clampX(frame.left()), clampY(r.bottom() + 1)});
        places.append({clampX(frame.left()), clampY(r.top() - size.height())});
    }
    const QRect besideFrame = beside->frameGeometry();
    const auto cost = [&](const QPoint &place) {
        const QRect at(place, size);
        const QRect covered = at.intersected(control);
        const qint64 coveredArea = qint64(covered.width()) * covered.height();
        return std::tuple(coveredArea, at.intersects(besideFrame),
                          (at.topLeft() - frame.topLeft()).manhattanLength());
    };
    QPoint best = frame.topLeft();
    auto bestCost = cost(best);
    for (const QPoint &place : std::as_const(places)) {
        if (const auto c = cost(place); c < bestCost) {
            best = place;
            bestCost = c;
        }
    }
    if (best == frame.topLeft())
        return false;
    if (!homes().contains(window)) {
        homes().insert(window, frame.topLeft());
        QObject::connect(window, &QObject::destroyed, window, [window] { homes().remove(window); });
    }
    window->moveOuterTo(best);
    return true;
}

void backWhereTheMouseKnowsIt(Form *window)
{
    if (window && keptClear().contains(window))
        keptClear()[window] = nullptr;
    if (window && homes().contains(window))
        window->moveOuterTo(homes().take(window));
}

} // namespace tk
