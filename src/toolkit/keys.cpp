#include "toolkit/keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace tk {

namespace {

class KeyboardRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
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
    static bool isTextInput(QObject *o)
    {
        return qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o)
            || qobject_cast<QTextEdit *>(o) || qobject_cast<QComboBox *>(o)
            || qobject_cast<QAbstractSpinBox *>(o);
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
