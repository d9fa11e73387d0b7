#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm11;
}

class TForm11 : public tk::Form
{
    Q_OBJECT
public:
    TForm11();
    ~TForm11() override;

    std::unique_ptr<Ui::TForm11> ui;
};

// The one instance, created at start-up.
extern TForm11 *Form11;
