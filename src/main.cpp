#include "shell/platform.h"
#include "shell/program.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the platform is up, Qt's messages are held back: without a display it prints several
// lines and aborts with a core dump; we say it in one line and exit with a status instead.
QList<QByteArray> g_heldMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "nevguia: cannot open a window: no usable display (%s)\n",
                     qgetenv("DISPLAY").isEmpty() ? "DISPLAY is not set"
                                                  : ("DISPLAY=" + qgetenv("DISPLAY")).constData());
        std::fflush(stderr);
        std::_Exit(2);
    }
    g_heldMessages.append(message.toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    shell::choosePlatform();
    QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QByteArray &line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", line.constData());
    g_heldMessages.clear();

    shell::setUpApplication(app);
    shell::Program program(shell::Program::Build::AfterFirstFrame);
    program.start();
    return app.exec();
}
