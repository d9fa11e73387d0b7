#include "toolkit/kernel/keys.h"

#include "toolkit/kernel/events.h"
#include "toolkit/kernel/form.h"
#include "toolkit/kernel/windowkeys.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/hotspot.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

namespace tk {

namespace {

// --- panes -----------------------------------------------------------------------------------
//
// F6 and Shift+F6 go round the parts of a window, as in Windows programs with panes: the
// window's tab order is one part; the others are named, in order, by the form's "panes"
// property (comma-separated; a part of several controls lists them separated by blanks, and
// the arrow keys move among them). A part that names a control of the tab order stands for
// the tab order itself; one that names the MDI area stands for its active child. The other
// parts are controls that Tab skips (a toolbar's hot spots, a palette, a group box, a label, a
// picture): F6 gives them the focus, marked as long as it stays.

struct Pane
{
    enum Kind { TabOrder, MdiChild, Controls } kind = Controls;
    QList<QWidget *> members;
    QMdiArea *area = nullptr;
};

// Where each part of a window last had the focus, to come back there.
QHash<QPair<const QObject *, int>, QPointer<QWidget>> &lastFocus()
{
    static QHash<QPair<const QObject *, int>, QPointer<QWidget>> last;
    return last;
}

QList<Pane> panesOf(Form *form)
{
    QList<Pane> panes;
    const QList<QWidget *> chain = form->tabOrder();
    for (const QList<QPointer<QWidget>> &part : form->panes()) {
        Pane pane;
        for (QWidget *w : part) {
            if (w)
                pane.members.append(w);
        }
        if (pane.members.size() == 1) {
            QWidget *w = pane.members.first();
            if (auto *area = qobject_cast<QMdiArea *>(w)) {
                pane.kind = Pane::MdiChild;
                pane.area = area;
            } else if (chain.contains(w) && !qobject_cast<HotSpot *>(w)
                       && !w->property("focusLentByKeyboard").toBool()) {
                pane.kind = Pane::TabOrder;
            }
        }
        panes.append(pane);
    }
    return panes;
}

QMdiSubWindow *childToGoTo(QMdiArea *area)
{
    if (QMdiSubWindow *active = area->activeSubWindow(); active && active->isVisible())
        return active;
    const auto children = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->isVisible())
            return *it;
    }
    return nullptr;
}

bool usable(const QWidget *w, const Form *form)
{
    return w && w->isVisibleTo(form) && w->isVisible() && w->isEnabled();
}

// Which part holds the focus: a control part, the MDI child, or else the tab order.
int paneHolding(const QList<Pane> &panes, QWidget *focus)
{
    int order = -1;
    for (int i = 0; i < int(panes.size()); ++i) {
        const Pane &pane = panes.at(i);
        if (pane.kind == Pane::Controls && pane.members.contains(focus))
            return i;
        if (pane.kind == Pane::MdiChild && pane.area->isAncestorOf(focus))
            return i;
        if (pane.kind == Pane::TabOrder && order < 0)
            order = i;
    }
    return order;
}

// Gives the focus to part i; false when it has nothing to take it now.
bool enterPane(Form *form, const QList<Pane> &panes, int i)
{
    const Pane &pane = panes.at(i);
    QWidget *target = lastFocus().value({form, i});
    switch (pane.kind) {
    case Pane::MdiChild: {
        QMdiSubWindow *sub = childToGoTo(pane.area);
        if (!sub)
            return false;
        pane.area->setActiveSubWindow(sub);
        target = sub->widget()->focusWidget();
        if (!target || !target->isVisible()) {
            auto *child = qobject_cast<Form *>(sub->widget());
            const QList<QWidget *> order = child ? child->tabOrder() : QList<QWidget *>{};
            target = order.value(0);
        }
        break;
    }
    case Pane::TabOrder: {
        const QList<QWidget *> order = form->tabOrder();
        if (!usable(target, form) || !order.contains(target) || paneHolding(panes, target) != i)
            target = pane.members.first();
        if (!usable(target, form)) {
            target = nullptr;
            for (QWidget *w : order) {
                if (paneHolding(panes, w) == i) {
                    target = w;
                    break;
                }
            }
        }
        break;
    }
    case Pane::Controls:
        if (!usable(target, form) || !pane.members.contains(target)) {
            target = nullptr;
            for (QWidget *w : pane.members) {
                if (usable(w, form)) {
                    target = w;
                    break;
                }
            }
        }
        break;
    }
    if (!target || !target->isVisible())
        return false;
    if (pane.kind == Pane::Controls && !qobject_cast<HotSpot *>(target))
        focusByKeyboard(target);
    else
        target->setFocus(Qt::TabFocusReason);
    return true;
}

bool switchPane(QWidget *focus, bool forward)
{
    auto *form = qobject_cast<Form *>(focus->window());
    if (!form)
        return false;
    const QList<Pane> panes = panesOf(form);
    if (panes.isEmpty())
        return false;
    const int n = int(panes.size());
    const int from = paneHolding(panes, focus);
    if (from >= 0 && panes.at(from).kind != Pane::MdiChild)
        lastFocus().insert({form, from}, focus);
    for (int step = 1; step <= n; ++step) {
        const int to = ((from < 0 ? (forward ? -1 : 0) : from) + (forward ? step : n - step)) % n;
        if (to != from && enterPane(form, panes, to))
            return true;
    }
    return true;
}

// The arrow keys, Home and End inside a part of several controls: to the nearest one that way.
bool moveInPane(QWidget *focus, int key)
{
    auto *form = qobject_cast<Form *>(focus->window());
    if (!form)
        return false;
    const QList<Pane> panes = panesOf(form);
    const int at = paneHolding(panes, focus);
    if (at < 0 || panes.at(at).kind != Pane::Controls || panes.at(at).members.size() < 2)
        return false;
    QList<QWidget *> members;
    for (QWidget *w : panes.at(at).members) {
        if (usable(w, form))
            members.append(w);
    }
    QWidget *target = nullptr;
    // Lines of text and pictures (the about window's credits) are read in the order the form
    // lists them: Up and Down go to the previous and the next, wherever they lie.
    const bool lines = std::all_of(members.cbegin(), members.cend(), [](const QWidget *w) {
        return qobject_cast<const QLabel *>(w);
    });
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        target = key == Qt::Key_Home ? members.first() : members.last();
    } else if (lines && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        target = members.value(members.indexOf(focus) + (key == Qt::Key_Down ? 1 : -1));
    } else {
        const QPoint from = focus->mapTo(form, focus->rect().center());
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
        int best = 0;
        for (QWidget *w : members) {
            if (w == focus)
                continue;
            const QPoint d = w->mapTo(form, w->rect().center()) - from;
            const int along = sign * (horizontal ? d.x() : d.y());
            const int across = std::abs(horizontal ? d.y() : d.x());
            if (along <= 0 || across > along * 2 + 8)
                continue;
            const int cost = along + 4 * across;
            if (!target || cost < best) {
                target = w;
                best = cost;
            }
        }
    }
    if (target && target != focus) {
        if (qobject_cast<HotSpot *>(target))
            target->setFocus(Qt::TabFocusReason);
        else
            focusByKeyboard(target);
    }
    return true;
}

class KeyboardRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The platform's own menu for the Menu key (X11 sends one, at the mouse) gives way to
        // the one opened below at the caret.
        if (event->type() == QEvent::ContextMenu && event->spontaneous()
            && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (goRoundAWindowWithoutTabStops(watched, key->key(), mods))
            return true;
        if (watched == QApplication::focusWidget() && !qobject_cast<QMenu *>(watched)) {
            if (isContextMenuKey(key->key(), mods)) {
                openContextMenu(static_cast<QWidget *>(watched));
                return true;
            }
            if (switchMdiChild(static_cast<QWidget *>(watched), key->key(), mods))
                return true;
            if (key->key() == Qt::Key_F10 && mods == Qt::NoModifier && !key->isAutoRepeat()) {
                if (QMenuBar *bar = menuBarOf(static_cast<QWidget *>(watched))) {
                    toggleMenuBarKeyboardMode(bar);
                    return true;
                }
            }
            if (key->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
                return switchPane(static_cast<QWidget *>(watched), mods == Qt::NoModifier);
            if (mods == Qt::NoModifier
                && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
                    || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down
                    || key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
                && moveInPane(static_cast<QWidget *>(watched), key->key()))
                return true;
            // Enter on an outline node does what its double click does: opens or closes it.
            if (auto *tree = qobject_cast<QTreeView *>(watched); tree && mods == Qt::NoModifier
                && !key->isAutoRepeat()
                && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && tree->expandsOnDoubleClick()) {
                const QModelIndex current = tree->currentIndex();
                if (current.isValid() && tree->model()->hasChildren(current))
                    tree->setExpanded(current, !tree->isExpanded(current));
            }
        }
        // Enter presses the focused push button, as in every window on Windows; a
        // button that is not focused is never pressed by Enter (there are no default buttons).
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && mods == Qt::NoModifier) {
            if (auto *button = qobject_cast<QPushButton *>(watched)) {
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
            return false;
        }
        // Alt alone (AltGr arrives as a group switch, not as Alt) with a printable key: a
        // mnemonic that no control took. Windows types nothing then.
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        return isTextInput(watched);
    }

private:
    // A window whose only parts are ones Tab does not stop at (the graphic panel's picture) is
    // no trap: Tab, Shift+Tab and F6 go round those parts, also before anything has the focus.
    static bool goRoundAWindowWithoutTabStops(QObject *watched, int key, Qt::KeyboardModifiers mods)
    {
        const bool tab = (key == Qt::Key_Tab && mods == Qt::NoModifier)
            || (key == Qt::Key_Backtab && (mods == Qt::ShiftModifier || mods == Qt::NoModifier));
        const bool f6 = key == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier);
        if (!tab && !f6)
            return false;
        QWidget *focus = QApplication::focusWidget();
        auto *form = qobject_cast<Form *>(focus ? focus->window() : QApplication::activeWindow());
        if (!form || (focus ? watched != focus : watched != form) || !form->tabOrder().isEmpty()
            || panesOf(form).isEmpty())
            return false;
        const bool forward = tab ? key == Qt::Key_Tab : mods == Qt::NoModifier;
        return switchPane(focus ? focus : form, forward);
    }

    // Shift+F10 and the Menu key open the context menu that a right click would.
    static bool isContextMenuKey(int key, Qt::KeyboardModifiers mods)
    {
        return (key == Qt::Key_Menu && mods == Qt::NoModifier)
            || (key == Qt::Key_F10 && mods == Qt::ShiftModifier);
    }

    // Opened from the keyboard, a context menu appears at the caret, or in the middle of a
    // control that has none; the mouse has nothing to do with it.
    static void openContextMenu(QWidget *focus)
    {
        QWidget *target = focus;
        QRect caret;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
            target = plain->viewport();
            caret = plain->cursorRect();
        } else if (auto *rich = qobject_cast<QTextEdit *>(focus)) {
            target = rich->viewport();
            caret = rich->cursorRect();
        } else if (auto *area = qobject_cast<QAbstractScrollArea *>(focus)) {
            target = area->viewport();
        } else if (focus->testAttribute(Qt::WA_InputMethodEnabled)) {
            caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        }
        const QRect room = target->rect();
        QPoint pos = caret.isValid() ? caret.bottomLeft() : room.center();
        pos.setX(std::clamp(pos.x(), room.left(), room.right()));
        pos.setY(std::clamp(pos.y(), room.top(), room.bottom()));
        // What the right button does there on its press, then the menu it opens.
        const QPointer<QWidget> alive = target;
        rightPressByKeyboard(focus, target->mapTo(focus, pos));
        if (!alive)
            return;
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos),
                               Qt::NoModifier);
        QCoreApplication::sendEvent(target, &menu);
    }

    // Ctrl+F6 and Ctrl+Tab activate the next MDI child, with Shift the previous one, as in
    // every Windows MDI program.
    static bool switchMdiChild(QWidget *focus, int key, Qt::KeyboardModifiers mods)
    {
        const bool f6 = key == Qt::Key_F6;
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!(f6 || tab) || !(mods & Qt::ControlModifier)
            || (mods & ~(Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        QMdiArea *area = Form::mdiArea();
        if (!area || focus->window() != area->window() || area->subWindowList().isEmpty())
            return false;
        if ((mods & Qt::ShiftModifier) || key == Qt::Key_Backtab)
            area->activatePreviousSubWindow();
        else
            area->activateNextSubWindow();
        return true;
    }

    static bool isTextInput(QObject *o)
    {
        return qobject_cast<QLineEdit *>(o) || qobject_cast<LineEdit *>(o)
            || qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o)
            || qobject_cast<QComboBox *>(o) || qobject_cast<QAbstractSpinBox *>(o);
    }
};

} // namespace

void installKeyboardRules(QApplication &app)
{
    static KeyboardRules *rules = nullptr;
    if (!rules) {
        rules = new KeyboardRules(&app);
        app.installEventFilter(rules);
        installWindowKeys(app);
    }
}

} // namespace tk
