#include "toolkit/keys.h"

#include "toolkit/edit.h"
#include "toolkit/form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace tk {

namespace {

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
        if (watched == QApplication::focusWidget() && !qobject_cast<QMenu *>(watched)) {
            if (isContextMenuKey(key->key(), mods)) {
                openContextMenu(static_cast<QWidget *>(watched));
                return true;
            }
            if (switchMdiChild(static_cast<QWidget *>(watched), key->key(), mods))
                return true;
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
    }
}

} // namespace tk
