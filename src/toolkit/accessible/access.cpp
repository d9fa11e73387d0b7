#include "toolkit/accessible/access.h"

#include "toolkit/accessible/accesscoordinator.h"
#include "toolkit/kernel/form.h"
#include "toolkit/kernel/windowkeys.h"
#include "toolkit/util/qtdetails.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/memo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

#include <optional>

namespace tk {

namespace {

struct AnnouncementLog
{
    QString last;
    quint64 count = 0;
};

AnnouncementLog &announcementLog()
{
    static AnnouncementLog log;
    return log;
}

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

// Holds an announcement until its window gets WindowActivate: Orca speaks the new focus first,
// then the text.
class AfterActivation : public QObject
{
    Q_OBJECT

public:
    AfterActivation(QWidget *window, QWidget *memo, const QString &text)
        : QObject(window)
        , m_memo(memo)
        , m_text(text)
    {
        // A newer text for the same window replaces one that is still waiting.
        const auto waiting
            = window->findChildren<AfterActivation *>(QString(), Qt::FindDirectChildrenOnly);
        for (AfterActivation *older : waiting) {
            if (older != this)
                delete older;
        }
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
                    if (AccessCoordinator *c = AccessCoordinator::instance()) {
                        c->refocusNow();
                        if (m_memo && m_memo->isVisible())
                            c->announce(m_memo, m_text);
                    }
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_memo;
    QString m_text;
};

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
    QWidgetList stacked() const { return qtdetails::accessibleChildWidgets(widget()); }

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
        const QList<tk::DrawnPart> parts = drawnParts(w);
        for (const tk::DrawnPart &part : parts) {
            auto *iface = new PicturePart(w, part.area, part.text);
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
// A popup menu is a top-level window, so on its "window:deactivate" Orca takes the program's
// window for a new place: it speaks that window and every ancestor of the focus again before
// the text the chosen entry wrote. The interface of a menu that opens over a control has that
// control as its parent() instead; all else is as Qt's QAccessibleMenu has it.
//
// A window that closes and gives the keyboard back to the control it was opened from (a dialog,
// the info window) is the same for a reader. From its ObjectHide until its next ObjectShow, its
// interface has that control as parent(), and the control's Focus is sent before the
// StateChanged(active) of the windows left and entered (AccessCoordinator::heldForClosing):
// Orca then speaks the control only, not the window, the MDI area, the child window's caption
// and the panel around the control on the way down to it.

} // namespace

// Kept on the menu or window: the control it opens over or goes back to, and whether it is
// that control's child for the reader now (a menu always is).
class OpensOver : public QObject
{
    Q_OBJECT

public:
    OpensOver(QObject *owner, QWidget *over, bool inside)
        : QObject(owner)
        , control(over)
        , isInside(inside)
    {}
    QPointer<QWidget> control;
    bool isInside;
    quint64 enteredAt = 0; // when the focus came into the window
};

namespace {

OpensOver *opensOverOf(const QObject *owner)
{
    return owner->findChild<OpensOver *>(QString(), Qt::FindDirectChildrenOnly);
}

// Kept on a control: the menus that open over it (tk::opensOver).
class MenusOver : public QObject
{
    Q_OBJECT

public:
    explicit MenusOver(QWidget *control)
        : QObject(control)
    {}
    QList<QPointer<QMenu>> menus;
};

MenusOver *menusOverOf(const QObject *control)
{
    return control->findChild<MenusOver *>(QString(), Qt::FindDirectChildrenOnly);
}

// The program's name, kept on its first window until a reader has been told it.
class NameAtStart : public QObject
{
    Q_OBJECT

public:
    NameAtStart(QWidget *window, const QString &text)
        : QObject(window)
        , name(text)
    {}
    QString name;
};

bool focusGoesBackInto(const QObject *window)
{
    const AccessCoordinator *c = AccessCoordinator::instance();
    return c && c->focusGoesBackInto(window);
}

// The interfaces below are this program's own, made by the factory for its own objects, so
// that no object has a second interface in Qt's cache. Each keeps to what Qt's interface for
// the same class tells a reader (qtbase src/widgets/accessible/qaccessiblewidgets.cpp,
// qaccessiblemenu.cpp) and changes only what is said here.

// The control a menu or window is the child of for the reader right now, if any.
QWidget *insideControl(const QObject *owner)
{
    const OpensOver *over = owner ? opensOverOf(owner) : nullptr;
    if (over && over->isInside && over->control && over->control->isVisible())
        return over->control.data();
    return nullptr;
}

// A window of ours (a QMainWindow, as Qt's QAccessibleMainWindow). A top-level one is, while it
// closes over a control, that control's child; a form inside a child window is a plain client
// area of it.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(QWidget *form)
        : QAccessibleWidget(form, QAccessible::Window)
    {}

    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }

    QAccessibleInterface *parent() const override
    {
        if (QWidget *control = widget()->isWindow() ? insideControl(widget()) : nullptr)
            return QAccessible::queryAccessibleInterface(control);
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The window the keyboard goes back to is active for the reader from the moment it is
        // sent the Focus there, though the window system has not activated it yet.
        if (focusGoesBackInto(widget()))
            s.active = true;
        return s;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QWidget *w = widget();
        if (!w->isVisible() || !QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
            return nullptr;
        const QPoint local = w->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *iface = child(i);
            auto *kid = iface ? qobject_cast<QWidget *>(iface->object()) : nullptr;
            if (kid && !kid->isWindow() && !kid->isHidden() && kid->geometry().contains(local))
                return iface;
        }
        return nullptr;
    }
};

// The frame of a child window inside the window area: a part of the main window, not a window
// of its own, since a reader that took it for one would take the main window, when it is
// entered again, for a new place and walk down from it to the focus once more. It is a pane
// named by its caption, with the form inside it as its one child.
class ChildFrameAccessible : public QAccessibleWidget
{
public:
    explicit ChildFrameAccessible(QMdiSubWindow *frame)
        : QAccessibleWidget(frame, QAccessible::Pane)
    {}

    QMdiSubWindow *frame() const { return static_cast<QMdiSubWindow *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return frame()->windowTitle().remove(QLatin1String("[*]"));
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Name)
            frame()->setWindowTitle(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        const QMdiSubWindow *f = frame();
        QAccessible::State s;
        s.focusable = true;
        if (!f->isMaximized()) {
            s.movable = true;
            s.sizeable = true;
        }
        const QWidget *focus = QApplication::focusWidget();
        s.focused = focus == f || f->isAncestorOf(focus);
        s.invisible = !f->isVisible();
        if (const QWidget *area = f->parentWidget())
            s.offscreen = !area->contentsRect().contains(f->geometry());
        s.disabled = !f->isEnabled();
        return s;
    }

    int childCount() const override { return frame()->widget() ? 1 : 0; }

    QAccessibleInterface *child(int index) const override
    {
        QWidget *form = frame()->widget();
        return index == 0 && form ? QAccessible::queryAccessibleInterface(form) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() && child->object() == frame()->widget() ? 0 : -1;
    }

    QRect rect() const override
    {
        const QMdiSubWindow *f = frame();
        if (f->isHidden())
            return {};
        return QRect(f->mapToGlobal(QPoint(0, 0)), f->size());
    }
};

QString withoutMnemonic(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool marked = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            if (text.at(i + 1) == QLatin1Char('&')) {
                result.append(QLatin1Char('&'));
                ++i;
                continue;
            }
            if (!marked) {
                marked = true;
                continue;
            }
        }
        result.append(text.at(i));
    }
    return result;
}

QString mnemonicKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(i + 1);
        ++i;
    }
    return {};
}

// An entry of a menu over a control, as Qt's QAccessibleMenuItem tells it.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuEntryAccessible(QMenu *menu, QAction *action)
        : m_menu(menu)
        , m_action(action)
    {}

    bool isValid() const override { return m_action && m_menu; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu ? m_menu->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_menu.data());
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        QMenu *sub = m_action->menu();
        return index == 0 && sub ? QAccessible::queryAccessibleInterface(sub) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *sub = child(0);
        return sub && sub->rect().contains(x, y) ? sub : nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutMnemonic(m_action->text());
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = m_action->shortcut();
            return key.isEmpty() ? mnemonicKey(m_action->text()) : key.toString();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_menu)
            return {};
        return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (m_menu && (!m_menu->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible()))
            s.invisible = true;
        if (m_menu && m_menu->activeAction() == m_action)
            s.focused = true;
        if (m_menu && m_menu->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checked = m_action->isChecked();
        s.checkable = m_action->isCheckable();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction() && m_menu) {
            if (m_action->menu() && m_action->menu()->isVisible())
                m_action->menu()->hide();
            else
                m_menu->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A popup menu over a control (tk::opensOver), as Qt's QAccessibleMenu tells it, with the
// control as its parent.
class MenuOverControlAccessible : public QAccessibleWidget
{
public:
    explicit MenuOverControlAccessible(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {}

    QMenu *menu() const { return static_cast<QMenu *>(widget()); }

    QAccessibleInterface *parent() const override
    {
        if (QWidget *control = insideControl(menu()))
            return QAccessible::queryAccessibleInterface(control);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            return menu()->windowTitle();
        return text;
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? entry(actions.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Role r = child->role();
        if (r != QAccessible::MenuItem && r != QAccessible::Separator)
            return -1;
        return int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? entry(action) : nullptr;
    }

private:
    QAccessibleInterface *entry(QAction *action) const
    {
        // An action has one interface, whichever menu asked first.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(action);
        if (!iface) {
            iface = new MenuEntryAccessible(menu(), action);
            QAccessible::registerAccessibleInterface(iface);
        }
        return iface;
    }
};

// The menus over a control (tk::opensOver) that show now, each that control's child for the
// reader: a reader finds a menu that is no child of its parent gone, and says nothing of it.
QList<QMenu *> menusShownOver(const QWidget *control)
{
    QList<QMenu *> result;
    if (const MenusOver *over = menusOverOf(control)) {
        for (const QPointer<QMenu> &menu : over->menus) {
            if (menu && menu->isVisible() && insideControl(menu) == control)
                result.append(menu);
        }
    }
    return result;
}

// A text area that menus open over, as Qt's QAccessiblePlainTextEdit tells it
// (qaccessiblewidgets.cpp, with QAccessibleTextWidget), with the menu that shows over it as its
// last child.
class TextAreaAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit TextAreaAccessible(QPlainTextEdit *area)
        : QAccessibleWidget(area, QAccessible::EditableText)
    {}

    QPlainTextEdit *area() const { return static_cast<QPlainTextEdit *>(widget()); }

    // --- the menus over it
    int childCount() const override
    {
        return QAccessibleWidget::childCount() + int(menusShownOver(area()).size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        const QList<QMenu *> menus = menusShownOver(area());
        if (index >= own && index - own < menus.size())
            return QAccessible::queryAccessibleInterface(menus.at(index - own));
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const qsizetype i
            = child ? menusShownOver(area()).indexOf(qobject_cast<QMenu *>(child->object())) : -1;
        return i >= 0 ? QAccessibleWidget::childCount() + int(i)
                      : QAccessibleWidget::indexOfChild(child);
    }

    // --- as Qt tells a plain text edit
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return area()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!area()->isReadOnly())
            area()->setPlainText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        if (area()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // --- its text
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = area()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return area()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = area()->textCursor();
        cursor.clearSelection();
        area()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        area()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override { return area()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(position);
        area()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return range(startOffset, endOffset)
            .selectedText()
            .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(offset);
        const QPair<int, int> at = qtdetails::textBoundaries(cursor, type);
        cursor.setPosition(at.first - 1);
        return textIn(qtdetails::textBoundaries(cursor, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(offset);
        const QPair<int, int> at = qtdetails::textBoundaries(cursor, type);
        cursor.setPosition(at.second);
        return textIn(qtdetails::textBoundaries(cursor, type), startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(offset);
        return textIn(qtdetails::textBoundaries(cursor, type), startOffset, endOffset);
    }
    int characterCount() const override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.movePosition(QTextCursor::End);
        return cursor.position();
    }
    QRect characterRect(int offset) const override
    {
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty() || ch == QLatin1String("\n"))
            return {};
        QTextCursor cursor(area()->document());
        cursor.setPosition(offset);
        const QRect caret = area()->cursorRect(cursor);
        const QRect r(caret.topLeft(),
                      QSize(QFontMetrics(area()->font()).horizontalAdvance(ch), caret.height()));
        return r.translated(area()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return area()->cursorForPosition(area()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int, int) override {}

    // --- its text changed by a reader, as by the keys
    void deleteText(int startOffset, int endOffset) override
    {
        range(startOffset, endOffset).removeSelectedText();
    }
    void insertText(int offset, const QString &text) override
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(offset);
        cursor.insertText(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QTextCursor cursor = range(startOffset, endOffset);
        cursor.removeSelectedText();
        cursor.insertText(text);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // The text is all of one font: its attributes hold from its start to its end.
        *startOffset = 0;
        *endOffset = characterCount();
        if (offset < -2 || offset > *endOffset) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QFont font = area()->font();
        QString attrs;
        if (!font.families().isEmpty())
            attrs += QStringLiteral("font-family:\"%1\";").arg(font.families().constFirst());
        if (font.pointSize() > 0)
            attrs += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
        attrs += QStringLiteral("font-weight:%1;")
                     .arg(QLatin1String(font.weight() > QFont::Normal ? "bold" : "normal"));
        attrs += QStringLiteral("font-style:%1;")
                     .arg(QLatin1String(font.italic() ? "italic" : "normal"));
        return attrs;
    }

private:
    QTextCursor range(int startOffset, int endOffset) const
    {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(startOffset, QTextCursor::MoveAnchor);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        return cursor;
    }
    QString textIn(const QPair<int, int> &bounds, int *startOffset, int *endOffset) const
    {
        *startOffset = bounds.first;
        *endOffset = bounds.second;
        return text(bounds.first, bounds.second);
    }
};

// A combo box, as Qt's QAccessibleComboBox tells it (complexwidgets.cpp), named by its own
// name where it has one. Off Windows Qt names a box by its text and leaves its label to a
// relation: a reader then says the text as the box's name and again as its value, and never
// the box's name.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {}

    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (box()->isEditable() && box()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    // The box is the focus proxy of its field, which never has the focus itself; for a reader
    // the field is the box's focused child.
    QAccessibleInterface *focusChild() const override
    {
        return box()->isEditable() ? child(1) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Name)
            str = box()->accessibleName();
        if ((t == QAccessible::Name && str.isEmpty()) || t == QAccessible::Value)
            str = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        if (t == QAccessible::Accelerator)
            str = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString &name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString &name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A window of the program: it may close over a control of another one.
bool isOwnForm(const QObject *object, const QString &key)
{
    return qobject_cast<const Form *>(object)
        && key == QLatin1String(object->metaObject()->className());
}

QAccessibleInterface *containerFactory(const QString &key, QObject *object)
{
    if (menusOverOf(object) && qobject_cast<QPlainTextEdit *>(object)
        && key == QLatin1String(object->metaObject()->className()))
        return new TextAreaAccessible(static_cast<QPlainTextEdit *>(object));
    // Whatever its name: it may be given one after Qt has asked (a form's texts are set last).
    if (key == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox *>(object));
    if (key == QLatin1String("QMenu") && opensOverOf(object))
        return new MenuOverControlAccessible(static_cast<QMenu *>(object));
    if (isOwnForm(object, key))
        return new FormAccessible(static_cast<QWidget *>(object));
    if (key == QLatin1String("QMdiSubWindow"))
        return new ChildFrameAccessible(static_cast<QMdiSubWindow *>(object));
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
    auto *form = qobject_cast<Form *>(window);
    QWidget *previous = form ? form->hotSpotsAfter() : nullptr;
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

bool isToolTip(const QWidget *w) { return w && w->isVisible() && w->windowType() == Qt::ToolTip; }

// Orca caches the AT-SPI states of every object it got an event from and afterwards applies
// only "object:state-changed" events. The bridge sends "showing" when a widget is shown but
// never "visible", though a hidden widget reports neither: a widget Orca first heard of while it
// was hidden (its text set as its window was built, a caret put in a field) stays not VISIBLE in
// its cache, and Orca leaves it out of what it reads and reviews. So no event of a hidden window
// or a widget in it reaches the bridge: Orca reads them when the window shows. A window's
// ObjectHide and deactivation still go, and so does the ObjectHide of a widget hidden inside a
// window that stays.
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

constexpr char kShownAt[] = "tkShownAt";

// True when another window of ours came up while the closing one had the keyboard (the phone
// that the input request opens as it closes): the focus goes there, not back.
// A tool-tip that only repeats what the reader says of the control anyway: a hot spot's name,
// or the keys of the focused control, which are its description (windowkeys).
bool tipRepeatsControl(const QString &tipText)
{
    if (repeatsHotSpotName(tipText))
        return true;
    const QWidget *focus = QApplication::focusWidget();
    return focus && !tipText.isEmpty() && focus->accessibleDescription() == tipText;
}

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

class WindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
            if (AccessCoordinator *c = AccessCoordinator::instance())
                c->inputCame(event->type() == QEvent::KeyPress);
        }
        if (event->type() == QEvent::Polish && isPicture(watched))
            ensurePicture(static_cast<QWidget *>(watched));
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (qtdetails::showGoesUnreported(w)) {
                if (!tipRepeatsControl(QToolTip::text())) {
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

class Observer : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        AccessCoordinator::setActive(active);
        if (AccessCoordinator *c = AccessCoordinator::instance())
            c->sayNameWhenUp();
    }
};

AccessCoordinator *g_coordinator = nullptr;

} // namespace

// --- the coordinator --------------------------------------------------------------------------

AccessCoordinator::AccessCoordinator()
    : QObject(qApp)
{
    m_previousHandler = QAccessible::installUpdateHandler(&AccessCoordinator::updateHandler);
    m_watcher = new WindowWatcher(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            &AccessCoordinator::focusWindowChanged);
    qApp->installEventFilter(m_watcher);
    joinAllHotSpots(true);
}

AccessCoordinator::~AccessCoordinator()
{
    QAccessible::installUpdateHandler(m_previousHandler);
    if (g_coordinator == this)
        g_coordinator = nullptr;
    if (!QCoreApplication::closingDown())
        joinAllHotSpots(false);
}

AccessCoordinator *AccessCoordinator::instance() { return g_coordinator; }

void AccessCoordinator::setActive(bool active)
{
    if (active && !g_coordinator)
        g_coordinator = new AccessCoordinator;
    else if (!active && g_coordinator)
        delete g_coordinator;
}

QString AccessCoordinator::lastAnnouncement() { return announcementLog().last; }

quint64 AccessCoordinator::announcementCount() { return announcementLog().count; }

void AccessCoordinator::updateHandler(QAccessibleEvent *event)
{
    if (g_coordinator)
        g_coordinator->handle(event);
}

void AccessCoordinator::forward(QAccessibleEvent *event)
{
    if (m_previousHandler)
        m_previousHandler(event);
    else
        qtdetails::sendToBridge(event);
}

// --- announcements ---

void AccessCoordinator::announce(QWidget *where, const QString &text)
{
    if (text.isEmpty())
        return;
    AnnouncementLog &log = announcementLog();
    log.last = text;
    ++log.count;
    qtdetails::announce(where, text);
}

void AccessCoordinator::announceLater(QWidget *where, const QString &line)
{
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [where](const Pending &p) { return p.memo == where; });
    if (it == m_pending.end())
        it = m_pending.insert(m_pending.end(), Pending{where, {}});
    it->lines.append(line);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &AccessCoordinator::flush, Qt::QueuedConnection);
    }
}

void AccessCoordinator::flush()
{
    m_flushQueued = false;
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending &p : pending) {
        if (!p.memo || !p.memo->isVisible())
            continue;
        const QString text = spokenText(p.lines);
        QWidget *window = p.memo->window();
        // Held while the window under the menu is still to be reported active: it is not active
        // yet, or its report has come and the Focus is about to be sent again after it.
        if (m_reactivationExpected && (!window->isActiveWindow() || m_refocus)) {
            m_held.append({p.memo, text});
        } else if (window->isActiveWindow()
                   || (qobject_cast<Form *>(window)
                       && static_cast<Form *>(window)->shownInFront())) {
            // A window brought in front for the keyboard never becomes active: say it now.
            announce(p.memo, text);
            if (m_reactivationExpected)
                m_saidBeforeReactivation = window;
        } else {
            new AfterActivation(window, p.memo, text);
        }
    }
}

void AccessCoordinator::sayNameWhenUp()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *name = window->findChild<NameAtStart *>(QString(), Qt::FindDirectChildrenOnly);
        if (!name || !window->isVisible())
            continue;
        announceLater(window, name->name);
        delete name;
    }
}

void AccessCoordinator::releaseHeld()
{
    m_reactivationExpected = false;
    m_saidBeforeReactivation = nullptr;
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        if (h.memo && h.memo->isVisible())
            announce(h.memo, h.text);
    }
}

// A window that is reported active again after a popup menu over it closed is reported after
// the control in it that has the focus, and the reader then takes the window for the focus:
// the log's caret keys would go unread, and the window's report would cut an announcement
// short. So the focus is sent once more after it, and what a menu entry wrote waits for that.
void AccessCoordinator::refocusNow()
{
    QWidget *window = m_refocus.data();
    m_refocus = nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (window && focus && focus->window() == window && focus->isVisible()
        && !QApplication::activePopupWidget() && window != m_saidBeforeReactivation) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    if (!QApplication::activePopupWidget())
        releaseHeld();
}

void AccessCoordinator::windowActivated(QWidget *window)
{
    m_refocus = window;
    QMetaObject::invokeMethod(this, &AccessCoordinator::refocusNow, Qt::QueuedConnection);
}

// --- a window that closes over a control ---

bool AccessCoordinator::focusGoesBackInto(const QObject *window) const
{
    return m_closing && window && m_closing->control && m_closing->control->window() == window;
}

void AccessCoordinator::setInside(QWidget *window, OpensOver *over, bool inside)
{
    if (over->isInside == inside)
        return;
    over->isInside = inside;
    QAccessibleEvent moved(window, QAccessible::ParentChanged);
    forward(&moved);
}

// Keeps, for each window of ours, the control it goes back to when it closes: where the focus
// was before it came into that window. A window that shows again is a window of its own again.
void AccessCoordinator::followWindows(QAccessibleEvent *event, QWidget *widget, bool focusEvent)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    if (!qobject_cast<Form *>(window))
        return;
    OpensOver *over = opensOverOf(window);
    if (event->type() == QAccessible::ObjectShow && widget == window)
        window->setProperty(kShownAt, ++m_serial);
    if (over && (focusEvent || (event->type() == QAccessible::ObjectShow && widget == window)))
        setInside(window, over, false);
    if (focusEvent && widget->hasFocus() && m_lastFocus && m_lastFocus->window() != window) {
        if (!over)
            over = new OpensOver(window, nullptr, false);
        over->control = m_lastFocus;
        over->enteredAt = ++m_serial;
    }
}

// True when the event has been dealt with here, or is not to be passed on, while a window of
// ours closes over the control it was opened from.
//
// The bridge sends "window:deactivate" and "window:activate" for each window left or entered
// the moment Qt reports its StateChanged(active), before the Focus comes back; the reader then
// names the window entered and walks down from it to the focus. So the Focus is sent as the
// window hides, before those reports: the reader, already back on the control, takes them for
// the window it is in, and stays silent.
bool AccessCoordinator::heldForClosing(QAccessibleEvent *event, QWidget *widget, bool activeChange,
                                       bool focusEvent)
{
    if (!widget)
        return false;
    if (!m_closing) {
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
        m_lastFocus = control;
        // Nothing is to come from the window system when the control's window is active and
        // the control has the focus already (a window brought in front for the keyboard never
        // took them away).
        if (control->window()->isActiveWindow() && control->hasFocus())
            return true;
        m_closing = Closing{widget, control, control->window()->isActiveWindow()};
        return true;
    }
    // The windows left and entered on the way: the reader is already where the focus goes.
    // Another window of ours made active is a place of its own.
    if (activeChange) {
        if (m_closing->control && widget == m_closing->control->window()
            && widget->isActiveWindow())
            m_closing->backReported = true;
        if (!onTheWayBack(widget) && widget->isActiveWindow()) {
            m_closing.reset();
            return false;
        }
        return true;
    }
    // The Focus itself, when it comes, has been sent already: sent again, the reader would take
    // the first for an outdated copy of it and skip that one, and speak this one after the
    // window's report. A Focus on the info window's text, which the keyboard is taken back
    // from, is not passed on either; a Focus elsewhere ends the wait: all passes from here.
    if (focusEvent && widget->hasFocus()) {
        if (widget == m_closing->control || returnsNoKeyboard(widget->window()))
            return true;
        m_closing.reset();
    }
    return false;
}

void AccessCoordinator::inputCame(bool key)
{
    if (!m_closing)
        return;
    if (!key || !m_closing->control || m_closing->backReported)
        m_closing.reset();
}

bool AccessCoordinator::onTheWayBack(const QWidget *window) const
{
    if (!m_closing || !window)
        return false;
    window = window->window();
    return window == m_closing->window || !window->isVisible() || returnsNoKeyboard(window)
        || (m_closing->control && window == m_closing->control->window());
}

// Qt's xcb plugin reports that no window of the program has the focus only once its focus-in
// delay has passed without another window taking it: the focus went to another program. From
// then on, or once another window has it, nothing that was waited for is coming, and what follows
// is passed on as it comes.
void AccessCoordinator::focusWindowChanged(QWindow *now)
{
    if (m_closing) {
        const QWidget *to = nullptr;
        const auto tops = QApplication::topLevelWidgets();
        for (const QWidget *top : tops) {
            if (now && top->windowHandle() == now)
                to = top;
        }
        if (!now || !m_closing->control || !onTheWayBack(to))
            m_closing.reset();
    }
    if (m_reactivationExpected && !m_held.isEmpty()) {
        const QWidget *waiting = m_held.constFirst().memo;
        if (!now || !waiting || now != waiting->window()->windowHandle())
            releaseHeld();
    }
}

// Qt tells a reader nothing of a popup menu that opens with no entry chosen (after a right
// press, Shift+F10 or the Menu key): the reader hears of it only at its first entry, and the
// learner does not know that a menu is open. Told as the focus, it is said as it opens; a menu
// that opens on an entry (the menu bar's, from the keyboard) is said with that entry.
void AccessCoordinator::tellMenuOpened(const QPointer<QWidget> &menu)
{
    const auto *m = qobject_cast<QMenu *>(menu.data());
    if (!m || !m->isVisible() || m->activeAction() || QApplication::activePopupWidget() != m)
        return;
    QAccessibleEvent focused(menu.data(), QAccessible::Focus);
    forward(&focused);
}

// A field that takes the focus puts its caret and selection in place before Qt tells the reader
// of the focus (an editable combo box's field too, whose focus is the box's): told first, they
// make the reader move there silently, leave out the field's name and say its text twice. The
// reader reads caret and selection with the field when it hears of the focus.
bool AccessCoordinator::beforeItsFocus(const QAccessibleEvent *event, const QWidget *widget) const
{
    if (event->type() != QAccessible::TextCaretMoved
        && event->type() != QAccessible::TextSelectionChanged)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return widget && focus && focus != m_lastFocus
        && (widget == focus || focus->isAncestorOf(widget));
}

void AccessCoordinator::handle(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    const bool focusEvent = event->type() == QAccessible::Focus
        || (event->type() == QAccessible::StateChanged
            && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().focused);
    if (focusEvent && widget && !widget->isVisible())
        return;
    const bool activeChange = qtdetails::isWindowActivation(event);
    if (heldForClosing(event, widget, activeChange, focusEvent) || beforeItsFocus(event, widget))
        return;
    followWindows(event, widget, focusEvent);
    if (focusEvent && widget && widget->hasFocus() && widget->windowType() != Qt::Popup)
        m_lastFocus = widget;
    // A menu over a control is, for the reader, part of the window it opens over: that window
    // is neither left when it opens nor entered again when it closes.
    QWidget *popup = QApplication::activePopupWidget();
    if (activeChange && popup && opensOverOf(popup))
        m_windowQuiet = true;
    const bool quiet = activeChange && m_windowQuiet;
    if (activeChange && !popup && widget->isActiveWindow())
        m_windowQuiet = false;
    if (!quiet && !unseen(widget, event))
        forward(event);
    if (event->type() == QAccessible::PopupMenuEnd) {
        m_reactivationExpected = true;
        m_saidBeforeReactivation = nullptr;
    }
    if (event->type() == QAccessible::ObjectShow && widget && widget->isWindow()
        && qobject_cast<QMenu *>(widget)) {
        // After the menu has chosen its first entry, if it does.
        QMetaObject::invokeMethod(
            this, [this, menu = QPointer<QWidget>(widget)] { tellMenuOpened(menu); },
            Qt::QueuedConnection);
    }
    // The bridge sends "window:activate" for this event.
    if (activeChange && widget->isActiveWindow())
        windowActivated(widget);
    // A tool-tip that is already up shows a new text in place: for the reader it appears anew.
    if (event->type() == QAccessible::NameChanged && isToolTip(widget)
        && !tipRepeatsControl(QToolTip::text())) {
        QAccessibleEvent shown(widget, QAccessible::ObjectShow);
        forward(&shown);
    }
}

// --- what the program calls ---

void installAccessibility(QApplication &)
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(&containerFactory);
        static Observer observer;
        QAccessible::installActivationObserver(&observer);
        listenToAppendedLines(&lineAppended);
    }
    AccessCoordinator::setActive(QAccessible::isActive());
}

void lineAppended(QPlainTextEdit *memo, const QString &line) { announceChange(memo, line); }

void announceChange(QWidget *where, const QString &text)
{
    // Text written while the area is hidden (a window filled as it is built) is read when the
    // user gets there.
    AccessCoordinator *c = AccessCoordinator::instance();
    if (c && where->isVisible())
        c->announceLater(where, text);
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
        if (iface && qobject_cast<QPlainTextEdit *>(control)
            && !dynamic_cast<TextAreaAccessible *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
    if (!menus->menus.contains(menu))
        menus->menus.append(menu);
}

void sayNameAtStart(QWidget *window, const QString &name)
{
    delete window->findChild<NameAtStart *>(QString(), Qt::FindDirectChildrenOnly);
    new NameAtStart(window, name);
    if (AccessCoordinator *c = AccessCoordinator::instance())
        c->sayNameWhenUp();
}

QString lastAnnouncement() { return AccessCoordinator::lastAnnouncement(); }

quint64 announcementCount() { return AccessCoordinator::announcementCount(); }

} // namespace tk

#include "access.moc"
