#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm6;
}

// The about window: credits of the client, the script and the tutorial. It has no close box;
// its buttons and a click on its free surface put it away.
class TForm6 : public tk::Form
{
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

private:
    std::unique_ptr<Ui::TForm6> ui;

    void Button1Click();
    void Button2Click();
    void FormClick();
};

// The one instance, created at start-up.
extern TForm6 *Form6;
