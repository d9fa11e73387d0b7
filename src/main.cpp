#include "shell/buses.h"
#include "shell/environment.h"
#include "shell/platform.h"
#include "shell/program.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the platform is up, Qt's messages are held back: when no platform plugin starts, it
// prints several lines and aborts with a core dump; we say in one line which plugin failed and
// why, and exit with a status instead.
QList<QByteArray> g_heldMessages;
// Platform plugins that were asked for and do not exist, and those that exist but did not start.
QStringList g_unknownPlugins;
QStringList g_failedPlugins;

QString quotedName(const QString &message)
{
    static const QRegularExpression name(QStringLiteral("\"([^\"]*)\""));
    const QRegularExpressionMatch m = name.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString displayOf(const QString &plugin)
{
    if (plugin == QLatin1String("xcb")) {
        const QByteArray display = qgetenv("DISPLAY");
        return display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                 : QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(display);
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        const QByteArray display = qgetenv("WAYLAND_DISPLAY");
        return display.isEmpty()
            ? QStringLiteral("WAYLAND_DISPLAY is not set")
            : QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(display);
    }
    return {};
}

QString failureReport(const QString &fatal)
{
    QStringList reasons;
    for (const QString &plugin : std::as_const(g_failedPlugins)) {
        const QString display = displayOf(plugin);
        reasons.append(display.isEmpty()
                           ? QStringLiteral("the %1 platform plugin did not start").arg(plugin)
                           : QStringLiteral("the %1 platform plugin found no usable display (%2)")
                                 .arg(plugin, display));
    }
    if (!g_unknownPlugins.isEmpty()) {
        QString reason;
        for (const QString &plugin : std::as_const(g_unknownPlugins))
            reason += (reason.isEmpty() ? QString() : QStringLiteral(", ")) + u'"' + plugin + u'"';
        reason = QStringLiteral("there is no platform plugin named ") + reason;
        static const QRegularExpression available(
            QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = available.match(fatal);
        if (m.hasMatch())
            reason += QStringLiteral(" (there are: ") + m.captured(1) + u')';
        reasons.append(reason);
    }
    if (reasons.isEmpty())
        reasons.append(QStringLiteral("no platform plugin started (")
                       + displayOf(QStringLiteral("xcb")) + u')');
    return reasons.join(QStringLiteral("; "));
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "nevguia: cannot open a window: %s\n",
                     qPrintable(failureReport(message)));
        std::fflush(stderr);
        std::_Exit(2);
    }
    if (context.category && qstrcmp(context.category, "qt.qpa.plugin") == 0) {
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin")))
            g_unknownPlugins.append(quotedName(message));
        else if (message.startsWith(QLatin1String("Could not load the Qt platform plugin")))
            g_failedPlugins.append(quotedName(message));
    }
    if (shell::isRuntimeFolderNotice(message))
        return;
    g_heldMessages.append(message.toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    shell::choosePlatform();
    shell::prepareEnvironment();
    QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    shell::checkDisplayAccessibilityBus();
    qInstallMessageHandler(previous);
    for (const QByteArray &line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", line.constData());
    g_heldMessages.clear();

    shell::setUpApplication(app);
    shell::Program program(shell::Program::Build::AfterFirstFrame);
    program.start();
    return app.exec();
}
