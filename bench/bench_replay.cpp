// The worst cost of each kind of action the random-input soak makes, each timed together with
// the repaint it causes: a restart of the program (to the main window's first frame), the first
// show of every window, every menu entry, keys, pastes of an unbroken megabyte, tile and
// cascade. Prints, per kind, the worst time, what it was, and the mean; one frame is 16 ms.
//
//   QT_QPA_PLATFORM=offscreen bench/bench_replay [rounds]
//
// rounds (default 5) restarts the program that often and replays every kind in each run.

#include "chat/Unit2.h"
#include "common/Unit4.h"
#include "common/help.h"
#include "shell/Unit1.h"
#include "shell/environment.h"
#include "shell/program.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Kind
{
    double worstMs = 0;
    std::string worstWhat;
    double sumMs = 0;
    int count = 0;
};

std::map<std::string, Kind> g_kinds;
std::vector<std::string> g_order;

// Runs the action and the events it leaves (the repaint among them), and books its time.
void timed(const char *kind, const QString &what, const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!g_kinds.count(kind))
        g_order.emplace_back(kind);
    Kind &k = g_kinds[kind];
    k.sumMs += ms;
    ++k.count;
    if (ms > k.worstMs) {
        k.worstMs = ms;
        k.worstWhat = what.toStdString();
    }
}

QList<QAction *> leaves(const QList<QAction *> &actions)
{
    QList<QAction *> result;
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu *sub = a->menu())
            result += leaves(sub->actions());
        else
            result.append(a);
    }
    return result;
}

// The form a widget belongs to, by its class name.
QString nameOf(const QWidget *w)
{
    while (w && !qobject_cast<const tk::Form *>(w))
        w = w->parentWidget();
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("?");
}

void hideOthers()
{
    for (tk::Form *form : shell::Program::startUpWindows()) {
        if (form != Form1)
            form->hide();
    }
    QCoreApplication::processEvents();
}

void replay(const QString &unbroken)
{
    // The first show of every window built at start, and of the two MDI children.
    for (tk::Form *form : shell::Program::startUpWindows()) {
        if (form != Form1)
            timed("first show of a window", nameOf(form), [form] { form->showForm(); });
    }
    hideOthers();
    auto *button = bench::child<QPushButton>(Form1, "Button1");
    timed("first show of a window", QStringLiteral("TForm3 (status)"),
          [button] { button->click(); });
    QWidget *status = Form1->mdiArea()->subWindowList().first()->widget();
    auto *command = bench::child<tk::LineEdit>(status, "Edit1");
    command->setText(QStringLiteral("/join #Tertulia"));
    timed("first show of a window", QStringLiteral("TForm2 (channel)"),
          [command] { bench::press(command, Qt::Key_Return, QStringLiteral("\r")); });

    // Every menu entry but Exit.
    for (QAction *a : leaves(Form1->menuBar()->actions())) {
        if (a->objectName() == QLatin1String("Exit1"))
            continue;
        timed("menu entry", a->objectName(), [a] { a->trigger(); });
    }
    hideOthers();

    // Keys: a line typed into the channel's command line and entered, and keys in the info
    // window's text.
    auto *channel = qobject_cast<TForm2 *>(Form1->mdiArea()->activeSubWindow()->widget());
    if (channel) {
        auto *edit = bench::child<tk::LineEdit>(channel, "Edit1");
        for (const QChar c : QStringLiteral("hola a todos en la tertulia")) {
            timed("key", QStringLiteral("channel command line"), [edit, c] {
                bench::press(edit, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
            });
        }
        timed("key", QStringLiteral("Enter in the channel"),
              [edit] { bench::press(edit, Qt::Key_Return, QStringLiteral("\r")); });
    }
    showHelp({QStringLiteral("uno")});
    QCoreApplication::processEvents();
    auto *info = bench::child<QPlainTextEdit>(Form4, "Memo1");
    for (int i = 0; i < 20; ++i)
        timed("key", QStringLiteral("info window text"),
              [info] { bench::press(info, Qt::Key_A, QStringLiteral("a")); });

    // Pastes of an unbroken megabyte into every text the learner types into.
    QApplication::clipboard()->setText(unbroken);
    QList<QWidget *> targets{info};
    if (channel) {
        targets.append(bench::child<QWidget>(channel, "Edit1"));
        targets.append(bench::child<QWidget>(channel, "Memo1"));
    }
    targets.append(bench::child<QWidget>(status, "Memo1"));
    for (QWidget *target : std::as_const(targets)) {
        target->window()->activateWindow();
        target->setFocus();
        const QString what = nameOf(target) + u'/' + target->objectName();
        timed("paste of an unbroken megabyte", what, [target] {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::sendEvent(target, &down);
        });
    }

    // Tile and cascade, with the two MDI children.
    for (int i = 0; i < 5; ++i) {
        timed("tile", QStringLiteral("tile"), [] { Form1->tile(); });
        timed("cascade", QStringLiteral("cascade"), [] { Form1->cascade(); });
    }
    hideOthers();
}

} // namespace

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    const int rounds = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5;

    QString unbroken(1 << 20, QLatin1Char('x'));
    for (qsizetype i = 0; i < unbroken.size(); i += 11)
        unbroken[i] = QLatin1Char('0' + char(i % 10));

    std::unique_ptr<shell::Program> program;
    for (int round = 0; round < rounds; ++round) {
        timed("restart", QStringLiteral("to the main window's first frame"), [&program] {
            program.reset();
            program = std::make_unique<shell::Program>();
            program->start();
        });
        replay(unbroken);
    }
    program.reset();

    std::printf("%d rounds, platform %s; each action timed with its repaint\n", rounds,
                qPrintable(QGuiApplication::platformName()));
    bool met = true;
    for (const std::string &name : g_order) {
        const Kind &k = g_kinds[name];
        std::printf("%-30s worst %7.2f ms (%s)   mean %6.2f ms over %d\n", name.c_str(), k.worstMs,
                    k.worstWhat.c_str(), k.sumMs / k.count, k.count);
        met = met && k.worstMs <= 16;
    }
    std::printf("goal (every kind within one frame, 16 ms) %s\n", met ? "met" : "missed");
    return 0;
}
