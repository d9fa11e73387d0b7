/*
 * Asks for one line of text and, on OK, passes it to Form10, but only while Label1 shows the SMS
 * prompt.
 */
#include "dialogs/Unit7.h"

#include "ui_Unit7.h"

#include "dialogs/Unit10.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    applyFrame();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

TForm7::~TForm7() = default;

tk::LineEdit *TForm7::edit1() const { return ui->Edit1; }

QLabel *TForm7::label1() const { return ui->Label1; }

// Compared as an exact string: a prompt differing by even one space or the colon leaves OK without
// effect and the dialog open.
QString TForm7::smsPrompt() { return QStringLiteral("Introduce el texto:"); }

void TForm7::showWithPrompt(const QString &prompt)
{
    showForm();
    ui->Edit1->setText(QString());
    ui->Label1->setText(prompt);
    // The label is sized to its text.
    ui->Label1->adjustSize();
}

void TForm7::Button1Click()
{
    // Whatever put the caption there, the caption alone decides.
    if (ui->Label1->text() != smsPrompt())
        return;
    // An empty field is not refused; the prefix then goes out alone.
    Form10->showMessage(QStringLiteral("nevadaGUIA Nokia 6630 = ") + ui->Edit1->text());
    requestClose();
}

void TForm7::Button2Click() { requestClose(); }
