#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm9;
}

// The client's Channel Central dialog for #Tertulia: every control explains itself in the
// dialog's own text area, which also depicts the bans list.
class TForm9 : public tk::Form
{
    Q_OBJECT
public:
    TForm9();
    ~TForm9() override;

private:
    std::unique_ptr<Ui::TForm9> ui;

    // Each handler of the dialog: the text area shows the control's one line and nothing else.
    void explain(const QString &line);
};

// The one instance, created at start-up.
extern TForm9 *Form9;
