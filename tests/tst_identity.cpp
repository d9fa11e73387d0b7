// How the program names itself to the desktop: the version it reports is the one its about
// window shows, and the desktop file name it reports is a desktop entry that is installed.

#include "support/fixture.h"

#include "dialogs/Unit6.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>

class TestIdentity : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void versionIsTheOneTheAboutWindowShows()
    {
        Form6->showForm();
        auto *label = testing::findChild<QLabel>(Form6, "Label3");
        QVERIFY(label->isVisible());
        const QRegularExpressionMatch shown
            = QRegularExpression(QStringLiteral("NevGuia versión (\\S+)")).match(label->text());
        QVERIFY2(shown.hasMatch(), qPrintable(label->text()));
        QCOMPARE(QCoreApplication::applicationVersion(), shown.captured(1));
    }

    void desktopFileNameIsAnInstalledEntry()
    {
        const QString name = QGuiApplication::desktopFileName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(!name.endsWith(QLatin1String(".desktop")), qPrintable(name));
        const QString path
            = QFINDTESTDATA(QStringLiteral("../assets/") + name + QStringLiteral(".desktop"));
        QVERIFY2(!path.isEmpty(),
                 qPrintable(QStringLiteral("no desktop entry ") + name
                            + QStringLiteral(".desktop")));
        // The entry launches this program and ties its windows to the class they carry.
        QSettings entry(path, QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("nevguia"));
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")).toString(),
                 QCoreApplication::applicationName());
    }
};

NEVGUIA_TEST_MAIN(TestIdentity)
#include "tst_identity.moc"
