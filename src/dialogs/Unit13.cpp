/*
 * Fills the connection dialog's two field groups with demo values and lets its parts explain
 * themselves. After the widgets exist, the constructor writes the addresses through
 * setFieldText(), then passes kHelp to the toolkit, whose callback forwards the chosen text to the
 * info window. Paired controls of the two groups share one row of the table, so most texts are
 * written once.
 */
#include "dialogs/Unit13.h"

#include "ui_Unit13.h"

#include "common/demo.h"
#include "common/help.h"
#include "toolkit/kernel/explain.h"
#include "toolkit/widgets/edit.h"

TForm13 *Form13 = nullptr;

namespace {

// Used by both the Edit5Click and Edit10Click rows, so a change here alters both. Adjacent
// literals join without a gap: each piece must end with its own space.
const char kServerHelp[]
    = "En éste campo puedes introducir un nuevo servidor de IRC, o escribirlo a mano, o cogerlo "
      "de la lista de servidores que obtendras al pulsar sobre el botón de  -Otros servidores "
      "IRC-";

// One row per handler of the dialog. The Multiserver controls share the handler of their
// Uniserver twin; Edit10 has a handler of its own, which happens to say the same as Edit5's.
const tk::Explanation kHelp[] = {
    {"GroupBox1Click",
     "Éstos campos configura el uniserver: usará la ventana actual para conectarte sin "
     "abrirte nuevas ventanas"},
    {"GroupBox2Click",
     "Éstos campos configura el multiserver: es decir, te abre una nueva ventana de conexión "
     "respetando las conexiones que ya tengas abiertas"},
    {"Edit1Click",
     "Aquí puedes escribir tu nick: el apodo con el que los demás te verán en la red. En caso "
     "de estar ocupado, el Ventisca te pondrá otro aleatorio",
     {"Edit6"}},
    {"Button1Click",
     "Éste botón te permite guardar la información que hayas introducido, para no tener que "
     "volver a escribirla otra vez",
     {"Button3"}},
    {"Edit2Click",
     "En éste campo incorporas tu ident, un identificador que el server usará para tu mask",
     {"Edit7"}},
    {"Edit3Click",
     "En éste campo incorporas tu nombre, puede ser un nombre real o cualquiera que te guste",
     {"Edit8"}},
    {"Edit4Click",
     "En éste campo incorporas tu e-mail, puede ser cualquier dirección de e-mail válida",
     {"Edit9"}},
    {"Edit5Click", kServerHelp},
    {"Edit10Click", kServerHelp},
    {"Button2Click",
     "Pulsando éste botón el Ventisca intentará conectarte al servidor",
     {"Button4"}},
    {"Edit11Click",
     "Personaliza tu página web para que la puedas publicitar y dar a los demás cuando estés "
     "conectado"},
    {"CheckBox1Click", "Evita que ésta ventana te aparezca la próxima vez"},
    {"CheckBox2Click",
     "Reinicia tu información de identificador en el IRC -lo que escribas en el campo "
     "Ident-"},
    {"Button5Click",
     "Te permite administrar tus servidores de IRC, incorporar nuevos y borrar los que no te "
     "interesen"},
};

// Shows the start of a field's text, as Windows edit fields do, also when it is wider than
// the field.
void setFieldText(tk::LineEdit *edit, const char *text)
{
    edit->setText(QString::fromUtf8(text));
    // Has to follow setText(), which leaves the cursor at the end and would scroll a long address
    // to its tail.
    edit->setCursorPosition(0);
}

} // namespace

TForm13::TForm13()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm13>())
{
    // Creates the widgets that the lines below reach through ui, so it must run first.
    ui->setupUi(this);
    applyFrame();

    // Edit4 and its twin Edit9 get the same address, while the server fields below differ: primary
    // in Edit5, secondary in Edit10.
    setFieldText(ui->Edit4, demo::kEmail);
    setFieldText(ui->Edit9, demo::kEmail);
    setFieldText(ui->Edit5, demo::kPrimaryServer);
    setFieldText(ui->Edit10, demo::kSecondaryServer);
    setFieldText(ui->Edit11, demo::kScriptHomeHttp);

    // For example, Button4 is listed in the third field of the Button2Click row, so it shows
    // Button2's text, which arrives here as one line and goes on as a list of one.
    tk::explainThemselves(this, kHelp, [](const QString &line) { explainInInfoWindow({line}); });
}

// Must stay in this source file, where ui_Unit13.h makes Ui::TForm13 complete for unique_ptr.
TForm13::~TForm13() = default;
