/*
 * Fills the options dialog with demo values and ties its parts to their Spanish explanations. The
 * constructor does all the work: it builds the widgets, sets the values that come from code, then
 * hands kHelp to the toolkit with a callback that sends a part's text to the info window. No code
 * here reads what the user types.
 */
#include "dialogs/Unit12.h"

#include "common/demo.h"
#include "common/help.h"
#include "dialogs/options_symbol.h"
#include "toolkit/kernel/explain.h"
#include "ui_Unit12.h"

// The constructor does not set this pointer; whoever creates the form has to store it here before
// others use it.
TForm12 *Form12 = nullptr;

namespace {

// What each active part says about itself. The other labels say nothing.
const tk::Explanation kHelp[] = {
    {"Outline1Click",
     "Lista desplegable con todas las opciones del mIRC. Con doble click la "
     "despliegas. La vista actual es la vista con las opciones de conexión."},
    {"Edit1Click",
     "Aquí puedes incorporar tu nombre completo. Puedes poner uno ficticio que te "
     "guste"},
    {"Edit2Click",
     "En éste campo puedes poner una dirección e-mail. Se usará en la mask, puedes "
     "poner la que sea"},
    {"Edit3Click",
     "Aquí incorporas tu nick o apodo, es el nombre con el que te verán los otros "
     "usuarios"},
    {"Edit4Click",
     "Aquí incorporas un nick alternativo, que será usado en caso de que tu "
     "Nickname ya esté siendo usado por otra persona. Intenta poner uno que no sea "
     "muy común, una mezcla de letras y números, como por ejemplo: abcd987"},
    {"CheckBox1Click",
     "Si no quieres que los demás usuarios puedan verte si te buscan en el IRC, "
     "marca ésta casilla"},
    {"Label6Click",
     "Aquí te aparecerá el nombre del servidor que está siendo usado. Puedes ver "
     "la lista pulsando sobre el botón que está al lado de -Connect To Server-"},
    {"CheckBox2Click",
     "Si ya estás conectado a un servidor de IRC, pero quieres conectarte a la "
     "vez a otro diferente, marca esta casilla y te aparecerá una nueva ventana "
     "mIRC de Status para el nuevo servidor"},
    {"Button1Click",
     "Una vez tengas rellenados todos los campos, pulsa éste botón y te "
     "conectarás al servidor"},
    {"Button2Click",
     "Aquí te aparecerá la lista de servidores que tienes guardados en el mIRC. "
     "Si usas el Ventisca, puedes pulsar F5 o teclear el comando /xconn para que "
     "te aparezca el diálogo, mucho más sencillo que éste, y con las mismas "
     "opciones"},
};

} // namespace

TForm12::TForm12()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm12>())
{
    ui->setupUi(this);
    applyFrame();

    ui->Edit2->setText(QString::fromLatin1(demo::kEmail));
    // Shown from its start, as a field that was never edited.
    ui->Edit2->setCursorPosition(0);
    // Set before the resize below, because sizeHint() measures the text the label holds at that
    // moment.
    ui->Label6->setText(QStringLiteral("Server: ") + QString::fromLatin1(demo::kPrimaryServer));
    // The server label sizes itself to its text, keeping its height.
    ui->Label6->resize(ui->Label6->sizeHint().width(), ui->Label6->height());
    // Leaves either a Webdings character as the button's text or a drawn icon, depending on the
    // installed fonts, so no code can count on Button2's text.
    dialogs::setServerListCaption(ui->Button2);

    ui->Outline1->setCurrentItem(ui->Outline1->topLevelItem(0));

    // explainInInfoWindow() takes a list of lines, so the single text is wrapped in braces. The
    // callback captures nothing and kHelp is static, so neither depends on the constructor's
    // scope.
    tk::explainThemselves(this, kHelp, [](const QString &line) { explainInInfoWindow({line}); });
}

// Defined here because the header only declares Ui::TForm12, and unique_ptr needs the full type to
// delete it.
TForm12::~TForm12() = default;
