#pragma once

#include "toolkit/form.h"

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

private:
    std::unique_ptr<Ui::TForm4> ui;
};

// The one instance, created at start-up.
extern TForm4 *Form4;
