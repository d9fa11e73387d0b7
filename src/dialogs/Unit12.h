#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm12;
}

// The client's options dialog, open on its connection page. It stores nothing and connects
// nowhere: each active part explains itself in the info window.
class TForm12 : public tk::Form
{
    Q_OBJECT
public:
    TForm12();
    ~TForm12() override;

private:
    std::unique_ptr<Ui::TForm12> ui;
};

// The one instance, created at start-up.
extern TForm12 *Form12;
