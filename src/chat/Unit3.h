#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public tk::Form
{
    Q_OBJECT
public:
    explicit TForm3(tk::Form *owner);
    ~TForm3() override;

    std::unique_ptr<Ui::TForm3> ui;
};
