#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm10;
}

class TForm10 : public tk::Form
{
    Q_OBJECT
public:
    TForm10();
    ~TForm10() override;

    std::unique_ptr<Ui::TForm10> ui;
};

// The one instance, created at start-up.
extern TForm10 *Form10;
