#pragma once

#include "toolkit/kernel/form.h"

#include <memory>

class QLabel;

namespace tk {
class LineEdit;
}

namespace Ui {
class TForm7;
}

// The script's one-line input request. Its prompt, the caption of Label1, is its only mode:
// only the SMS prompt makes OK do anything.
class TForm7 : public tk::Form
{
    Q_OBJECT
public:
    TForm7();
    ~TForm7() override;

    // Shows the dialog with the field emptied and the prompt set, in that order.
    void showWithPrompt(const QString &prompt);

    // The prompt under which OK sends the typed text to the phone.
    static QString smsPrompt();

    // The typed text and the prompt above it.
    tk::LineEdit *edit1() const;
    QLabel *label1() const;

private:
    std::unique_ptr<Ui::TForm7> ui;

    void Button1Click();
    void Button2Click();
};

// The one instance, created at start-up.
extern TForm7 *Form7;
