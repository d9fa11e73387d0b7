/*
 * Runs xprop and returns its output, or nothing when it cannot start or hangs.
 */
#include "support/x11.h"

#include <QProcess>

namespace testing {

QString xprop(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    if (!p.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace testing
