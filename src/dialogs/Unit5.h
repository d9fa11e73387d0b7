#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm5;
}

// The client's colour settings dialog. Nothing here changes a colour: each part explains itself
// in the help overlay inside the dialog.
class TForm5 : public tk::Form
{
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> ui;

    // Shows the overlay holding just this one line.
    void explain(const QString &line);

    void Label3Click();
    void Button4Click();
    void Button5Click();
};

// The one instance, created at start-up.
extern TForm5 *Form5;
