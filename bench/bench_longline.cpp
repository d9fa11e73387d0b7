// How the cost of one typed key grows with the length of the line being typed. Opens the status
// and channel windows as a user does, then types into the channel's command line, key by key and
// without Enter, until the field is full, letting the event loop paint after every key. Prints
// the mean cost per key of the first and of the last thousand keys.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_longline [keys] [--no-paint]
//
// keys defaults to the field's limit; --no-paint leaves the event loop alone while typing.

#include "measure.h"
#include "shell/environment.h"
#include "shell/program.h"
#include "toolkit/widgets/edit.h"
#include "typing.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    const bool paint = !(argc > 2 && qstrcmp(argv[2], "--no-paint") == 0);
    constexpr int window = bench::kWindow;

    shell::Program program;
    program.start();
    QCoreApplication::processEvents();

    auto *channel = bench::joinChannel();
    auto *edit = bench::child<tk::LineEdit>(channel, "Edit1");
    const int total = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : edit->maxLength();
    if (total < 2 * window) {
        std::fprintf(stderr, "need at least %d keys\n", 2 * window);
        return 1;
    }
    QCoreApplication::processEvents();

    static const char letters[] = "hola tertulia ";
    const bench::Result r = bench::measure(total, paint, [&](int i) {
        const char c = letters[i % (sizeof letters - 1)];
        bench::press(edit, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a'),
                     QString(QLatin1Char(c)));
    });
    if (edit->text().size() != std::min(total, edit->maxLength())) {
        std::fprintf(stderr, "the field holds %d characters, expected %d\n",
                     int(edit->text().size()), std::min(total, edit->maxLength()));
        return 1;
    }

    std::printf("keys typed: %d into a field of at most %d (%s)\n", total, edit->maxLength(),
                paint ? "painted after each key" : "not painted");
    bench::report(r, "key");
    return 0;
}
