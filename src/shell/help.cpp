#include "shell/help.h"

#include "shell/Unit4.h"
#include "toolkit/memo.h"
#include "ui_Unit4.h"

void showHelp(const HelpText &text)
{
    Form4->showForm();
    tk::setLines(Form4->ui->Memo1, text);
}
