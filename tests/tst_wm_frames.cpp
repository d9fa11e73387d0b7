// Window-manager behaviour that only a real X server with a window manager shows: centring by
// the outer size, positions kept across hide and show, stay-on-top stacking, the main window's
// fixed size. Runs under Xvfb + openbox (run-wm.sh).

#include "support/fixture.h"
#include "support/x11.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit5.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

namespace {

// Window ids from the bottom of the stack to the top, as the window manager keeps them.
QList<quint64> stackingOrder()
{
    const QString out
        = testing::xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const int hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    const auto parts = out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        ids.append(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

bool waitForFrame(QWidget *w)
{
    return QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 5000);
}

// The window's place and size as the X server has them now (its client area, in root
// coordinates), whatever Qt has heard of yet.
QRect serverGeometry(QWidget *w)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(w->winId())});
    if (!p.waitForFinished(5000))
        return {};
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    auto value = [&out](const char *label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// The window the window manager has made the active one.
quint64 activeWindow()
{
    const QString out
        = testing::xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const int hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

QString netWmState(QWidget *w)
{
    return testing::xprop(
        {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_STATE")});
}

} // namespace

class TestWmFrames : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (run through run-wm.sh)");
    }
    void init()
    {
        // The clipboard's owner run as another process shows no window: a window manager that
        // is still taking in a window of a process that ends at once may fail on it (metacity
        // then ends on a BadWindow error).
        if (!qEnvironmentVariableIsSet("NEVGUIA_CLIPBOARD_OWNER"))
            beginSession();
    }

    void mainWindowCentredByItsOuterSize();
    void dialogCentredOnceThenKeepsItsPlace_data();
    void dialogCentredOnceThenKeepsItsPlace();
    void stayOnTopStaysAboveTheMainWindow();
    void mainWindowCannotBeMaximised();
    void middleButtonPastesOnlyIntoFields();
    void pasteFromAClipboardWhoseOwnerHasEnded();
    void clipboardOwnerThatEnds();
};

void TestWmFrames::mainWindowCentredByItsOuterSize()
{
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(waitForFrame(Form1));
    const QRect screen = Form1->screen()->geometry();
    QTRY_COMPARE(Form1->frameGeometry().topLeft(),
                 tk::Form::centredPosition(Form1->frameGeometry().size(), screen));
    QCOMPARE(Form1->centralWidget()->size(), QSize(504, 410));
}

void TestWmFrames::dialogCentredOnceThenKeepsItsPlace_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("info window (dialog border)") << 4;
    QTest::newRow("options (sizeable border)") << 12;
}

void TestWmFrames::dialogCentredOnceThenKeepsItsPlace()
{
    QFETCH(int, which);
    tk::Form *form = which == 4 ? static_cast<tk::Form *>(Form4) : Form12;
    form->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(waitForFrame(form));
    const QRect screen = form->screen()->geometry();
    QTRY_COMPARE(form->frameGeometry().topLeft(),
                 tk::Form::centredPosition(form->frameGeometry().size(), screen));

    form->move(60, 70);
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(60, 70));
    form->close();
    QTRY_VERIFY(!form->isVisible());
    const QPoint frameOffset = form->geometry().topLeft() - form->frameGeometry().topLeft();
    form->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The window manager places a window before it maps it and lists it as its client: once
    // listed, the place the server has is the one the window manager gave.
    QTRY_VERIFY(stackingOrder().contains(form->winId()));
    QCOMPARE(serverGeometry(form).topLeft(), QPoint(60, 70) + frameOffset);
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(60, 70));
}

void TestWmFrames::stayOnTopStaysAboveTheMainWindow()
{
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    showHelp({QStringLiteral("uno")});
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    const QString state = testing::xprop(
        {QStringLiteral("-id"), QString::number(Form4->winId()), QStringLiteral("_NET_WM_STATE")});
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_ABOVE")), qPrintable(state));

    // The user activates the main window: it does not come in front of the info window. The
    // window manager handles requests in order: once it has made the main window active, it
    // has also handled the request to raise it, made first.
    Form4->activateWindow();
    QTRY_COMPARE(activeWindow(), quint64(Form4->winId()));
    Form1->raise();
    Form1->activateWindow();
    QTRY_COMPARE(activeWindow(), quint64(Form1->winId()));
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    const auto order = stackingOrder();
    const qsizetype mainAt = order.indexOf(Form1->winId());
    const qsizetype infoAt = order.indexOf(Form4->winId());
    QVERIFY2(mainAt >= 0 && infoAt >= 0, "both windows are managed");
    QVERIFY(infoAt > mainAt);
}

void TestWmFrames::mainWindowCannotBeMaximised()
{
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(waitForFrame(Form1));
    const QSize before = Form1->size();
    QCOMPARE(serverGeometry(Form1).size(), before);
    Form1->showMaximized();
    // Minimising works, and the window manager handles requests in order: once it shows the
    // window minimised, it has answered the request to maximise it.
    Form1->showMinimized();
    QString state;
    QTRY_VERIFY((state = netWmState(Form1)).contains(QLatin1String("_NET_WM_STATE_HIDDEN")));
    QVERIFY2(!state.contains(QLatin1String("MAXIMIZED")), qPrintable(state));
    QCOMPARE(serverGeometry(Form1).size(), before);
    QCOMPARE(Form1->size(), before);
    QTRY_VERIFY(Form1->windowState() & Qt::WindowMinimized);
}

void TestWmFrames::middleButtonPastesOnlyIntoFields()
{
    // The selection clipboard, which the middle button pastes on X11.
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard");
    QApplication::clipboard()->setText(QStringLiteral("pegado"), QClipboard::Selection);
    QApplication::clipboard()->setText(QStringLiteral("pegado"));
    QPlainTextEdit memo;
    tk::LineEdit edit;
    memo.show();
    edit.show();
    QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(5, 5));
    QVERIFY(memo.toPlainText().isEmpty());
    // The single-line field pastes it, as every X11 field does.
    QCOMPARE(edit.text(), QStringLiteral("pegado"));
}

// Another program copies text and ends without handing the clipboard over (it crashed, or it
// was the program's previous run). Qt's own text areas crashed on the paste that followed.
void TestWmFrames::pasteFromAClipboardWhoseOwnerHasEnded()
{
    // Earlier cases left text of this program's there.
    QApplication::clipboard()->clear();
    QProcess owner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NEVGUIA_CLIPBOARD_OWNER"), QStringLiteral("1"));
    owner.setProcessEnvironment(env);
    owner.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("clipboardOwnerThatEnds")});
    QVERIFY(owner.waitForFinished(30000));
    QCOMPARE(owner.exitCode(), 3);
    QVERIFY(!QApplication::clipboard()->ownsClipboard());

    showHelp({QStringLiteral("uno")});
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    auto *memo = testing::findChild<QPlainTextEdit>(Form4, "Memo1");
    memo->setFocus();
    const QString before = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(memo->toPlainText(), before);
    // The single-line fields too.
    tk::LineEdit edit;
    edit.show();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(edit.text().isEmpty());
}

// Not a test of its own: the clipboard's owner for the test above, run as another process.
void TestWmFrames::clipboardOwnerThatEnds()
{
    if (!qEnvironmentVariableIsSet("NEVGUIA_CLIPBOARD_OWNER"))
        QSKIP("the clipboard owner of pasteFromAClipboardWhoseOwnerHasEnded, run by it");
    QApplication::clipboard()->setText(QStringLiteral("copiado por un programa que acaba"));
    QTRY_VERIFY(QApplication::clipboard()->ownsClipboard());
    // Ends at once, as a crash would: nothing hands the clipboard over.
    std::_Exit(3);
}

NEVGUIA_TEST_MAIN(TestWmFrames)
#include "tst_wm_frames.moc"
