/*
 * Runs a channel window of the guide as a scripted imitation: nothing here talks to a server. The
 * constructor fills the text area with a canned join report and routes widget events to the
 * handlers. Enter in the command line echoes the typed text into that same text area, and right
 * presses and a double click on the nick list append fixed help there, so the text grows in the
 * order of the user's actions. Closing notifies the creator through a callback, then asks for the
 * form to be destroyed.
 */
#include "chat/Unit2.h"

#include "ui_Unit2.h"

#include "chat/Unit9.h"
#include "common/demo.h"
#include "common/help.h"
#include "toolkit/kernel/events.h"
#include "toolkit/widgets/memo.h"

namespace {

// The script's join report for #Tertulia.
QStringList joinReport()
{
    const QString home = QLatin1String(demo::kScriptHomeWww);
    const QString mirror = QLatin1String(demo::kScriptMirrorWww);
    return {
        QStringLiteral("[· EntraS ·] Tu nick es: nevadaGUIA Entras en #Tertulia con la máscara: "),
        QStringLiteral("(nevadaGUIA!h@") + QLatin1String(demo::kCloakedHost) + QStringLiteral(")"),
        QStringLiteral(
            "·[ TopiC ]· El Topic de #Tertulia es: Bienvenid@ a #Tertulia canal oficial del "),
        QStringLiteral("Ventisca [ ") + home + QStringLiteral(" - ") + mirror
            + QStringLiteral(" - "),
        QLatin1String(demo::kContributor) + QStringLiteral(" - ") + QLatin1String(demo::kDedicatee)
            + QStringLiteral("]"),
        QStringLiteral("·[[ Info ]]· Topic puesto por  CHaN  el Fri Jul 00 19:59:51 2026"),
        QStringLiteral(
            "·[[ Info ]]· Estado de #Tertulia:  Total: 10 -Normales: 1 -Voz: 4 -Ops.: 5"),
        QStringLiteral("·]· CHaN activa +v hacia nevadaGUIA"),
        QStringLiteral("·[[ Info ]]· Modos de #Tertulia:  +tn"),
        QStringLiteral("·[[ Info ]]· IRCops :  1 (-GaRGoLa)"),
    };
}

const QString kOwnPrefix = QStringLiteral("<+nevadaGUIA> ");

const HelpText kTextHelp = {
    QStringLiteral("-"),
    QStringLiteral("La ventana de canal posee su propio menú contextual, que se obtiene pulsando "
                   "el botón derecho del ratón."),
    QStringLiteral("Se denomina -channel menú-, y, principalmente, integra opciones para el "
                   "control del canal en donde te encuentres."),
    QStringLiteral("-"),
};

const HelpText kNickListHelp = {
    QStringLiteral("-"),
    QStringLiteral("Con doble click, abrirás query hacia el nick seleccionado."),
    QStringLiteral("Ésta se denomina la lista de nicks, y posee su propio menú contextual."),
    QStringLiteral("-"),
};

const HelpText kNickDoubleClickHelp = {
    QStringLiteral("-"),
    QStringLiteral("Con doble click, abrirás una ventana para charlar privadamente con el nick "
                   "seleccionado."),
    QStringLiteral("-"),
};

} // namespace

TForm2::TForm2(tk::Form *owner, std::function<void()> closed)
    : tk::Form(owner)
    , ui(std::make_unique<Ui::TForm2>())
    , m_closed(std::move(closed))
{
    // Must come first: it creates Memo1, Edit1 and ListBox1, which the lines below use.
    ui->setupUi(this);
    applyFrame();
    tk::setInitialLines(ui->Memo1, joinReport());

    tk::onKeyPress(ui->Edit1, [this](QChar key) { Edit1KeyPress(key); });
    tk::onClick(ui->Memo1, [this] { Memo1Click(); });
    tk::onDoubleClick(ui->Memo1, [this] { Memo1DblClick(); });
    tk::onRightPress(ui->Memo1, [this](QPoint) { Memo1MouseDown(); });
    tk::onRightPress(ui->ListBox1, [this](QPoint) { ListBox1MouseDown(); });
    tk::onDoubleClick(ui->ListBox1, [this] { ListBox1DblClick(); });
}

// Defined here because unique_ptr needs the complete Ui::TForm2 from ui_Unit2.h to delete it.
TForm2::~TForm2() = default;

// Typing "hola" and Enter appends "<+nevadaGUIA> hola"; Enter in an empty field still appends the
// bare prefix.
void TForm2::Edit1KeyPress(QChar key)
{
    if (key != QLatin1Char('\r'))
        return;
    // Echoed as typed: a command is just another chat line here.
    tk::appendLine(ui->Memo1, kOwnPrefix + ui->Edit1->text());
    // Clear only after the append, which reads the text from this field.
    ui->Edit1->clear();
}

void TForm2::Memo1Click() { ui->Edit1->setFocus(Qt::MouseFocusReason); }

void TForm2::Memo1DblClick() { Form9->showForm(); }

void TForm2::Memo1MouseDown() { tk::appendLines(ui->Memo1, kTextHelp); }

void TForm2::ListBox1MouseDown() { tk::appendLines(ui->Memo1, kNickListHelp); }

// The selected nick is not looked at; the same help appears whichever row is hit.
void TForm2::ListBox1DblClick() { tk::appendLines(ui->Memo1, kNickDoubleClickHelp); }

void TForm2::formClose(tk::CloseAction &action)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (m_closed)
        m_closed();
    action = tk::CloseAction::Destroy;
}
