#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

class QMdiArea;
class QPushButton;

namespace Ui {
class TForm1;
}

// The main window: the client's frame with the toolbar strip, the switchbar, the menu bar and
// the MDI area where the status and channel windows live.
class TForm1 : public tk::Form
{
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    QMdiArea *mdiArea() const;
    // The switchbar's button, shown once a channel window has opened.
    QPushButton *button2() const;
    // The client's Window > Tile (one above another) and Window > Cascade.
    void tile();
    void cascade();

    // Runs once, in the event loop's turn after the window's first frame.
    void whenFirstFramePainted(void (*callback)());

protected:
    void formShow() override;
    bool event(QEvent *event) override;

private:
    std::unique_ptr<Ui::TForm1> ui;

    void Button1Click();
    void Button2Click();
    void Image2Click();
    void Image9Click();
    void Image19Click();

    bool m_statusCreated = false;
    void (*m_firstFrame)() = nullptr;
};

// The main window, created first at start-up.
extern TForm1 *Form1;
