#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm11;
}

// The working modeller: the script's five levels as an outline, the chosen level's description
// beside it, and the script's performance chart.
class TForm11 : public tk::Form
{
    Q_OBJECT
public:
    TForm11();
    ~TForm11() override;

private:
    std::unique_ptr<Ui::TForm11> ui;

    void Outline1Click();
};

// The one instance, created at start-up.
extern TForm11 *Form11;
