/*
 * Wraps undocumented Qt behaviour in free functions of two kinds: those that pass or classify
 * accessibility events, and those that recognise parts of Qt's own widgets by object name,
 * translated text or fixed numbers. Before Qt 6.8, spoken messages go through one shared
 * Notification object, whose target and text are replaced for each message. Apart from that object
 * and Qt's process-wide update handler, which is swapped out briefly, no state is kept between
 * calls. Names and texts are matched by exact equality, mnemonic ampersands included.
 */
#include "toolkit/util/qtdetails.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextCursor>
#include <QtGlobal>

namespace tk::qtdetails {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A Notification that becomes showing, named by the text, over the widget it is about.
class Notification : public QAccessibleObject
{
public:
    // The carrier is just the object the interface hangs on; the widget spoken about is kept apart
    // in m_where, so one interface can serve every message.
    explicit Notification(QObject *carrier)
        : QAccessibleObject(carrier)
    {}

    void set(QWidget *where, const QString &text)
    {
        m_where = where;
        m_text = text;
    }

    // Follows the widget of the latest set(). When that was null or has since been destroyed, the
    // application stands in, so the object still has a place in the tree.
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
    // Guarded, because the notification outlives the widgets it speaks about and may be queried
    // after one is gone.
    QPointer<QWidget> m_where;
    QString m_text;
};

Notification *notification()
{
    // The cache owns the interface and deletes it with its carrier, which goes with the program.
    static QPointer<QObject> carrier;
    static Notification *iface = nullptr;
    // The guarded carrier also tells when iface is stale: once the carrier is destroyed it reads
    // null, and a new pair is made instead of returning the old pointer.
    if (!carrier) {
        carrier = new QObject(qApp);
        iface = new Notification(carrier);
        QAccessible::registerAccessibleInterface(iface);
    }
    return iface;
}
#endif

} // namespace

void sendToBridge(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TableModelChanged)
        return;
    // Installing returns the handler in place, which is put back below. Left installed, it would
    // be called again for this same event and, by forwarding it here, recurse without end.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

void announce(QWidget *where, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(where ? static_cast<QObject *>(where) : qApp, text);
    QAccessible::updateAccessibility(&event);
#else
    Notification *iface = notification();
    // Must come before the event, since whoever receives it asks the interface for its name and
    // parent.
    iface->set(where, text);
    QAccessibleEvent shown(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

bool isWindowActivation(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged)
        return false;
    // The type test above makes the later static_cast valid. An event whose object is null or no
    // widget gives a null pointer here, and so false.
    const auto *widget = qobject_cast<const QWidget *>(event->object());
    return widget && widget->isWindow()
        && static_cast<const QAccessibleStateChangeEvent *>(event)->changedStates().active;
}

bool showGoesUnreported(const QWidget *widget) { return widget->windowType() == Qt::ToolTip; }

// Looks at direct children only, and keeps hidden ones: visibility is not tested.
QList<QWidget *> accessibleChildWidgets(const QWidget *widget)
{
    QList<QWidget *> result;
    const QObjectList &children = widget->children();
    for (QObject *object : children) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !qobject_cast<QMenu *>(child)
            && !qobject_cast<QFocusFrame *>(child)
            && child->objectName() != QLatin1String("qt_rubberband")
            && child->objectName() != QLatin1String("qt_spinbox_lineedit"))
            result.append(child);
    }
    return result;
}

QPair<int, int> textBoundaries(const QTextCursor &cursor, QAccessible::TextBoundaryType type)
{
    return QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
}

bool isFieldMenu(const QMenu *menu) { return menu->objectName() == QLatin1String("qt_edit_menu"); }

void markAsFieldMenu(QMenu *menu) { menu->setObjectName(QStringLiteral("qt_edit_menu")); }

QString fieldMenuText(const char *sourceText)
{
    return QCoreApplication::translate("QLineEdit", sourceText);
}

QObject *menuOwner(const QMenu *menu)
{
    QObject *owner = menu->parent();
    // A viewport's parent is its scroll area. A menu without a parent gives null.
    if (owner && owner->objectName() == QLatin1String("qt_scrollarea_viewport"))
        owner = owner->parent();
    return owner;
}

QMargins lineEditTextMargins() { return QMargins(2, 1, 2, 1); }

SystemMenuEntries systemMenuEntries(QMdiSubWindow *frame)
{
    SystemMenuEntries entries;
    QMenu *menu = frame->systemMenu();
    if (!menu)
        return entries;
    // Translated on each call, so the comparison uses the catalogue loaded now; an entry whose
    // text differs from it stays null.
    const QString minimize = QMdiSubWindow::tr("Mi&nimize");
    const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
    const QString close = systemMenuCloseText();
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        const QString text = action->text();
        if (text == minimize)
            entries.minimize = action;
        else if (text == stayOnTop)
            entries.stayOnTop = action;
        // Tested apart from the texts above, so Close is still found by its short-cut when its
        // caption does not match. If several actions match, the last one wins.
        if (action->shortcut() == QKeySequence(QKeySequence::Close) || text == close)
            entries.close = action;
    }
    return entries;
}

QString systemMenuCloseText() { return QMdiSubWindow::tr("&Close"); }

const char *childCaptionFontClass() { return "QMdiSubWindowTitleBar"; }

bool isDelayedMnemonicClick(const QObject *watched, const QEvent *event,
                            const QPointer<QAbstractButton> &pressed)
{
    // The null test comes before the comparison, so a button already deleted never matches, not
    // even a null watched object.
    return event->type() == QEvent::Timer && pressed && watched == pressed;
}

QSize iconRequestInDevicePixels(const QSize &asked, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // For example, 16 by 16 asked at a scale of 1.5 becomes 24 by 24; in the other branch the
    // request already arrives as 24 by 24, and scaling it again would give 36.
    return QSize(qRound(asked.width() * scale), qRound(asked.height() * scale));
#else
    Q_UNUSED(scale);
    return asked;
#endif
}

} // namespace tk::qtdetails
