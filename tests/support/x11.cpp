/*
 * Runs the xprop and xdotool command-line programs as child processes and hands back what they
 * printed or whether they succeeded.
 */
#include "support/x11.h"

#include <QProcess>
#include <QTest>

namespace testing {

QString xprop(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    if (!p.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    // qWaitFor() keeps this process's event loop turning, which waitForFinished() would not.
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool xdotoolKey(const QString &name)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), name});
}

} // namespace testing
