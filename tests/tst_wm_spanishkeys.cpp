// The edit field on a real X display with a Spanish keyboard, typed into as a user types: keys
// go through the X server (xdotool), the layout is Spanish (setxkbmap es), accents come from its
// dead keys through Qt's compose input method, and X11's PRIMARY selection works as in every X11
// field. Runs under Xvfb with a window manager (run-wm.sh); started anywhere else, it starts them.

#include "support/fixture.h"

#include "toolkit/widgets/edit.h"

#include <QClipboard>
#include <QProcess>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// Runs xdotool with args on the test's display; false when it fails or does not finish. The
// program handles its events meanwhile, key by key as they come, as when a user types.
bool xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Counts the input method's events that reach a widget.
class InputMethodEvents : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            ++count;
        return false;
    }
    int count = 0;
};

// Two fields in a window of their own, the first one with the keyboard.
struct Window
{
    Window()
        : top(std::make_unique<QWidget>())
        , first(new tk::LineEdit)
        , second(new tk::LineEdit)
    {
        auto *layout = new QVBoxLayout(top.get());
        layout->addWidget(first);
        layout->addWidget(second);
        top->resize(320, 90);
        top->show();
        top->activateWindow();
        first->setFocus();
    }
    bool ready() const
    {
        return QTest::qWaitForWindowActive(top.get())
            && QTest::qWaitFor([this] { return first->hasFocus(); });
    }
    std::unique_ptr<QWidget> top;
    tk::LineEdit *first;
    tk::LineEdit *second;
};

// Where a point of a widget lies on the screen, as xdotool takes it.
QStringList at(QWidget *w, QPoint p)
{
    const QPoint global = w->mapToGlobal(p);
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

} // namespace

class TestSpanishKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deadKeyAccentsUndoWithTheirRun();
    void primaryIsSetBySelectingAndPastedByTheMiddleButton();
};

void TestSpanishKeys::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (run-wm.sh)");
    QVERIFY2(xdotool({QStringLiteral("version")}), "xdotool is not installed");
}

void TestSpanishKeys::deadKeyAccentsUndoWithTheirRun()
{
    Window w;
    QVERIFY(w.ready());
    InputMethodEvents composed;
    w.first->installEventFilter(&composed);
    // "canción" and "pingüino", the accents made with the Spanish dead keys (´ and ¨, the
    // latter Shift with the same key).
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("canci")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("dead_acute"), QStringLiteral("o"), QStringLiteral("n"),
                     QStringLiteral("space"), QStringLiteral("p"), QStringLiteral("i"),
                     QStringLiteral("n"), QStringLiteral("g"), QStringLiteral("dead_diaeresis"),
                     QStringLiteral("u"), QStringLiteral("i"), QStringLiteral("n"),
                     QStringLiteral("o")}));
    QTRY_COMPARE(w.first->text(), QStringLiteral("canción pingüino"));
    // The accents came as the input method's commits, as a Spanish keyboard sends them.
    QVERIFY2(composed.count >= 2, qPrintable(QString::number(composed.count)));
    // One Undo takes the whole run back, accents and all; a second one brings it back.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    QTRY_COMPARE(w.first->text(), QString());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    QTRY_COMPARE(w.first->text(), QStringLiteral("canción pingüino"));
}

void TestSpanishKeys::primaryIsSetBySelectingAndPastedByTheMiddleButton()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    Window w;
    QVERIFY(w.ready());
    w.first->setText(QStringLiteral("hola mundo"));
    w.second->setText(QStringLiteral("dice: "));
    clipboard->setText(QStringLiteral("antes"), QClipboard::Selection);
    // Selecting the last word with the keys sets PRIMARY.
    QVERIFY(
        xdotool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("ctrl+shift+Left")}));
    QTRY_COMPARE(w.first->selectedText(), QStringLiteral("mundo"));
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("mundo"));
    // So does a double click on a word, with the mouse.
    QVERIFY(xdotool(at(w.first, QPoint(8, w.first->height() / 2))
                    + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                  QStringLiteral("2"), QStringLiteral("1")}));
    QTRY_COMPARE(w.first->selectedText(), QStringLiteral("hola"));
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("hola"));
    // A middle click on the other field pastes it where it clicks, as typed text.
    const int end = w.second->cursorRect().center().x() + 20;
    QVERIFY(xdotool(at(w.second, QPoint(end, w.second->height() / 2))
                    + QStringList{QStringLiteral("click"), QStringLiteral("2")}));
    QTRY_COMPARE(w.second->text(), QStringLiteral("dice: hola"));
    QVERIFY(w.second->isUndoAvailable());
}

int main(int argc, char **argv)
{
    // The keyboard layout is changed on a display of the test's own only: started anywhere
    // else (by hand, on a desktop), it starts again under an Xvfb and window manager of its own.
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() || display != qgetenv("NEVGUIA_TEST_DISPLAY")) {
        std::vector<char *> args{const_cast<char *>("bash"),
                                 const_cast<char *>(QT_TESTCASE_SOURCEDIR "/run-wm.sh"),
                                 const_cast<char *>("openbox")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp("bash", args.data());
        std::perror("tst_wm_spanishkeys: cannot start run-wm.sh");
        return 1;
    }
    testing::useTheTestsFonts();
    // The Spanish layout is the X server's before the program reads it, and dead keys are
    // composed by Qt's compose input method with the compose table of a UTF-8 locale.
    if (std::system("setxkbmap es") != 0)
        std::fprintf(stderr, "setxkbmap es failed\n");
    qputenv("QT_IM_MODULE", "compose");
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_CTYPE"))
        qputenv("LC_CTYPE", "C.UTF-8");
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    TestSpanishKeys tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_wm_spanishkeys.moc"
