#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

namespace Ui {
class TForm13;
}

// The script's connection dialog: two groups of connection fields and a few options, each of
// which explains itself in the info window. It stores nothing and connects nowhere.
class TForm13 : public tk::Form
{
    Q_OBJECT
public:
    TForm13();
    ~TForm13() override;

private:
    std::unique_ptr<Ui::TForm13> ui;
};

// The one instance, created at start-up.
extern TForm13 *Form13;
