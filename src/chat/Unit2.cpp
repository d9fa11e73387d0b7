#include "chat/Unit2.h"

#include "ui_Unit2.h"

TForm2::TForm2(tk::Form *owner)
    : tk::Form(owner)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm2::~TForm2() = default;
