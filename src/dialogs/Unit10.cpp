#include "dialogs/Unit10.h"

#include "ui_Unit10.h"

#include "toolkit/accessible/access.h"
#include "toolkit/kernel/events.h"
#include "toolkit/kernel/explain.h"
#include "toolkit/widgets/memo.h"

TForm10 *Form10 = nullptr;

namespace {

// What the phone's own buttons explain, in place of the message on its screen.
const tk::Explanation kExplanations[] = {
    {"Button1Click", "Respondes al nick con otro mensaje SMS-SenD."},
    {"Button2Click",
     "Te permite ignorar al nick que te ha enviado el SMS-SenD para que no te pueda envíar más."},
};

// What a screen reader is told when the picture puts the screen's text away or brings it back:
// nothing else tells it that anything changed.
const char kScreenHidden[] = "Pantalla del teléfono oculta";
const char kScreenShown[] = "Pantalla del teléfono visible";

} // namespace

TForm10::TForm10()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm10>())
{
    ui->setupUi(this);
    applyFrame();

    tk::explainThemselves(this, kExplanations, [this](const QString &line) { explain(line); });
    connect(ui->Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
    tk::onDoubleClick(ui->Image1, [this] { Image1DblClick(); });
}

TForm10::~TForm10() = default;

QPlainTextEdit *TForm10::memo1() const { return ui->Memo1; }

void TForm10::showMessage(const QString &line)
{
    showForm();
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, line);
}

void TForm10::explain(const QString &line)
{
    // Also while the memo is hidden: the text waits there for the next double click.
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, line);
}

void TForm10::Button3Click() { requestClose(); }

void TForm10::Image1DblClick()
{
    const bool hide = !ui->Memo1->isHidden();
    ui->Memo1->setHidden(hide);
    tk::announceChange(ui->Image1, QString::fromUtf8(hide ? kScreenHidden : kScreenShown));
}
