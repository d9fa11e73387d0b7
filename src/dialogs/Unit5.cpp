#include "dialogs/Unit5.h"

#include "toolkit/kernel/events.h"
#include "toolkit/kernel/explain.h"
#include "toolkit/styles/type.h"
#include "toolkit/widgets/memo.h"
#include "ui_Unit5.h"

#include <QLineEdit>

TForm5 *Form5 = nullptr;

namespace {

// What each part says about itself in the overlay; the swatches share Panel1Click.
const tk::Explanation kExplanations[] = {
    {"ComboBox1Click", "Selecciona una Scheme -temática de colores- del listado."},
    {"Button1Click", "Permite configurar una nueva scheme."},
    {"Button2Click", "Permite eliminar la scheme actualmente seleccionada."},
    {"ListBox1Click",
     "Selecciona el color de fondo para las ventanas, así como el color de los "
     "diferentes eventos."},
    {"ListBox2Click",
     "Selecciona el color de fondo de la lista de nicks, así como los diferentes "
     "colores de sus grupos."},
    {"Edit1Click", "Selecciona el color del campo de edición de envío de texto."},
    {"Edit2Click", "Selecciona el color del campo de edición dinámico y opcional."},
    {"Button3Click", "Resetea todos los colores al mIRC por defecto."},
    {"Button6Click", "Abre la ayuda del mIRC."},
    {"Panel1Click",
     "Selecciona un color, o bien, con doble click, abre el diálogo de colores de Windows.",
     {"Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7", "Panel8", "Panel9", "Panel10",
      "Panel11", "Panel12", "Panel13", "Panel14", "Panel15", "Panel16"}},
};

} // namespace

TForm5::TForm5()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    applyFrame();

    // The shown scheme is not one of the listed ones.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(QStringLiteral("nevCobalto"));
    // The scheme box chooses an item only from its list. Qt would also pick the item that
    // matches the typed text on Enter or when the field loses the focus; the Windows toolkit does not.
    disconnect(ui->ComboBox1->lineEdit(), &QLineEdit::returnPressed, ui->ComboBox1, nullptr);
    disconnect(ui->ComboBox1->lineEdit(), &QLineEdit::editingFinished, ui->ComboBox1, nullptr);

    // A label shows its mnemonic only when it has a buddy; being its own buddy, "&Appearance:"
    // underlines the A and Alt+A focuses nothing, as no control is bound to it.
    ui->Label2->setBuddy(ui->Label2);

    // Designer fonts know only point sizes; the close mark is 13 pixels high, which Windows
    // draws with the 10-point face.
    QFont mark = ui->Label3->font();
    tk::setCharacterHeight(mark, 13);
    ui->Label3->setFont(mark);

    tk::explainThemselves(this, kExplanations, [this](const QString &line) { explain(line); });

    tk::onClick(ui->Label3, [this] { Label3Click(); });
    connect(ui->Button4, &QAbstractButton::clicked, this, &TForm5::Button4Click);
    connect(ui->Button5, &QAbstractButton::clicked, this, &TForm5::Button5Click);
}

TForm5::~TForm5() = default;

void TForm5::explain(const QString &line)
{
    ui->Panel17->setVisible(true);
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, line);
}

void TForm5::Label3Click() { ui->Panel17->setVisible(false); }

void TForm5::Button4Click() { requestClose(); }

void TForm5::Button5Click() { requestClose(); }
