// Closing a dialog with the window manager's key on a real X display: the keys go through the X
// server (xdotool), Alt+F4 is the window manager's, and the window manager activates whichever
// window it likes next. The keyboard must come back to the control the dialog was opened from,
// never to the info window's text that the dialog's explanations brought in front. Runs under
// Xvfb with a window manager (run-wm.sh).

#include "support/fixture.h"
#include "support/x11.h"

#include "common/Unit4.h"
#include "shell/Unit1.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

using testing::windowNamed;
using testing::xdotool;

bool key(const QString &name) { return testing::xdotoolKey(name); }

} // namespace

class TestCloseFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run-wm.sh)");
        QVERIFY2(xdotool({QStringLiteral("version")}), "xdotool is not installed");
    }
    void init() { m_session = std::make_unique<testing::Session>(); }
    void cleanup() { m_session.reset(); }

    void altF4OnADialogGivesTheKeyboardBack();
    void f10AndAltAloneReachTheMenuBar_data();
    void f10AndAltAloneReachTheMenuBar();

private:
    std::unique_ptr<testing::Session> m_session;
};

// The status window's command line, F5 (the connection dialog, whose fields explain themselves
// in the info window), Tab, Tab, Alt+F4: the keyboard is back in the command line, and what is
// typed then goes there, not into the info window's text. Again and again, as the window
// manager's order of activations varies.
void TestCloseFocus::altF4OnADialogGivesTheKeyboardBack()
{
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QVERIFY(key(QStringLiteral("space")));
    QVERIFY(QTest::qWaitFor([] {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == Form1 && focus->objectName() == QLatin1String("Edit1");
    }));
    QWidget *const commandLine = QApplication::focusWidget();
    for (int round = 0; round < 4; ++round) {
        QVERIFY(key(QStringLiteral("F5")));
        QWidget *dialog = windowNamed(QStringLiteral("TForm13"));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        QVERIFY(key(QStringLiteral("Tab")));
        QVERIFY(key(QStringLiteral("Tab")));
        QVERIFY(QTest::qWaitFor([] { return Form4->isVisible(); }));
        QVERIFY(key(QStringLiteral("alt+F4")));
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
        QVERIFY2(QTest::qWaitFor([commandLine] {
                     return QApplication::activeWindow() == Form1 && commandLine->hasFocus();
                 }),
                 qPrintable(QStringLiteral("round %1: focus on %2")
                                .arg(round)
                                .arg(QApplication::focusWidget()
                                         ? QApplication::focusWidget()->objectName()
                                         : QStringLiteral("nothing"))));
        // Whatever the window manager reports later, typing goes to the command line.
        const QString help = Form4->memo1()->toPlainText();
        const QString typed = commandLine->property("text").toString();
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                         QStringLiteral("ab")}));
        QVERIFY(QTest::qWaitFor([commandLine, typed] {
            return commandLine->property("text").toString() == typed + QStringLiteral("ab");
        }));
        QCOMPARE(Form4->memo1()->toPlainText(), help);
        QVERIFY(!Form4->memo1()->hasFocus());
    }
}

void TestCloseFocus::f10AndAltAloneReachTheMenuBar_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("F10") << QStringLiteral("F10");
    QTest::newRow("Alt alone") << QStringLiteral("alt");
}

// The window system's own report of the keys, with the window manager running: F10 or Alt
// alone highlights the first title, V opens the View menu, Escape twice gives the keyboard
// back.
void TestCloseFocus::f10AndAltAloneReachTheMenuBar()
{
    QFETCH(QString, key);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QWidget *const from = QApplication::focusWidget();
    auto *bar = Form1->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    QVERIFY(::key(key));
    QVERIFY(QTest::qWaitFor([bar] { return bar->hasFocus() && bar->activeAction(); }));
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("File1"));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(::key(QStringLiteral("v")));
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("View1"));
    QVERIFY(::key(QStringLiteral("Escape")));
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    QVERIFY(::key(QStringLiteral("Escape")));
    QVERIFY(QTest::qWaitFor([from] { return from->hasFocus(); }));
}

NEVGUIA_TEST_MAIN(TestCloseFocus)
#include "tst_wm_closefocus.moc"
