#include "menus/menubar.h"

#include "shell/Unit1.h"

#include <QMenuBar>

namespace menus {

void buildMenuBar(TForm1 *mainWindow)
{
    auto *bar = new QMenuBar(mainWindow);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    struct Top {
        const char *name;
        const char *caption;
    };
    static const Top tops[] = {{"File1", "&File"},         {"View1", "&View"},
                               {"Favorites1", "F&avorites"}, {"Tools1", "&Tools"},
                               {"Ventisca1", "&Ventisca"}, {"Window1", "&Window"},
                               {"Help1", "&Help"}};
    for (const Top &top : tops) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name));
    }
    mainWindow->setMenuBar(bar);
}

} // namespace menus
