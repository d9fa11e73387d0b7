#include "dialogs/Unit6.h"

#include "ui_Unit6.h"

#include "common/demo.h"
#include "dialogs/Unit11.h"
#include "toolkit/kernel/events.h"

#include <algorithm>

TForm6 *Form6 = nullptr;

TForm6::TForm6()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    applyFrame();

    // The maker's address goes without its scheme: the window's right edge leaves no room for
    // it, and the address reads the same.
    ui->Label5->setText(QString::fromUtf8(demo::kClientMaker).remove(QStringLiteral("http://")));
    ui->Label6->setText(QString::fromUtf8(demo::kScriptHomeHttp));
    // The demo addresses are longer than the ones the boxes were laid out for; the labels grow
    // to the right to show them whole, as the Windows toolkit's self-sizing labels would.
    for (QLabel *address : {ui->Label5, ui->Label6})
        address->resize(std::max(address->width(), address->sizeHint().width()), address->height());
    ui->Label7->setText(ui->Label7->text().arg(QString::fromUtf8(demo::kContributor)));
    ui->Label8->setText(ui->Label8->text().arg(QString::fromUtf8(demo::kDedicatee)));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    // A press on a label is not a click of the window, even though the label lets it through.
    tk::onClick(ui->centralwidget, [this] { FormClick(); });
}

TForm6::~TForm6() = default;

void TForm6::Button1Click() { requestClose(); }

void TForm6::Button2Click()
{
    Form11->showForm();
    requestClose();
}

void TForm6::FormClick() { requestClose(); }
