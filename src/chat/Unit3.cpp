#include "chat/Unit3.h"

#include "ui_Unit3.h"

TForm3::TForm3(tk::Form *owner)
    : tk::Form(owner)
    , ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm3::~TForm3() = default;
