#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm9;
}

class TForm9 : public tk::Form
{
    Q_OBJECT
public:
    TForm9();
    ~TForm9() override;

    std::unique_ptr<Ui::TForm9> ui;
};

// The one instance, created at start-up.
extern TForm9 *Form9;
