#pragma once

#include "toolkit/kernel/form.h"

#include <QPointer>
#include <memory>

class QPlainTextEdit;

namespace Ui {
class TForm4;
}

// The info window where help texts appear.
class TForm4 : public tk::Form
{
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;

    // The text area where help texts are written.
    QPlainTextEdit *memo1() const;

    // Shows the window in front for a help text, taking the focus or leaving it where it is.
    // Either way it remembers the control that had the focus, to go back to on Escape.
    void bringUp(bool takeFocus);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TForm4> ui;
    QPointer<QWidget> m_asker;
};

// The one instance, created at start-up.
extern TForm4 *Form4;
