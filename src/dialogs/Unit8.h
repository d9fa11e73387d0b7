#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm8;
}

// The graphic panel: one picture of the script's panel of tools, nothing to click.
class TForm8 : public tk::Form
{
    Q_OBJECT
public:
    TForm8();
    ~TForm8() override;

private:
    std::unique_ptr<Ui::TForm8> ui;
};

// The one instance, created at start-up.
extern TForm8 *Form8;
