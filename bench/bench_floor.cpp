// The toolkit's floor: a bare Qt program with one main window, a menu bar and an MDI area.
// Started by bench_startup.
#include "firstpaint.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("."));
    for (const char *title :
         {"&File", "&View", "F&avorites", "&Tools", "&Ventisca", "&Window", "&Help"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    window.setCentralWidget(new QMdiArea);
    window.resize(504, 430);
    FirstPaintProbe probe(&window);
    window.show();
    return app.exec();
}
