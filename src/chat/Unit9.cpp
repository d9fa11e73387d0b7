#include "chat/Unit9.h"

#include "ui_Unit9.h"

#include "common/demo.h"
#include "toolkit/kernel/explain.h"
#include "toolkit/widgets/memo.h"

#include <QLineEdit>

TForm9 *Form9 = nullptr;

namespace {

// What each button and channel mode is for. A check box toggles first and then explains,
// with the same line whichever way it went. The topic explains itself alike on each
// keystroke and on an entry chosen from its list.
const tk::Explanation kExplanations[] = {
    {"Button1Click", "Listado de nicks baneados -prohibido que entren en el canal-."},
    {"Button2Click", "Listado de nicks exceptuados."},
    {"Button3Click", "Listado de nicks invitados."},
    {"Button4Click", "Vacía la lista o la dirección seleccionada."},
    {"Button5Click", "Te permite editar la máscara de los nicks."},
    {"CheckBox1Click", "Con ello activado, sólo los Operadores podrán cambiar el tema del canal."},
    {"CheckBox2Click", "Impides que entren mensajes externos al canal."},
    {"CheckBox3Click", "Solamente podrán entrar aquéllos nicks que sean invitados a hacerlo."},
    {"CheckBox4Click", "Puedes moderar el canal: no todo el mundo podrá hablar."},
    {"CheckBox5Click",
     "Te permite introducir una clave, y sólo quienes la conozcan podrán entrar "
     "al canal."},
    {"CheckBox6Click", "El canal es privado: no podrán listarlo."},
    {"CheckBox7Click", "El canal es secreto, no aparece en la lista de canales."},
    {"CheckBox8Click", "Limitas el canal al número de usuarios especificado."},
    {"ComboBox1Change", "Te permite modificar el tema del canal."},
    {"ComboBox1Click", "Te permite modificar el tema del canal."},
};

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

    tk::explainThemselves(this, kExplanations, [this](const QString &line) { explain(line); });
}

TForm9::~TForm9() = default;

void TForm9::explain(const QString &line)
{
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, line);
}
