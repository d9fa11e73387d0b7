// How the cost of echoing a typed line in the channel window grows with the channel text.
// Opens the status and channel windows as a user does, then types 100 000 lines into the
// channel's command line, key by key, each followed by Enter, letting the event loop paint after
// every line. Prints the mean cost per line of the first and of the last thousand lines.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_echo [lines] [--no-paint]
//
// --no-paint leaves the event loop alone while typing, which isolates the key handling and the
// append from the painting of the channel text.

#include "measure.h"
#include "shell/environment.h"
#include "shell/program.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"
#include "typing.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    const int total = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool paint = !(argc > 2 && qstrcmp(argv[2], "--no-paint") == 0);
    constexpr int window = bench::kWindow;
    if (total < 2 * window) {
        std::fprintf(stderr, "need at least %d lines\n", 2 * window);
        return 1;
    }

    shell::Program program;
    program.start();
    QCoreApplication::processEvents();

    auto *channel = bench::joinChannel();
    auto *edit = bench::child<tk::LineEdit>(channel, "Edit1");
    auto *memo = bench::child<QPlainTextEdit>(channel, "Memo1");
    QCoreApplication::processEvents();

    const bench::Result r = bench::measure(total, paint, [&](int i) {
        bench::typeLine(edit, QStringLiteral("línea %1 de la tertulia").arg(i));
    });

    const int lines = memo->document()->blockCount() - 1; // the empty line after the last break
    const QString last = tk::lines(memo).constLast();
    std::printf("lines echoed: %d (channel text now %d lines; last: %s)\n", total, lines,
                qPrintable(last));
    std::printf("typed key by key (%d characters + Enter per line), %s\n",
                int(QStringLiteral("línea %1 de la tertulia").arg(total - 1).size()),
                paint ? "painted after each line" : "not painted");
    bench::report(r, "line");
    return 0;
}
