// What a long paste costs in every text area a learner can type into: a line of the given
// length without a space or a line break is pasted with Ctrl+V, and the time until the next key
// is answered (the paste, its repaint, one key and its repaint) is printed; then keys are typed
// into the full text area, each painted, and their mean and worst cost printed.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_paste [characters] [keys]
//
// characters defaults to 1 000 000, keys to 500. One frame is 16 ms.

#include "chat/Unit2.h"
#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit5.h"
#include "shell/Unit1.h"
#include "shell/environment.h"
#include "shell/program.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double msSince(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

void chord(QWidget *w, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(w, &up);
}

struct Area
{
    const char *what;
    QPlainTextEdit *memo;
};

bool g_worstMissed = false;

void measure(const Area &area, const QString &line, int keys)
{
    QPlainTextEdit *memo = area.memo;
    memo->window()->activateWindow();
    memo->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    const qsizetype before = memo->document()->characterCount() - 1;
    QApplication::clipboard()->setText(line);
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    chord(memo, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const double pasted = msSince(t);
    bench::press(memo, Qt::Key_A, QStringLiteral("a"));
    QCoreApplication::processEvents();
    const double answered = msSince(t);
    const qsizetype held = memo->document()->characterCount() - 1;

    // At the limit: each key is answered at once, whether it adds a character or takes one.
    double sum = 0;
    double worst = 0;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer k;
        k.start();
        if (i % 2)
            bench::press(memo, Qt::Key_A, QStringLiteral("a"));
        else
            bench::press(memo, Qt::Key_Backspace, {});
        QCoreApplication::processEvents();
        const double ms = msSince(k);
        sum += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-28s held %7lld -> %7lld chars  paste %8.1f ms  next key answered at %8.1f ms"
                "  key at the limit: mean %6.2f ms, worst %6.2f ms\n",
                area.what, qlonglong(before), qlonglong(held), pasted, answered,
                keys ? sum / keys : 0.0, worst);
    if (answered > 16 || worst > 16)
        g_worstMissed = true;
}

} // namespace

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    const int length = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 1000000;
    const int keys = argc > 2 && std::atoi(argv[2]) >= 0 ? std::atoi(argv[2]) : 500;

    shell::Program program;
    program.start();
    QCoreApplication::processEvents();

    // A line without a space, as from a file of encoded data.
    QString line(length, QLatin1Char('x'));
    for (int i = 0; i < length; i += 7)
        line[i] = QLatin1Char('0' + i % 10);

    showHelp({QStringLiteral("uno")});
    Form5->showForm();
    TForm2 *channel = bench::joinChannel();
    QWidget *status = Form1->mdiArea()->subWindowList().first()->widget();
    const Area areas[] = {
        {"info window", bench::child<QPlainTextEdit>(Form4, "Memo1")},
        {"colours dialog", bench::child<QPlainTextEdit>(Form5, "Memo1")},
        {"status window", bench::child<QPlainTextEdit>(status, "Memo1")},
        {"channel window", bench::child<QPlainTextEdit>(channel, "Memo1")},
    };
    std::printf("pasting %d characters without a space or line break; %d keys at the limit\n",
                length, keys);
    for (const Area &area : areas)
        measure(area, line, keys);
    std::printf("goal (every event within one frame, 16 ms) %s\n",
                g_worstMissed ? "missed" : "met");
    return 0;
}
