#include "dialogs/Unit5.h"

#include "toolkit/events.h"
#include "toolkit/memo.h"
#include "ui_Unit5.h"

#include <QGuiApplication>
#include <QKeyEvent>

TForm5 *Form5 = nullptr;

namespace {

// What each part of the dialog says about itself.
const QString kScheme = QStringLiteral("Selecciona una Scheme -temática de colores- del listado.");
const QString kNew = QStringLiteral("Permite configurar una nueva scheme.");
const QString kDelete = QStringLiteral("Permite eliminar la scheme actualmente seleccionada.");
const QString kWindows = QStringLiteral(
    "Selecciona el color de fondo para las ventanas, así como el color de los diferentes eventos.");
const QString kNickList = QStringLiteral("Selecciona el color de fondo de la lista de nicks, así "
                                         "como los diferentes colores de sus grupos.");
const QString kEditbox = QStringLiteral("Selecciona el color del campo de edición de envío de texto.");
const QString kInactive = QStringLiteral("Selecciona el color del campo de edición dinámico y opcional.");
const QString kSwatch = QStringLiteral(
    "Selecciona un color, o bien, con doble click, abre el diálogo de colores de Windows.");
const QString kReset = QStringLiteral("Resetea todos los colores al mIRC por defecto.");
const QString kHelp = QStringLiteral("Abre la ayuda del mIRC.");

// The scheme box reacts only to an item chosen from its list. Enter in its text field would make
// Qt pick the item that matches the typed text; the original field ignores Enter.
class IgnoreEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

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

    // A label shows its mnemonic only when it has a buddy; being its own buddy, "&Appearance:"
    // underlines the A and Alt+A focuses nothing, as no control is bound to it.
    ui->Label2->setBuddy(ui->Label2);

    // Designer fonts know only point sizes; the close mark is 13 pixels high.
    QFont mark = ui->Label3->font();
    mark.setPixelSize(13);
    ui->Label3->setFont(mark);
    ui->ComboBox1->lineEdit()->installEventFilter(new IgnoreEnter(ui->ComboBox1));
    connect(ui->ComboBox1, &QComboBox::activated, this, &TForm5::ComboBox1Select);

    const struct {
        QWidget *control;
        const QString &line;
    } clicks[] = {
        {ui->Button1, kNew},   {ui->Button2, kDelete}, {ui->Edit1, kEditbox},
        {ui->Edit2, kInactive}, {ui->Button3, kReset},  {ui->Button6, kHelp},
    };
    for (const auto &c : clicks) {
        const QString line = c.line;
        if (auto *button = qobject_cast<QAbstractButton *>(c.control))
            connect(button, &QAbstractButton::clicked, this, [this, line] { explain(line); });
        else
            tk::onClick(c.control, [this, line] { explain(line); });
    }

    connect(ui->ListBox1, &QListWidget::itemClicked, this, &TForm5::ListBox1Click);
    connect(ui->ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (byKeyboard())
            ListBox1Click();
    });
    connect(ui->ListBox2, &QListWidget::itemClicked, this, &TForm5::ListBox2Click);
    connect(ui->ListBox2, &QListWidget::itemSelectionChanged, this, [this] {
        if (byKeyboard())
            ListBox2Click();
    });

    for (QWidget *swatch : {ui->Panel1, ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5, ui->Panel6,
                            ui->Panel7, ui->Panel8, ui->Panel9, ui->Panel10, ui->Panel11,
                            ui->Panel12, ui->Panel13, ui->Panel14, ui->Panel15, ui->Panel16})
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

void TForm5::ComboBox1Select() { explain(kScheme); }

void TForm5::ListBox1Click() { explain(kWindows); }

void TForm5::ListBox2Click() { explain(kNickList); }

void TForm5::Panel1Click() { explain(kSwatch); }

void TForm5::Label3Click() { ui->Panel17->setVisible(false); }

void TForm5::Button4Click() { requestClose(); }

void TForm5::Button5Click() { requestClose(); }
