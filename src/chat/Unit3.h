#pragma once

#include "chat/switchbar.h"
#include "toolkit/kernel/form.h"

#include <memory>

class QMenu;

namespace Ui {
class TForm3;
}

namespace menus {
struct Entry;
}

// The server status window: the simulated connection log and the command line whose first
// Enter opens the channel window.
class TForm3 : public tk::Form
{
    Q_OBJECT
public:
    TForm3(tk::Form *owner, chat::Switchbar switchbar);
    ~TForm3() override;

    // The log's context menu.
    QMenu *menu1 = nullptr;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TForm3> ui;

    void Edit1KeyPress(QChar key);
    void Memo1Click();
    void Memo1ContextMenu(const QPoint &pos);
    void LIMPIARPANTALLA1Click();
    // Every other command entry: "-" and the entry's explanation go below the log.
    void menu1Choose(const menus::Entry &item);

    chat::Switchbar m_switchbar;
    bool m_channelOpened = false;
};
