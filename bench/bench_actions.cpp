// Cost of the two actions a learner repeats most, and whether it stays flat as texts grow:
// choosing a help entry of the menu (show help into the info window) and echoing a line in the
// channel window (Enter in its command line). Each action is timed with the repaint it causes.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_actions [actions]

#include "measure.h"
#include "shell/environment.h"
#include "shell/program.h"
#include "toolkit/widgets/edit.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>

namespace {

void report(const char *what, const bench::Result &r)
{
    std::printf("%-34s first 1000: %7.1f us   last 1000: %7.1f us   ratio %.2f\n", what, r.firstUs,
                r.lastUs, r.lastUs / r.firstUs);
}

} // namespace

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    const int n = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 20000;

    shell::Program program;
    program.start();
    QCoreApplication::processEvents();

    // Two help entries in turn, so that every show help really replaces the text.
    QAction *tertulia = Form1->menuBar()->findChild<QAction *>(QStringLiteral("Tertulia1"));
    QAction *modulos = Form1->menuBar()->findChild<QAction *>(QStringLiteral("Modulos1"));
    if (!tertulia || !modulos) {
        std::fprintf(stderr, "menu entries not found\n");
        return 1;
    }
    const bool paint = !qEnvironmentVariableIsSet("BENCH_NO_PAINT");
    const bench::Result help
        = bench::measure(n, paint, [&](int i) { (i % 2 ? modulos : tertulia)->trigger(); });

    auto *edit = bench::child<tk::LineEdit>(bench::joinChannel(), "Edit1");
    const bench::Result echo = bench::measure(n, paint, [&](int i) {
        edit->setText(QStringLiteral("línea %1 de la tertulia").arg(i));
        bench::press(edit, Qt::Key_Return, QStringLiteral("\r"));
    });

    std::printf("%d actions each, platform %s\n", n, qPrintable(QGuiApplication::platformName()));
    report("show help from a menu entry", help);
    report("echo of a line in the channel", echo);
    return 0;
}
