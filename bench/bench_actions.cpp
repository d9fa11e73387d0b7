// Cost of the two actions a learner repeats most, and whether it stays flat as texts grow:
// choosing a help entry of the menu (show help into the info window) and echoing a line in the
// channel window (Enter in its command line). Each action is timed with the repaint it causes.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_actions [actions]

#include "chat/Unit2.h"
#include "shell/Unit1.h"
#include "shell/environment.h"
#include "shell/program.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void pressEnter(QWidget *w)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &up);
}

struct Result
{
    double firstUs;
    double lastUs;
};

// Runs the action n times; returns the mean cost of the first and of the last thousand.
Result measure(int n, const std::function<void(int)> &action)
{
    constexpr int window = 1000;
    qint64 first = 0;
    qint64 last = 0;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        action(i);
        if (!qEnvironmentVariableIsSet("BENCH_NO_PAINT"))
            QCoreApplication::processEvents();
        const qint64 ns = t.nsecsElapsed();
        if (i < window)
            first += ns;
        else if (i >= n - window)
            last += ns;
    }
    return {first / 1e3 / window, last / 1e3 / window};
}

void report(const char *what, const Result &r)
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
    const Result help = measure(n, [&](int i) { (i % 2 ? modulos : tertulia)->trigger(); });

    Form1->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QWidget *status = Form1->mdiArea()->subWindowList().first()->widget();
    pressEnter(status->findChild<QLineEdit *>(QStringLiteral("Edit1")));
    auto *channel = qobject_cast<TForm2 *>(Form1->mdiArea()->activeSubWindow()->widget());
    if (!channel) {
        std::fprintf(stderr, "the channel window did not open\n");
        return 1;
    }
    auto *edit = channel->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    const Result echo = measure(n, [&](int i) {
        edit->setText(QStringLiteral("línea %1 de la tertulia").arg(i));
        pressEnter(edit);
    });

    std::printf("%d actions each, platform %s\n", n, qPrintable(QGuiApplication::platformName()));
    report("show help from a menu entry", help);
    report("echo of a line in the channel", echo);
    return 0;
}
