#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm5;
}

class TForm5 : public tk::Form
{
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

    std::unique_ptr<Ui::TForm5> ui;
};

// The one instance, created at start-up.
extern TForm5 *Form5;
