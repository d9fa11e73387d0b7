#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

class QPlainTextEdit;

namespace Ui {
class TForm10;
}

// The phone that shows a received SMS-SenD message; its buttons explain replying and ignoring
// inside its own screen.
class TForm10 : public tk::Form
{
    Q_OBJECT
public:
    TForm10();
    ~TForm10() override;

    // The phone's screen, where a received message is shown.
    QPlainTextEdit *memo1() const;
    // Shows the phone with this received message alone on its screen.
    void showMessage(const QString &line);

private:
    std::unique_ptr<Ui::TForm10> ui;

    void explain(const QString &line);
    void Button3Click();
    void Image1DblClick();
};

// The one instance, created at start-up.
extern TForm10 *Form10;
