#include "dialogs/Unit13.h"

#include "ui_Unit13.h"

TForm13 *Form13 = nullptr;

TForm13::TForm13()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm13>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm13::~TForm13() = default;
