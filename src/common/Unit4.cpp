#include "common/Unit4.h"

#include "ui_Unit4.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

TForm4 *Form4 = nullptr;

TForm4::TForm4()
    : ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    applyFrame();
    // Its Escape gives the keyboard back itself; a closing window never gives it here.
    setProperty("returnsNoKeyboard", true);
}

TForm4::~TForm4() = default;

QPlainTextEdit *TForm4::memo1() const { return ui->Memo1; }

void TForm4::bringUp(bool takeFocus)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() != this)
        m_asker = focus;
    if (takeFocus)
        showForm();
    else
        showInFront();
}

// Escape puts the window away and gives the keyboard back to the control that asked for the
// text: a keyboard user is never left in the info window.
void TForm4::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        tk::Form::keyPressEvent(event);
        return;
    }
    const QPointer<QWidget> asker = m_asker;
    requestClose();
    if (!asker || !asker->isVisible())
        return;
    QWidget *window = asker->window();
    window->activateWindow();
    for (QWidget *w = asker; w && w != window; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    asker->setFocus(Qt::OtherFocusReason);
}
