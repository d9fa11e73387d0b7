#include "dialogs/Unit12.h"

#include "ui_Unit12.h"

TForm12 *Form12 = nullptr;

TForm12::TForm12()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm12>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm12::~TForm12() = default;
