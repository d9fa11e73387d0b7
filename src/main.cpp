#include "platform/platform.h"
#include "shell/environment.h"
#include "shell/program.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the platform is up, Qt's messages are held back: when no platform plugin starts, it
// prints several lines and aborts with a core dump; we say in one line which plugins were tried
// and how each failed, and exit with a status instead.
QList<QByteArray> g_heldMessages;

[[noreturn]] void cannotOpenAWindow(const QString &fatal)
{
    std::fprintf(stderr, "nevguia: cannot open a window: %s\n",
                 qPrintable(platform::platformFailure(fatal)));
    std::fflush(stderr);
    std::_Exit(2);
}

// A thread Qt could not start is waited for for ever: one line and an exit instead of a frozen
// or missing window.
void endIfNoThread(const QString &message)
{
    if (!platform::isThreadStartFailure(message))
        return;
    std::fprintf(stderr, "nevguia: cannot go on without a thread that Qt could not start: %s\n",
                 qPrintable(message));
    std::fflush(stderr);
    std::_Exit(2);
}

QtMessageHandler g_qtMessageHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    endIfNoThread(message);
    if (g_qtMessageHandler)
        g_qtMessageHandler(type, context, message);
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type == QtFatalMsg)
        cannotOpenAWindow(message);
    endIfNoThread(message);
    if (platform::isRuntimeFolderNotice(message))
        return;
    platform::notePlatformMessage(context.category, message);
    g_heldMessages.append(message.toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    platform::choosePlatform();
    if (!platform::checkDisplay())
        cannotOpenAWindow({});
    shell::prepareEnvironment();
    QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    platform::checkDisplayAccessibilityBus();
    g_qtMessageHandler = previous;
    qInstallMessageHandler(previous ? messageHandler : nullptr);
    for (const QByteArray &line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", line.constData());
    g_heldMessages.clear();

    shell::setUpApplication(app);
    shell::Program program(shell::Program::Build::AfterFirstFrame);
    program.start();
    return app.exec();
}
