/*
 * Drives the main window: it fills the form, publishes its MDI area to the toolkit and routes
 * toolbar buttons and menu entries to their actions. Handlers that open another window first call
 * common::ensureWindowsBuilt(), because the other start-up windows may be built only after this
 * one has painted. That moment is reported by event(), which hands a one-time callback to the
 * event loop.
 */
#include "shell/Unit1.h"

#include "ui_Unit1.h"

#include "chat/Unit3.h"
#include "common/help.h"
#include "common/startup.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "menus/menubar.h"
#include "toolkit/widgets/mdi.h"

#include <QEvent>
#include <QTimer>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

const HelpText kConnectHelp = {
    QStringLiteral("Te permite Conectar/Desconectar del último servidor al que hayas entrado."),
    QStringLiteral("-"),
    QStringLiteral("Puedes entrar más facilmente a un servidor de IRC con el comando /xconn de tu "
                   "Ventisca"),
    QStringLiteral("-"),
    QStringLiteral("O pulsando F5"),
    QStringLiteral("-"),
    QStringLiteral("O desde el menú Ventisca, siguiendo la ruta: Redes/Gestor de conexiones."),
};

const HelpText kSwitchbarHelp = {
    QStringLiteral("Botones de la Switchbar. Con ellos podrás cambiar entre las diferentes "
                   "ventanas."),
};

} // namespace

TForm1::TForm1()
    : ui(std::make_unique<Ui::TForm1>())
{
    // Creates the widgets behind ui, so it must come before every use of ui->MdiArea and the
    // buttons below.
    ui->setupUi(this);
    setWindowIconText(QStringLiteral("NevGuia"));
    tk::Form::setMdiArea(ui->MdiArea);
    menus::buildMenuBar(this,
                        {
                            .tile = [this] { tile(); },
                            .cascade = [this] { cascade(); },
                            .exit = [this] { requestClose(); },
                        });
    applyFrame();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Image2, &QAbstractButton::clicked, this, &TForm1::Image2Click);
    connect(ui->Image9, &QAbstractButton::clicked, this, &TForm1::Image9Click);
    connect(ui->Image17, &QAbstractButton::clicked, this, &TForm1::tile);
    connect(ui->Image18, &QAbstractButton::clicked, this, &TForm1::cascade);
    connect(ui->Image19, &QAbstractButton::clicked, this, &TForm1::Image19Click);
}

TForm1::~TForm1()
{
    // Withdraws the shared MDI area only if it is still this window's, so that an area set since
    // by another form stays. ui is still alive here, since members are destroyed after this body.
    if (tk::Form::mdiArea() == ui->MdiArea)
        tk::Form::setMdiArea(nullptr);
}

QMdiArea *TForm1::mdiArea() const { return ui->MdiArea; }

QPushButton *TForm1::button2() const { return ui->Button2; }

void TForm1::tile() { tk::tileHorizontally(ui->MdiArea); }

void TForm1::cascade() { tk::cascade(ui->MdiArea); }

// Lets the next Button1 press create a status window again; until then m_statusCreated holds it to
// one.
void TForm1::formShow() { m_statusCreated = false; }

void TForm1::whenFirstFramePainted(void (*callback)()) { m_firstFrame = callback; }

bool TForm1::event(QEvent *event)
{
    // The base class handles the event first, so a paint is done before the callback is queued.
    // std::exchange empties m_firstFrame in the same step: a second paint finds null and queues
    // nothing.
    const bool handled = tk::Form::event(event);
    // The main window paints first, before its controls: what follows the first frame waits
    // for the event loop's next turn.
    if (event->type() == QEvent::Paint && m_firstFrame)
        QTimer::singleShot(0, this, std::exchange(m_firstFrame, nullptr));
    return handled;
}

void TForm1::Button1Click()
{
    common::ensureWindowsBuilt();
    if (m_statusCreated)
        return;
    // Both the channel window's opening and its closing show "#Tertulia"; nothing hides it.
    const auto showChannelButton = [this] { ui->Button2->setVisible(true); };
    auto *status
        = new TForm3(this,
                     {.channelOpened = showChannelButton, .channelClosed = showChannelButton});
    status->showForm();
    m_statusCreated = true;
}

void TForm1::Button2Click() { explainInInfoWindow(kSwitchbarHelp); }

void TForm1::Image2Click() { explainInInfoWindow(kConnectHelp); }

void TForm1::Image9Click()
{
    // Form5 is null until the start-up windows are built, so this call must precede its use.
    common::ensureWindowsBuilt();
    Form5->showForm();
}

void TForm1::Image19Click()
{
    common::ensureWindowsBuilt();
    Form6->showForm();
}
