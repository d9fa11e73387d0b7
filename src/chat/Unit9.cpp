#include "chat/Unit9.h"

#include "ui_Unit9.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm9>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm9::~TForm9() = default;
