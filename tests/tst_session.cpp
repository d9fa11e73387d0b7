// A whole session as a learner would have it: every window opened, the channel window joined
// and closed, the program ended with File > Exit. Run on its own it checks what the session
// leaves behind; run-noio.sh also runs it under strace to show that nothing goes to the network
// and nothing is written.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void wholeSessionEndsCleanly();
    void demoAddressesAreNeverLinks();
};

void TestSession::wholeSessionEndsCleanly()
{
    auto session = std::make_unique<testing::Session>();
    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    QCOMPARE(testing::mdiChildren().size(), 1);
    auto *command = testing::findChild<tk::LineEdit>(testing::mdiChildren().first(), "Edit1");
    QVERIFY(command);
    QTest::keyClicks(command, QStringLiteral("/join #Tertulia"));
    QTest::keyClick(command, Qt::Key_Return);
    QCOMPARE(testing::mdiChildren().size(), 2);

    // Every menu entry but Exit, which opens every start-up window on the way.
    const auto entries = testing::leaves(Form1->menuBar()->actions());
    QVERIFY(entries.size() > 100);
    for (QAction *a : entries) {
        if (a->objectName() != QLatin1String("Exit1"))
            a->trigger();
    }

    // The channel window goes; the status window stays.
    QMdiSubWindow *channel = testing::mdiChildren().at(1);
    channel->close();
    QTRY_COMPARE(testing::mdiChildren().size(), 1);

    testing::trigger(QStringLiteral("Exit1"));
    QVERIFY(tk::programEnded());
    session.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestSession::demoAddressesAreNeverLinks()
{
    testing::Session session;
    testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        const auto labels = top->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            QVERIFY2(!label->openExternalLinks(), qPrintable(label->objectName()));
            QVERIFY2(!label->text().contains(QLatin1String("<a"), Qt::CaseInsensitive),
                     qPrintable(label->objectName()));
        }
    }
}

NEVGUIA_TEST_MAIN(TestSession)
#include "tst_session.moc"
