#pragma once

#include "toolkit/kernel/form.h"

#include <functional>
#include <memory>

namespace Ui {
class TForm2;
}

// The window of the channel #Tertulia right after joining it: the channel text, the nick list
// and the command line whose lines are echoed as the user's own chat lines.
class TForm2 : public tk::Form
{
    Q_OBJECT
public:
    // closed: told when the window closes.
    TForm2(tk::Form *owner, std::function<void()> closed);
    ~TForm2() override;

protected:
    void formClose(tk::CloseAction &action) override;

private:
    std::unique_ptr<Ui::TForm2> ui;

    void Edit1KeyPress(QChar key);
    void Memo1Click();
    void Memo1DblClick();
    void Memo1MouseDown();
    void ListBox1MouseDown();
    void ListBox1DblClick();

    std::function<void()> m_closed;
};
