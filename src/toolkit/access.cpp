#include "toolkit/access.h"

#include "toolkit/form.h"
#include "toolkit/hotspot.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <optional>

namespace tk {

namespace {

bool g_active = false;
QString g_lastAnnouncement;
quint64 g_announcements = 0;

// --- announcements ---------------------------------------------------------------------------
//
// Qt 6.4 has no announcement event. A text-inserted event alone is not read: Orca speaks
// inserted text only when it can tell why it came (a key typed, a paste), and a click is no
// such cause. A name or description change reaches it as an object, not as the new text, so
// it is not read either. What it does read, with any settings, is a notification that becomes
// visible: an object with the notification role whose name is the new text.

class Announcement : public QAccessibleObject
{
public:
    explicit Announcement(QObject *carrier)
        : QAccessibleObject(carrier)
    {}

    void set(QWidget *where, const QString &text)
    {
        m_where = where;
        m_text = text;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(
            m_where ? static_cast<QObject *>(m_where.data()) : qApp);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    QRect rect() const override
    {
        if (!m_where)
            return {};
        return QRect(m_where->mapToGlobal(QPoint(0, 0)), m_where->size());
    }

private:
    QPointer<QWidget> m_where;
    QString m_text;
};

QPointer<QObject> g_carrier;
Announcement *g_announcement = nullptr;

Announcement *announcement()
{
    if (!g_carrier) {
        // The cache owns the interface and deletes it with its carrier.
        g_carrier = new QObject(qApp);
        g_announcement = new Announcement(g_carrier);
        QAccessible::registerAccessibleInterface(g_announcement);
    }
    return g_announcement;
}

void announce(QWidget *where, const QString &text)
{
    if (text.isEmpty())
        return;
    g_lastAnnouncement = text;
    ++g_announcements;
    Announcement *iface = announcement();
    iface->set(where, text);
    QAccessibleEvent shown(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// The lines one action wrote, per text area, until the event loop is idle again.
struct Pending
{
    QPointer<QWidget> memo;
    QStringList lines;
};
QList<Pending> g_pending;
bool g_flushQueued = false;

QString spokenText(const QStringList &lines)
{
    // A lone "-" separates paragraphs on the screen; read aloud it would only be noise.
    QStringList spoken;
    for (const QString &line : lines) {
        if (line.trimmed() != QLatin1String("-") && !line.trimmed().isEmpty())
            spoken.append(line);
    }
    return spoken.join(QLatin1Char('\n'));
}

// A window that is reported active again after a popup menu over it closed is reported after
// the control in it that has the focus, and the reader then takes the window for the focus:
// the log's caret keys would go unread, and the window's report would cut an announcement
// short. So the focus is told once more after it, and what a menu entry wrote waits for that.
QPointer<QWidget> g_refocus;
bool g_reactivationExpected = false;
struct Held
{
    QPointer<QWidget> memo;
    QString text;
};
QList<Held> g_held;

void releaseHeld()
{
    g_reactivationExpected = false;
    const QList<Held> held = std::exchange(g_held, {});
    for (const Held &h : held) {
        if (g_active && h.memo && h.memo->isVisible())
            announce(h.memo, h.text);
    }
}

void refocusNow()
{
    QWidget *window = g_refocus.data();
    g_refocus = nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (window && focus && focus->window() == window && focus->isVisible()
        && !QApplication::activePopupWidget()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    if (!QApplication::activePopupWidget())
        releaseHeld();
}

void windowActivated(QWidget *window)
{
    g_refocus = window;
    QMetaObject::invokeMethod(qApp, &refocusNow, Qt::QueuedConnection);
}

// Holds an announcement until its window is active: the reader first tells where the focus
// went, then the new text.
class AfterActivation : public QObject
{
public:
    AfterActivation(QWidget *window, QWidget *memo, const QString &text)
        : QObject(window)
        , m_memo(memo)
        , m_text(text)
    {
        // A newer text for the same window replaces one that is still waiting.
        const auto waiting
            = window->findChildren<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
        for (QObject *older : waiting)
            delete older;
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            // The focus moves into the window right after this event: announce after it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    refocusNow();
                    if (g_active && m_memo && m_memo->isVisible())
                        announce(m_memo, m_text);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr const char *kName = "tkAnnouncementWaiting";
    QPointer<QWidget> m_memo;
    QString m_text;
};

void flush()
{
    g_flushQueued = false;
    const QList<Pending> pending = std::exchange(g_pending, {});
    if (!g_active)
        return;
    for (const Pending &p : pending) {
        if (!p.memo || !p.memo->isVisible())
            continue;
        const QString text = spokenText(p.lines);
        QWidget *window = p.memo->window();
        if (g_reactivationExpected) {
            g_held.append({p.memo, text});
            // Should the window manager not report the window again, do not wait for ever.
            QTimer::singleShot(1000, qApp, &releaseHeld);
        } else if (window->isActiveWindow()
                   || (qobject_cast<Form *>(window)
                       && static_cast<Form *>(window)->shownInFront())) {
            // A window brought in front for the keyboard never becomes active: say it now.
            announce(p.memo, text);
        } else {
            new AfterActivation(window, p.memo, text);
        }
    }
}

// --- panels ----------------------------------------------------------------------------------

// A container whose hit test finds the control in front, as the mouse does. Qt asks the
// children in creation order, and so does a screen reader that walks them itself: the toolbar
// picture would hide the hot spots over it, and a panel the buttons in front of it. Here a
// child that has a later sibling lying wholly on it comes after the others.
class Container : public QAccessibleWidget
{
public:
    Container(QWidget *w, QAccessible::Role role)
        : QAccessibleWidget(w, role)
    {}

    QAccessible::Role role() const override
    {
        if (QAccessibleWidget::role() == QAccessible::Pane
            && widget()->findChild<HotSpot *>(QString(), Qt::FindDirectChildrenOnly))
            return QAccessible::ToolBar;
        return QAccessibleWidget::role();
    }

    int childCount() const override { return int(ordered().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList children = ordered();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(ordered().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QWidget *w = widget();
        const QPoint local = w->mapFromGlobal(QPoint(x, y));
        const QWidgetList children = stacked();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (!(*it)->isHidden() && (*it)->geometry().contains(local))
                return QAccessible::queryAccessibleInterface(*it);
        }
        return nullptr;
    }

private:
    // The child widgets Qt would list, bottom of the stack first.
    QWidgetList stacked() const
    {
        QWidgetList result;
        const QObjectList &children = widget()->children();
        for (QObject *object : children) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !qobject_cast<QMenu *>(child))
                result.append(child);
        }
        return result;
    }

    QWidgetList ordered() const
    {
        const QWidgetList children = stacked();
        QWidgetList front;
        QWidgetList behind;
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QRect area = children.at(i)->geometry();
            bool covered = false;
            for (qsizetype j = i + 1; j < children.size() && !covered; ++j)
                covered = area.contains(children.at(j)->geometry());
            (covered ? behind : front).append(children.at(i));
        }
        return front + behind;
    }
};

// --- pictures with parts --------------------------------------------------------------------
//
// A picture whose "accessibleParts" property lists the things drawn on it (each "left,top,width,height
// text", in the picture's own pixels) shows them to a screen reader as its children, each with
// its text and its place: the keys of a phone, the rows of a chart, the captioned icons of a
// panel. The reader's review and a hit test then find them where the eye does.

class PicturePart : public QAccessibleInterface
{
public:
    PicturePart(QWidget *picture, const QRect &area, const QString &text)
        : m_picture(picture)
        , m_area(area)
        , m_text(text)
    {}

    bool isValid() const override { return !m_picture.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_picture ? m_picture->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_picture.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_picture)
            return {};
        return QRect(m_picture->mapToGlobal(m_area.topLeft()), m_area.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_picture || !m_picture->isVisible();
        return s;
    }

private:
    QPointer<QWidget> m_picture;
    QRect m_area;
    QString m_text;
};

class Picture : public QAccessibleWidget
{
public:
    explicit Picture(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Graphic)
    {
        const QStringList parts = w->property("accessibleParts").toStringList();
        for (const QString &part : parts) {
            const qsizetype blank = part.indexOf(QLatin1Char(' '));
            const QStringList numbers = part.left(blank).split(QLatin1Char(','));
            if (blank < 0 || numbers.size() != 4)
                continue;
            const QRect area(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                             numbers[3].toInt());
            auto *iface = new PicturePart(w, area, part.mid(blank + 1));
            m_parts.append(QAccessible::registerAccessibleInterface(iface));
        }
    }
    ~Picture() override
    {
        for (QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(m_parts.size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= m_parts.size())
            return nullptr;
        return QAccessible::accessibleInterface(m_parts.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (qsizetype i = 0; i < m_parts.size(); ++i) {
            if (QAccessible::accessibleInterface(m_parts.at(i)) == child)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessible::Id id : m_parts) {
            QAccessibleInterface *part = QAccessible::accessibleInterface(id);
            if (part && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }

private:
    QList<QAccessible::Id> m_parts;
};

bool isPicture(const QObject *object)
{
    return qobject_cast<const QLabel *>(object) && object->property("accessibleParts").isValid();
}

// Qt may make a label's interface while the label is being built, before its parts are set: a
// picture that is about to show gets its own.
void ensurePicture(QWidget *label)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
    if (iface && !dynamic_cast<Picture *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void ensurePictures(QWidget *window)
{
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (isPicture(label))
            ensurePicture(label);
    }
}

// --- a popup menu over a control, a window closed over a control ---------------------------
//
// A popup menu is a window of its own, so a reader takes the program's window for a new place
// when the menu closes: it names that window and every container down to the focus again
// before it reads what the chosen entry did. A menu that opens over a control is told to be
// that control's child instead; everything else about it stays Qt's own.
//
// A window that closes and gives the keyboard back to the control it was opened from (a dialog,
// the info window) is the same for a reader: it has only gone back to where it was. From its
// closing until it shows again, such a window is told to be that control's child, and the
// reader hears of the focus back on the control before it hears of the windows left and
// entered (heldForClosing below): it then says only the control, not the window, the window
// area, the child window's caption and the bar around the control on the way down to it.

// Kept on the menu or window: the control it opens over or goes back to, and whether it is
// that control's child for the reader now (a menu always is).
class OpensOver : public QObject
{
public:
    OpensOver(QObject *owner, QWidget *over, bool inside)
        : QObject(owner)
        , control(over)
        , isInside(inside)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "tkOpensOver";
    QPointer<QWidget> control;
    bool isInside;
    quint64 enteredAt = 0; // when the focus came into the window
};

OpensOver *opensOverOf(const QObject *owner)
{
    // Not a meta-object class of its own: found by its name, then checked.
    return dynamic_cast<OpensOver *>(
        owner->findChild<QObject *>(QLatin1String(OpensOver::kName), Qt::FindDirectChildrenOnly));
}

bool focusGoesBackInto(const QObject *window);

// Qt's own interface, with another parent while the menu or window is inside a control.
class OverControl : public QAccessibleInterface
{
public:
    explicit OverControl(QAccessibleInterface *inner, QAccessible::Role role = QAccessible::NoRole)
        : m_inner(inner)
        , m_innerId(QAccessible::uniqueId(inner))
        , m_role(role)
    {}
    ~OverControl() override
    {
        // Qt's interface is in the cache under its own id: it goes with ours.
        if (QAccessible::accessibleInterface(m_innerId))
            QAccessible::deleteAccessibleInterface(m_innerId);
    }

    QAccessibleInterface *parent() const override
    {
        if (QObject *owner = m_inner->object()) {
            const OpensOver *over = opensOverOf(owner);
            if (over && over->isInside && over->control && over->control->isVisible())
                return QAccessible::queryAccessibleInterface(over->control.data());
        }
        return m_inner->parent();
    }

    bool isValid() const override { return m_inner->isValid(); }
    QObject *object() const override { return m_inner->object(); }
    QWindow *window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface *child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override
    {
        return m_role != QAccessible::NoRole ? m_role : m_inner->role();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = m_inner->state();
        // The window the keyboard goes back to is active for the reader from the moment it is
        // told the focus is there, though the window system has not said so yet.
        if (focusGoesBackInto(m_inner->object()))
            s.active = true;
        return s;
    }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return m_inner->interface_cast(type);
    }
    void virtual_hook(int id, void *data) override { m_inner->virtual_hook(id, data); }

private:
    QAccessibleInterface *m_inner;
    QAccessible::Id m_innerId;
    QAccessible::Role m_role;
};

// The menus that open over a control, kept on the control.
class MenusOver : public QObject
{
public:
    explicit MenusOver(QWidget *control)
        : QObject(control)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "tkMenusOver";
    QList<QPointer<QMenu>> menus;
};

MenusOver *menusOverOf(const QObject *control)
{
    return dynamic_cast<MenusOver *>(
        control->findChild<QObject *>(QLatin1String(MenusOver::kName), Qt::FindDirectChildrenOnly));
}

// The control a menu opens over has that menu as its last child while the menu shows: a reader
// finds a menu that is no child of its parent gone, and says nothing of it.
class HoldsMenus : public OverControl
{
public:
    using OverControl::OverControl;

    int childCount() const override { return OverControl::childCount() + int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int own = OverControl::childCount();
        const QList<QMenu *> menus = shown();
        if (index >= own && index - own < menus.size())
            return QAccessible::queryAccessibleInterface(menus.at(index - own));
        return OverControl::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const qsizetype i = child ? shown().indexOf(qobject_cast<QMenu *>(child->object())) : -1;
        return i >= 0 ? OverControl::childCount() + int(i) : OverControl::indexOfChild(child);
    }

private:
    QList<QMenu *> shown() const
    {
        QList<QMenu *> result;
        if (const MenusOver *over = object() ? menusOverOf(object()) : nullptr) {
            for (const QPointer<QMenu> &menu : over->menus) {
                const OpensOver *opens = menu ? opensOverOf(menu) : nullptr;
                if (menu && menu->isVisible() && opens && opens->isInside
                    && opens->control == object())
                    result.append(menu);
            }
        }
        return result;
    }
};

// Off Windows, Qt names a combo box by its text and leaves its label to a relation: a reader
// then says the text as the box's name and again as its value, and never the box's name. A box
// that is given a name of its own is called by it.
class NamedComboBox : public OverControl
{
public:
    using OverControl::OverControl;

    QString text(QAccessible::Text t) const override
    {
        const auto *box = qobject_cast<const QWidget *>(object());
        if (t == QAccessible::Name && box && !box->accessibleName().isEmpty())
            return box->accessibleName();
        return OverControl::text(t);
    }
};

bool g_askingQt = false;

template <typename Wrapper>
QAccessibleInterface *wrapQtsOwn(QObject *object, QAccessible::Role role)
{
    if (g_askingQt)
        return nullptr;
    // Qt's own interface, from the factories after this one.
    g_askingQt = true;
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    g_askingQt = false;
    return inner ? new Wrapper(inner, role) : nullptr;
}

QAccessibleInterface *overControlFactory(QObject *object,
                                         QAccessible::Role role = QAccessible::NoRole)
{
    return menusOverOf(object) ? wrapQtsOwn<HoldsMenus>(object, role)
                               : wrapQtsOwn<OverControl>(object, role);
}

// A window of the program: it may close over a control of another one.
bool closesOverControl(const QObject *object, const QString &key)
{
    const auto *form = qobject_cast<const Form *>(object);
    return form && form->isWindow() && key == QLatin1String(object->metaObject()->className());
}

QAccessibleInterface *containerFactory(const QString &key, QObject *object)
{
    if (menusOverOf(object) && key == QLatin1String(object->metaObject()->className()))
        return overControlFactory(object);
    // Its name may come after Qt has made its interface (a form's texts are set last).
    if (key == QLatin1String("QComboBox"))
        return wrapQtsOwn<NamedComboBox>(object, QAccessible::NoRole);
    if (key == QLatin1String("QMenu") && opensOverOf(object))
        return overControlFactory(object);
    if (closesOverControl(object, key))
        return overControlFactory(object);
    // A child window inside the window area is a part of the main window, not a window of its
    // own: a reader that took it for one would take the main window, when it is entered again,
    // for a new place and walk down from it to the focus once more. Its frame is a pane named
    // by its caption, the form inside it a plain client area.
    if (key == QLatin1String("QMdiSubWindow"))
        return overControlFactory(object, QAccessible::Pane);
    if (qobject_cast<Form *>(object) && !static_cast<QWidget *>(object)->isWindow()
        && key == QLatin1String(object->metaObject()->className()))
        return overControlFactory(object, QAccessible::Client);
    if (key == QLatin1String("QLabel") && isPicture(object))
        return new Picture(static_cast<QWidget *>(object));
    // Only the plain classes: a label or a text area is a frame too, with its own interface.
    if (key == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject)
        return new Container(static_cast<QWidget *>(object), QAccessible::Pane);
    if (key == QLatin1String("QWidget") && object->metaObject() == &QWidget::staticMetaObject
        && !static_cast<QWidget *>(object)->isWindow())
        return new Container(static_cast<QWidget *>(object), QAccessible::Client);
    return nullptr;
}

// --- hot spots in the tab order --------------------------------------------------------------

void joinHotSpots(QWidget *window, bool join)
{
    const QString after = window->property("hotSpotsAfter").toString();
    if (after.isEmpty())
        return;
    QWidget *previous = window->findChild<QWidget *>(after);
    if (!previous)
        return;
    const auto spots = window->findChildren<HotSpot *>();
    QWidget *focused = nullptr;
    for (HotSpot *spot : spots) {
        if (spot->hasFocus())
            focused = spot;
        spot->setFocusPolicy(join ? Qt::TabFocus : Qt::NoFocus);
    }
    if (!join) {
        // The focus leaves the toolbar for the next control that still takes it.
        for (QWidget *w = focused ? focused->nextInFocusChain() : nullptr; w && w != focused;
             w = w->nextInFocusChain()) {
            if (w->window() == window && w->isVisible() && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return;
    }
    // Each goes right after the named control, the last one first.
    for (auto it = spots.crbegin(); it != spots.crend(); ++it)
        QWidget::setTabOrder(previous, *it);
}

// --- read-only text areas --------------------------------------------------------------------
//
// A read-only text area takes the focus but Qt gives it no caret for the keys: the arrows only
// scroll it, and a screen reader, which reads the line the caret comes to, stays silent. While
// a reader listens the caret moves with the keys (Down, Ctrl+Home), as in a Windows read-only
// edit, and the reader reads line by line or all from there.

constexpr char kCaretForReader[] = "tkCaretForReader";

void caretForReader(QWidget *window, bool on)
{
    const auto memos = window->findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *memo : memos) {
        const Qt::TextInteractionFlags flags = memo->textInteractionFlags();
        if (on && memo->isReadOnly() && !(flags & Qt::TextSelectableByKeyboard)) {
            memo->setTextInteractionFlags(flags | Qt::TextSelectableByKeyboard);
            memo->setProperty(kCaretForReader, true);
        } else if (!on && memo->property(kCaretForReader).toBool()) {
            memo->setTextInteractionFlags(flags & ~Qt::TextSelectableByKeyboard);
            memo->setProperty(kCaretForReader, QVariant());
        }
    }
}

void joinAllHotSpots(bool join)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        joinHotSpots(window, join);
        caretForReader(window, join);
        if (join)
            ensurePictures(window);
    }
}

// --- events ----------------------------------------------------------------------------------

QAccessible::UpdateHandler g_previousHandler = nullptr;
bool g_handlerInstalled = false;
bool g_overMenuOpen = false;

void forward(QAccessibleEvent *event)
{
    if (g_previousHandler) {
        g_previousHandler(event);
        return;
    }
    // Qt has already given a table its model change before it called us, and the platform
    // bridge does nothing with it: sending it round again would apply it twice.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

bool isToolTip(const QWidget *w) { return w && w->isVisible() && w->windowType() == Qt::ToolTip; }

// A reader keeps the states it read of every object it heard of and afterwards only applies the
// changes it is told. The bridge tells "showing" when a control appears but never "visible",
// though a hidden control reports neither: a control the reader first heard of while it was
// hidden (its text set as its window was built, a caret put in a field) stays "not visible" to
// it for good, and the reader leaves it out of what it reads and reviews. So nothing about a
// hidden window or a control in it reaches the reader: it learns of them when the window shows
// and reads them then. That a window goes away or stops being active is still told, and so is a
// control that is put away inside a window that stays.
bool unseen(const QWidget *widget, const QAccessibleEvent *event)
{
    if (!widget || widget->isVisible())
        return false;
    switch (event->type()) {
    case QAccessible::ObjectDestroyed:
        return false;
    case QAccessible::ObjectHide:
        return !widget->isWindow() && !widget->window()->isVisible();
    case QAccessible::StateChanged:
    case QAccessible::PopupMenuEnd:
    case QAccessible::MenuEnd:
    case QAccessible::DialogEnd:
        return !widget->isWindow();
    default:
        return true;
    }
}

// --- a window that closes over a control ------------------------------------------------------

// The control the reader was last told has the focus.
QPointer<QWidget> g_lastFocus;

// A window of ours that closed over the control it was opened from, until the focus is back.
struct Closing
{
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};
std::optional<Closing> g_closing;
quint64 g_closings = 0;

// Orders the windows' showing and the focus coming into them.
quint64 g_serial = 0;
constexpr char kShownAt[] = "tkShownAt";

bool focusGoesBackInto(const QObject *window)
{
    return g_closing && window && g_closing->control && g_closing->control->window() == window;
}

// True when another window of ours came up while the closing one had the keyboard (the phone
// that the input request opens as it closes): the focus goes there, not back.
bool anotherWindowCame(const QWidget *closing, const QWidget *back, quint64 since)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        const auto *form = qobject_cast<const Form *>(w);
        if (form && w != closing && w != back && w->isVisible() && !form->shownInFront()
            && w->property(kShownAt).toULongLong() > since)
            return true;
    }
    return false;
}

// Should the focus not come back at all (it went to another program), what follows is told
// again as it comes.
constexpr int kClosingWait = 500;

void setInside(QWidget *window, OpensOver *over, bool inside)
{
    if (over->isInside == inside)
        return;
    over->isInside = inside;
    QAccessibleEvent moved(window, QAccessible::ParentChanged);
    forward(&moved);
}

// Keeps, for each window of ours, the control it goes back to when it closes: where the focus
// was before it came into that window. A window that shows again is a window of its own again.
void followWindows(QAccessibleEvent *event, QWidget *widget, bool focusEvent)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    if (!qobject_cast<Form *>(window))
        return;
    OpensOver *over = opensOverOf(window);
    if (event->type() == QAccessible::ObjectShow && widget == window)
        window->setProperty(kShownAt, ++g_serial);
    if (over && (focusEvent || (event->type() == QAccessible::ObjectShow && widget == window)))
        setInside(window, over, false);
    if (focusEvent && widget->hasFocus() && g_lastFocus && g_lastFocus->window() != window) {
        if (!over)
            over = new OpensOver(window, nullptr, false);
        over->control = g_lastFocus;
        over->enteredAt = ++g_serial;
    }
}

// True when the event has been dealt with here, or is not to be passed on, while a window of
// ours closes over the control it was opened from.
//
// The bridge tells a reader of each window that is left or entered the moment Qt hears of it,
// before the focus comes back; the reader then names the window entered and walks down from it
// to the focus. So the focus is told as the window hides, before those reports: the reader,
// already back on the control, takes them for the window it is in, and stays silent.
bool heldForClosing(QAccessibleEvent *event, QWidget *widget, bool activeChange, bool focusEvent)
{
    if (!widget)
        return false;
    if (!g_closing) {
        if (event->type() != QAccessible::ObjectHide || !widget->isWindow()
            || !qobject_cast<Form *>(widget))
            return false;
        OpensOver *over = opensOverOf(widget);
        QWidget *control = over ? over->control.data() : nullptr;
        if (!control || !control->isVisible() || !control->isEnabled()
            || control->window() == widget || !(control->focusPolicy() & Qt::TabFocus)
            || anotherWindowCame(widget, control->window(), over->enteredAt))
            return false;
        forward(event);
        setInside(widget, over, true);
        QAccessibleEvent focused(control, QAccessible::Focus);
        forward(&focused);
        g_lastFocus = control;
        g_closing = Closing{widget, control};
        const quint64 closing = ++g_closings;
        QTimer::singleShot(kClosingWait, qApp, [closing] {
            if (closing == g_closings)
                g_closing.reset();
        });
        return true;
    }
    // The windows left and entered on the way: the reader is already where the focus goes.
    if (activeChange)
        return true;
    // The focus itself, when it comes, has been told already: told again, the reader would take
    // the first report for a stale copy of it and skip that one, and hear this one after the
    // window's report. Elsewhere than the control, the reader hears all from here on.
    if (focusEvent && widget->hasFocus()) {
        if (widget == g_closing->control)
            return true;
        g_closing.reset();
    }
    return false;
}

// Qt tells a reader nothing of a popup menu that opens with no entry chosen (after a right
// press, Shift+F10 or the Menu key): the reader hears of it only at its first entry, and the
// learner does not know that a menu is open. Told as the focus, it is said as it opens; a menu
// that opens on an entry (the menu bar's, from the keyboard) is said with that entry.
void tellMenuOpened(const QPointer<QMenu> &menu)
{
    if (!g_active || !menu || !menu->isVisible() || menu->activeAction()
        || QApplication::activePopupWidget() != menu)
        return;
    QAccessibleEvent focused(menu.data(), QAccessible::Focus);
    forward(&focused);
}

// A field that takes the focus puts its caret and selection in place before Qt tells the reader
// of the focus (an editable combo box's field too, whose focus is the box's): told first, they
// make the reader move there silently, leave out the field's name and say its text twice. The
// reader reads caret and selection with the field when it hears of the focus.
bool beforeItsFocus(const QAccessibleEvent *event, const QWidget *widget)
{
    if (event->type() != QAccessible::TextCaretMoved
        && event->type() != QAccessible::TextSelectionChanged)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return widget && focus && focus != g_lastFocus
        && (widget == focus || focus->isAncestorOf(widget));
}

void updateHandler(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    const bool focusEvent = event->type() == QAccessible::Focus
        || (event->type() == QAccessible::StateChanged
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().focused);
    if (focusEvent && widget && !widget->isVisible())
        return;
    const bool activeChange = event->type() == QAccessible::StateChanged && widget
        && widget->isWindow()
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active;
    if (heldForClosing(event, widget, activeChange, focusEvent) || beforeItsFocus(event, widget))
        return;
    followWindows(event, widget, focusEvent);
    if (focusEvent && widget && widget->hasFocus() && widget->windowType() != Qt::Popup)
        g_lastFocus = widget;
    // A menu over a control is, for the reader, part of the window it opens over: that window
    // is neither left when it opens nor entered again when it closes.
    QWidget *popup = QApplication::activePopupWidget();
    if (activeChange && popup && opensOverOf(popup))
        g_overMenuOpen = true;
    const bool quiet = activeChange && g_overMenuOpen;
    if (activeChange && !popup && widget->isActiveWindow())
        g_overMenuOpen = false;
    if (!quiet && !unseen(widget, event))
        forward(event);
    if (event->type() == QAccessible::PopupMenuEnd)
        g_reactivationExpected = true;
    if (event->type() == QAccessible::ObjectShow && widget && widget->isWindow()
        && qobject_cast<QMenu *>(widget)) {
        // After the menu has chosen its first entry, if it does.
        QMetaObject::invokeMethod(
            qApp, [menu = QPointer<QMenu>(static_cast<QMenu *>(widget))] { tellMenuOpened(menu); },
            Qt::QueuedConnection);
    }
    // The bridge tells a reader that the window is active (again) from this event.
    if (event->type() == QAccessible::StateChanged && widget && widget->isWindow()
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active
        && widget->isActiveWindow())
        windowActivated(widget);
    // A tool-tip that is already up shows a new text in place: for the reader it appears anew.
    if (event->type() == QAccessible::NameChanged && isToolTip(widget)
        && !repeatsHotSpotName(QToolTip::text())) {
        QAccessibleEvent shown(widget, QAccessible::ObjectShow);
        forward(&shown);
    }
}

class WindowWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && isPicture(watched))
            ensurePicture(static_cast<QWidget *>(watched));
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->windowType() == Qt::ToolTip) {
                // Qt leaves tool-tips out of the show events it reports.
                if (!repeatsHotSpotName(QToolTip::text())) {
                    QAccessibleEvent shown(w, QAccessible::ObjectShow);
                    QAccessible::updateAccessibility(&shown);
                }
            } else if (w->isWindow()) {
                joinHotSpots(w, true);
                caretForReader(w, true);
                ensurePictures(w);
            }
        }
        return false;
    }
};

QPointer<WindowWatcher> g_watcher;

void setActive(bool active)
{
    if (active == g_active)
        return;
    g_active = active;
    if (active) {
        g_previousHandler = QAccessible::installUpdateHandler(&updateHandler);
        g_handlerInstalled = true;
        g_watcher = new WindowWatcher;
        g_watcher->setParent(qApp);
        qApp->installEventFilter(g_watcher);
        joinAllHotSpots(true);
    } else {
        if (g_handlerInstalled)
            QAccessible::installUpdateHandler(g_previousHandler);
        g_handlerInstalled = false;
        g_previousHandler = nullptr;
        delete g_watcher.data();
        joinAllHotSpots(false);
        g_pending.clear();
        g_held.clear();
        g_closing.reset();
        g_lastFocus = nullptr;
        g_reactivationExpected = false;
    }
}

struct Greeting
{
    QPointer<QWidget> window;
    QString name;
};
std::optional<Greeting> g_greeting;

void greet()
{
    if (!g_active || !g_greeting || !g_greeting->window || !g_greeting->window->isVisible())
        return;
    const Greeting greeting = *std::exchange(g_greeting, std::nullopt);
    announceChange(greeting.window, greeting.name);
}

class Observer : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        setActive(active);
        greet();
    }
};

} // namespace

void installAccessibility(QApplication &)
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(&containerFactory);
        static Observer observer;
        QAccessible::installActivationObserver(&observer);
    }
    setActive(QAccessible::isActive());
}

void lineAppended(QPlainTextEdit *memo, const QString &line) { announceChange(memo, line); }

void announceChange(QWidget *where, const QString &text)
{
    // Text written while the area is hidden (a window filled as it is built) is read when the
    // user gets there.
    if (!g_active || !where->isVisible())
        return;
    auto it = std::find_if(g_pending.begin(), g_pending.end(),
                           [where](const Pending &p) { return p.memo == where; });
    if (it == g_pending.end())
        it = g_pending.insert(g_pending.end(), Pending{where, {}});
    it->lines.append(text);
    if (!g_flushQueued) {
        g_flushQueued = true;
        QMetaObject::invokeMethod(qApp, &flush, Qt::QueuedConnection);
    }
}

void opensOver(QMenu *menu, QWidget *control)
{
    if (OpensOver *over = opensOverOf(menu))
        over->control = control;
    else
        new OpensOver(menu, control, true);
    MenusOver *menus = menusOverOf(control);
    if (!menus) {
        menus = new MenusOver(control);
        // The control's interface, should Qt have made it already, is made again with the menu.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        if (iface && !dynamic_cast<HoldsMenus *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
    if (!menus->menus.contains(menu))
        menus->menus.append(menu);
}

void sayNameAtStart(QWidget *window, const QString &name)
{
    g_greeting = Greeting{window, name};
    greet();
}

QString lastAnnouncement() { return g_lastAnnouncement; }

quint64 announcementCount() { return g_announcements; }

} // namespace tk
