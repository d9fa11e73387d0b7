#pragma once

#include "toolkit/form.h"

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public tk::Form
{
    Q_OBJECT
public:
    explicit TForm2(tk::Form *owner);
    ~TForm2() override;

    std::unique_ptr<Ui::TForm2> ui;
};
