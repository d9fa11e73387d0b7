#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm6;
}

class TForm6 : public tk::Form
{
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

    std::unique_ptr<Ui::TForm6> ui;
};

// The one instance, created at start-up.
extern TForm6 *Form6;
