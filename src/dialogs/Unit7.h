#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm7;
}

class TForm7 : public tk::Form
{
    Q_OBJECT
public:
    TForm7();
    ~TForm7() override;

    std::unique_ptr<Ui::TForm7> ui;
};

// The one instance, created at start-up.
extern TForm7 *Form7;
