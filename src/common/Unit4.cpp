#include "common/Unit4.h"

#include "ui_Unit4.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4()
    : ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    applyFrame();
}

TForm4::~TForm4() = default;

QPlainTextEdit *TForm4::memo1() const { return ui->Memo1; }
