#include "platform/platform.h"

#include "platform/display.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace platform {

namespace {

// A platform plugin that was asked for, and what Qt said while it tried it.
struct Attempt
{
    QString plugin;
    bool exists = true;
    QStringList said;
};

QList<Attempt> g_attempts;
// What Qt said since the last plugin it gave up: that plugin's own words, if any.
QStringList g_saidSince;

QString quotedName(const QString &message)
{
    static const QRegularExpression name(QStringLiteral("\"([^\"]*)\""));
    const QRegularExpressionMatch m = name.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The display a plugin was given, as the variable that names it.
QString displayOf(const QString &plugin)
{
    const char *variable = nullptr;
    if (plugin == QLatin1String("xcb"))
        variable = "DISPLAY";
    else if (plugin.startsWith(QLatin1String("wayland")))
        variable = "WAYLAND_DISPLAY";
    else
        return {};
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? QLatin1String(variable) + QStringLiteral(" not set")
                           : QLatin1String(variable) + u'=' + QString::fromLocal8Bit(value);
}

QString described(const Attempt &a)
{
    const QString display = displayOf(a.plugin);
    QString line = QStringLiteral("the %1 platform plugin").arg(a.plugin);
    if (!display.isEmpty())
        line += QStringLiteral(" (") + display + u')';
    if (a.said.isEmpty())
        return line + QStringLiteral(" did not start and gave no reason");
    return line + QStringLiteral(" did not start: ") + a.said.join(QStringLiteral(", "));
}

// The offscreen platform draws nothing around a window and only warns on raise().
bool offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

} // namespace

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Native Wayland stays the fallback when the X display cannot be reached.
    QByteArray platforms("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        platforms += ";wayland";
    qputenv("QT_QPA_PLATFORM", platforms);
}

bool checkDisplay()
{
    const QList<QByteArray> platforms = qgetenv("QT_QPA_PLATFORM").split(';');
    // An entry may carry options after its name ("xcb:…").
    auto isX = [](const QByteArray &entry) { return entry.split(':').first().trimmed() == "xcb"; };
    bool triesX = false;
    QList<QByteArray> others;
    for (const QByteArray &entry : platforms) {
        if (isX(entry))
            triesX = true;
        else if (!entry.trimmed().isEmpty())
            others.append(entry);
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (!triesX || display.isEmpty() || askDisplay(display) != DisplayAnswer::Silent)
        return true;
    const int seconds = kDisplayDeadlineMs / 1000;
    g_attempts.append({QStringLiteral("xcb"),
                       true,
                       {QStringLiteral("the display accepted the connection and did not answer "
                                       "within %1 s")
                            .arg(seconds)}});
    if (others.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", others.join(';'));
    std::fprintf(stderr,
                 "nevguia: the X display (DISPLAY=%s) did not answer within %d s; going on "
                 "without it\n",
                 display.constData(), seconds);
    std::fflush(stderr);
    return true;
}

void notePlatformMessage(const char *category, const QString &message)
{
    if (category && qstrcmp(category, "qt.qpa.plugin") == 0) {
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            g_attempts.append({quotedName(message), false, {}});
            g_saidSince.clear();
            return;
        }
        if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            g_attempts.append({quotedName(message), true, g_saidSince});
            g_saidSince.clear();
            return;
        }
    }
    // A plugin's own words on why it gave up are one line each ("could not connect to display
    // :9", "Failed to create wl_display (No such file or directory)").
    const QString line = message.trimmed();
    if (!line.isEmpty() && !line.contains(u'\n'))
        g_saidSince.append(line);
}

bool raiseWorks() { return !offscreen(); }

bool windowsGetFrames() { return !offscreen(); }

QString platformFailure(const QString &fatal)
{
    // Qt says it could not find a plugin also when it could read none at all (under a memory
    // limit its libraries do not load): a plugin is missing only where Qt listed the others.
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = available.match(fatal);
    const QString others = m.hasMatch() ? m.captured(1).trimmed() : QString();
    QStringList reasons;
    QStringList unknown;
    for (const Attempt &a : std::as_const(g_attempts)) {
        if (a.exists)
            reasons.append(described(a));
        else if (others.isEmpty())
            reasons.append(described(
                {a.plugin, true, {QStringLiteral("Qt could load none of its platform plugins")}}));
        else
            unknown.append(u'"' + a.plugin + u'"');
    }
    if (!unknown.isEmpty()) {
        reasons.append(QStringLiteral("there is no platform plugin named ")
                       + unknown.join(QStringLiteral(", ")) + QStringLiteral(" (there are: ")
                       + others + u')');
    }
    if (reasons.isEmpty()) {
        const QString display = displayOf(QStringLiteral("xcb"));
        reasons.append(QStringLiteral("no platform plugin started (") + display
                       + QStringLiteral("): ") + fatal.section(u'\n', 0, 0).trimmed());
    }
    return reasons.join(QStringLiteral("; "));
}

} // namespace platform
