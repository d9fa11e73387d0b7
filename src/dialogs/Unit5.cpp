#include "dialogs/Unit5.h"

#include "dialogs/colours_swatch.h"
#include "toolkit/events.h"
#include "toolkit/memo.h"
#include "toolkit/type.h"
#include "ui_Unit5.h"

#include <QGuiApplication>

TForm5 *Form5 = nullptr;

namespace {

const char kSwatch[]
    = "Selecciona un color, o bien, con doble click, abre el diálogo de colores de Windows.";

// A list's selection moved by the keyboard; a mouse click explains itself on release.
bool byKeyboard() { return QGuiApplication::mouseButtons() == Qt::NoButton; }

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
    // matches the typed text on Enter or when the field loses the focus; the original does not.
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

    // What each part says about itself in the overlay; the swatches share Panel1Click.
    const struct {
        QWidget *control;
        const char *line;
    } explanations[] = {
        {ui->ComboBox1, "Selecciona una Scheme -temática de colores- del listado."},
        {ui->Button1, "Permite configurar una nueva scheme."},
        {ui->Button2, "Permite eliminar la scheme actualmente seleccionada."},
        {ui->ListBox1,
         "Selecciona el color de fondo para las ventanas, así como el color de los "
         "diferentes eventos."},
        {ui->ListBox2,
         "Selecciona el color de fondo de la lista de nicks, así como los diferentes "
         "colores de sus grupos."},
        {ui->Edit1, "Selecciona el color del campo de edición de envío de texto."},
        {ui->Edit2, "Selecciona el color del campo de edición dinámico y opcional."},
        {ui->Button3, "Resetea todos los colores al mIRC por defecto."},
        {ui->Button6, "Abre la ayuda del mIRC."},
    };
    for (const auto &e : explanations) {
        const QString line = QString::fromUtf8(e.line);
        auto say = [this, line] { explain(line); };
        if (auto *combo = qobject_cast<QComboBox *>(e.control)) {
            // Only an item chosen from the list: typing says nothing.
            connect(combo, &QComboBox::activated, this, say);
        } else if (auto *list = qobject_cast<QListWidget *>(e.control)) {
            connect(list, &QListWidget::itemClicked, this, say);
            connect(list, &QListWidget::itemSelectionChanged, this, [say] {
                if (byKeyboard())
                    say();
            });
        } else if (auto *button = qobject_cast<QAbstractButton *>(e.control)) {
            connect(button, &QAbstractButton::clicked, this, say);
        } else {
            tk::onClick(e.control, say);
        }
    }
    const auto swatches = centralWidget()->findChildren<ColourSwatch *>();
    for (ColourSwatch *swatch : swatches)
        tk::onClick(swatch, [this] { Panel1Click(); });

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

void TForm5::Panel1Click() { explain(QString::fromUtf8(kSwatch)); }

void TForm5::Label3Click() { ui->Panel17->setVisible(false); }

void TForm5::Button4Click() { requestClose(); }

void TForm5::Button5Click() { requestClose(); }
