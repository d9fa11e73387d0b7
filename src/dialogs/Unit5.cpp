#include "dialogs/Unit5.h"

#include "ui_Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm5::~TForm5() = default;
