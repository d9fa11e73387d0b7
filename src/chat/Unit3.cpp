/*
 * Fills the log with a fixed connection text, then reacts to its command line and its context
 * menu. Nothing here talks to a network: Enter in the command line opens the channel window, and a
 * chosen menu entry either empties the log or adds its explanation at the end. The flag
 * m_channelOpened ties showing the window to the command line, so that one showing opens at most
 * one channel.
 */
#include "chat/Unit3.h"

#include "ui_Unit3.h"

#include "chat/Unit2.h"
#include "chat/statusmenu.h"
#include "common/demo.h"
#include "toolkit/accessible/access.h"
#include "toolkit/kernel/events.h"
#include "toolkit/widgets/memo.h"

#include <QMenu>
#include <utility>

namespace {

// Puts the demo server's name between two UTF-8 texts: "* Connecting to " and " (6667)" give "*
// Connecting to irc.tertulia.example (6667)". An empty before makes the line start with the name.
QString withServer(const char *before, const char *after)
{
    return QString::fromUtf8(before) + QLatin1String(demo::kPrimaryServer)
        + QString::fromUtf8(after);
}

// What the client shows right after it has connected to the server.
QStringList connectionLog()
{
    return {
        QStringLiteral("Ventisca, script para mIRC, por Nevada - ")
            + QLatin1String(demo::kScriptHomeHttp) + QStringLiteral(" - ")
            + QLatin1String(demo::kScriptMirrorHttp),
        QStringLiteral("-"),
        withServer("* Connecting to ", " (6667)"),
        QStringLiteral("-"),
        withServer("- ", " - Verifying Hostname'"),
        QStringLiteral("-"),
        QStringLiteral("Welcome to the Internet Relay Network nevadaGUIA"),
        withServer("Your host is ", ", running version 9.25"),
        QStringLiteral("This server was created on Oct 24 1999 20:30:42"),
        withServer("", " oiwsnx abiklmnopstvw"),
        QStringLiteral("-"),
        QStringLiteral("There are 10 users and 0 invisible on 1 servers"),
        QStringLiteral("IRCops: 1"),
        QStringLiteral("0 unknown connection(s)"),
        QStringLiteral("1 Channels formed"),
        QStringLiteral("I have 1 clients and 1 servers"),
        QStringLiteral("-"),
        QStringLiteral("Total connections 1"),
        QStringLiteral("-"),
    };
}

// An emptied log shows nothing new that a screen reader could read: it is told instead.
const char kLogCleared[] = "Pantalla borrada";

} // namespace

TForm3::TForm3(tk::Form *owner, chat::Switchbar switchbar)
    : tk::Form(owner)
    , ui(std::make_unique<Ui::TForm3>())
    , m_switchbar(std::move(switchbar))
{
    ui->setupUi(this);
    applyFrame();
    tk::setInitialLines(ui->Memo1, connectionLog());

    menu1 = chat::buildStatusMenu(this, [this](const menus::Entry &item) { menu1Choose(item); });
    tk::opensOver(menu1, ui->Memo1);

    tk::onKeyPress(ui->Edit1, [this](QChar key) { Edit1KeyPress(key); });
    tk::onClick(ui->Memo1, [this] { Memo1Click(); });
    connect(ui->Memo1, &QWidget::customContextMenuRequested, this, &TForm3::Memo1ContextMenu);
}

TForm3::~TForm3() = default;

// Showing the window arms Enter again; closing the channel does not reset the flag here.
void TForm3::formShow() { m_channelOpened = false; }

void TForm3::Edit1KeyPress(QChar key)
{
    // The key counts, not the text: Enter on an empty line opens the channel too, and whatever was
    // typed is discarded. Once the channel has been opened, Enter leaves the typed text alone.
    if (key != QLatin1Char('\r') || m_channelOpened)
        return;
    auto *channel = new TForm2(this, m_switchbar.channelClosed);
    channel->showForm();
    ui->Edit1->clear();
    m_channelOpened = true;
    // Calling an empty std::function throws, so a switchbar without this callback is skipped.
    if (m_switchbar.channelOpened)
        m_switchbar.channelOpened();
}

void TForm3::Memo1Click() { ui->Edit1->setFocus(Qt::MouseFocusReason); }

void TForm3::Memo1ContextMenu(const QPoint &pos)
{
    // Scroll areas report the position on their viewport.
    menu1->popup(ui->Memo1->viewport()->mapToGlobal(pos));
}

// The initial log is gone for good: nothing writes it again.
void TForm3::LIMPIARPANTALLA1Click()
{
    ui->Memo1->clear();
    tk::announceChange(ui->Memo1, QString::fromUtf8(kLogCleared));
}

void TForm3::menu1Choose(const menus::Entry &item)
{
    // The clearing entry carries no help lines, so it must return before the append below, which
    // would otherwise leave a lone "-" in the emptied log.
    if (item.effect == menus::Effect::ClearWindow) {
        LIMPIARPANTALLA1Click();
        return;
    }
    tk::appendLines(ui->Memo1, QStringList{QStringLiteral("-")} + item.help);
}
