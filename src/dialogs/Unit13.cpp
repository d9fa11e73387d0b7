#include "dialogs/Unit13.h"

#include "ui_Unit13.h"

#include "shell/demo.h"
#include "shell/help.h"
#include "toolkit/events.h"

#include <QAbstractButton>
#include <QLineEdit>

TForm13 *Form13 = nullptr;

namespace {

const QString kServerHelp = QStringLiteral(
    "En éste campo puedes introducir un nuevo servidor de IRC, o escribirlo a mano, o cogerlo de "
    "la lista de servidores que obtendras al pulsar sobre el botón de  -Otros servidores IRC-");

// One row per handler of the dialog: the controls that share it and the line it shows. The
// Multiserver controls share the handler of their Uniserver twin; Edit10 has a handler of its
// own, which happens to say the same as Edit5's.
struct HelpRow
{
    QStringList controls;
    QString line;
};

const HelpRow kHelp[] = {
    {{QStringLiteral("GroupBox1")},
     QStringLiteral("Éstos campos configura el uniserver: usará la ventana actual para conectarte "
                    "sin abrirte nuevas ventanas")},
    {{QStringLiteral("GroupBox2")},
     QStringLiteral("Éstos campos configura el multiserver: es decir, te abre una nueva ventana de "
                    "conexión respetando las conexiones que ya tengas abiertas")},
    {{QStringLiteral("Edit1"), QStringLiteral("Edit6")},
     QStringLiteral("Aquí puedes escribir tu nick: el apodo con el que los demás te verán en la "
                    "red. En caso de estar ocupado, el Ventisca te pondrá otro aleatorio")},
    {{QStringLiteral("Button1"), QStringLiteral("Button3")},
     QStringLiteral("Éste botón te permite guardar la información que hayas introducido, para no "
                    "tener que volver a escribirla otra vez")},
    {{QStringLiteral("Edit2"), QStringLiteral("Edit7")},
     QStringLiteral("En éste campo incorporas tu ident, un identificador que el server usará para "
                    "tu mask")},
    {{QStringLiteral("Edit3"), QStringLiteral("Edit8")},
     QStringLiteral("En éste campo incorporas tu nombre, puede ser un nombre real o cualquiera que "
                    "te guste")},
    {{QStringLiteral("Edit4"), QStringLiteral("Edit9")},
     QStringLiteral("En éste campo incorporas tu e-mail, puede ser cualquier dirección de e-mail "
                    "válida")},
    {{QStringLiteral("Edit5")}, kServerHelp},
    {{QStringLiteral("Edit10")}, kServerHelp},
    {{QStringLiteral("Button2"), QStringLiteral("Button4")},
     QStringLiteral("Pulsando éste botón el Ventisca intentará conectarte al servidor")},
    {{QStringLiteral("Edit11")},
     QStringLiteral("Personaliza tu página web para que la puedas publicitar y dar a los demás "
                    "cuando estés conectado")},
    {{QStringLiteral("CheckBox1")},
     QStringLiteral("Evita que ésta ventana te aparezca la próxima vez")},
    {{QStringLiteral("CheckBox2")},
     QStringLiteral("Reinicia tu información de identificador en el IRC -lo que escribas en el "
                    "campo Ident-")},
    {{QStringLiteral("Button5")},
     QStringLiteral("Te permite administrar tus servidores de IRC, incorporar nuevos y borrar los "
                    "que no te interesen")},
};

// Shows the start of a field's text, as the original fields do, also when it is wider than
// the field.
void setFieldText(QLineEdit *edit, const char *text)
{
    edit->setText(QString::fromUtf8(text));
    edit->setCursorPosition(0);
}

} // namespace

TForm13::TForm13()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm13>())
{
    ui->setupUi(this);
    applyFrame();

    setFieldText(ui->Edit4, demo::kEmail);
    setFieldText(ui->Edit9, demo::kEmail);
    setFieldText(ui->Edit5, demo::kPrimaryServer);
    setFieldText(ui->Edit10, demo::kSecondaryServer);
    setFieldText(ui->Edit11, demo::kScriptHomeHttp);

    for (const HelpRow &row : kHelp) {
        const HelpText text{row.line};
        for (const QString &name : row.controls) {
            QWidget *control = findChild<QWidget *>(name);
            Q_ASSERT(control);
            // Buttons and check boxes click by keyboard too (Space, the mnemonic); for the
            // rest a click is the mouse's.
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                connect(button, &QAbstractButton::clicked, this, [text] { showHelp(text); });
            else
                tk::onClick(control, [text] { showHelp(text); });
        }
    }
}

TForm13::~TForm13() = default;
