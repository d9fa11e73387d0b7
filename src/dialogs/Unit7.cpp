#include "dialogs/Unit7.h"

#include "ui_Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm7::~TForm7() = default;
