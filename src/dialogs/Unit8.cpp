/*
 * Sets up a static window and connects no signals itself.
 */
#include "dialogs/Unit8.h"

#include "ui_Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm8::~TForm8() = default;
