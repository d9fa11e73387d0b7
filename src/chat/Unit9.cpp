#include "chat/Unit9.h"

#include "ui_Unit9.h"

#include "shell/demo.h"
#include "toolkit/events.h"
#include "toolkit/memo.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

TForm9 *Form9 = nullptr;

namespace {

struct Explanation
{
    const char *control;
    const char *line; // UTF-8
};

// What each button and channel mode is for. A check box toggles first and then explains,
// with the same line whichever way it went.
const Explanation kExplanations[] = {
    {"Button1", "Listado de nicks baneados -prohibido que entren en el canal-."},
    {"Button2", "Listado de nicks exceptuados."},
    {"Button3", "Listado de nicks invitados."},
    {"Button4", "Vacía la lista o la dirección seleccionada."},
    {"Button5", "Te permite editar la máscara de los nicks."},
    {"CheckBox1", "Con ello activado, sólo los Operadores podrán cambiar el tema del canal."},
    {"CheckBox2", "Impides que entren mensajes externos al canal."},
    {"CheckBox3", "Solamente podrán entrar aquéllos nicks que sean invitados a hacerlo."},
    {"CheckBox4", "Puedes moderar el canal: no todo el mundo podrá hablar."},
    {"CheckBox5", "Te permite introducir una clave, y sólo quienes la conozcan podrán entrar al "
                  "canal."},
    {"CheckBox6", "El canal es privado: no podrán listarlo."},
    {"CheckBox7", "El canal es secreto, no aparece en la lista de canales."},
    {"CheckBox8", "Limitas el canal al número de usuarios especificado."},
};

const char kTopicExplanation[] = "Te permite modificar el tema del canal.";

} // namespace

TForm9::TForm9()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm9>())
{
    ui->setupUi(this);
    applyFrame();
    ui->ComboBox1->setEditText(QStringLiteral("Bienvenid@ a #Tertulia [ ")
                               + QLatin1String(demo::kScriptHomeWww) + QStringLiteral(" - ")
                               + QLatin1String(demo::kScriptMirrorWww) + QStringLiteral(" ] "));
    // The topic reads from its beginning, as a freshly filled edit box does.
    ui->ComboBox1->lineEdit()->setCursorPosition(0);

    for (const Explanation &row : kExplanations) {
        auto *control = findChild<QAbstractButton *>(QLatin1String(row.control));
        Q_ASSERT(control);
        const QString line = QString::fromUtf8(row.line);
        connect(control, &QAbstractButton::clicked, this, [this, line] { explain(line); });
    }

    // ComboBox1Change (each keystroke) and ComboBox1Click (an entry of the list) explain alike.
    const QString topic = QString::fromUtf8(kTopicExplanation);
    connect(ui->ComboBox1, &QComboBox::editTextChanged, this, [this, topic] { explain(topic); });
    connect(ui->ComboBox1, &QComboBox::activated, this, [this, topic] { explain(topic); });
}

TForm9::~TForm9() = default;

void TForm9::explain(const QString &line)
{
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, line);
}
