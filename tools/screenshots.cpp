// Renders every window of the program to <outdir>/<objectName>.png (outdir defaults to
// screenshots-out): the start-up windows, the status window and the channel window, opened the
// way a user opens them. Runs on the offscreen platform unless another one is asked for.
// "--scale=F" renders them as a screen of F device pixels per pixel shows them (QT_SCALE_FACTOR),
// into <objectName>@Fx.png; "--dpi=N" as a desktop of N dots per inch shows them, into
// <objectName>@Ndpi.png.

#include "chat/Unit9.h"
#include "common/Unit4.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "shell/program.h"
#include "toolkit/styles/look.h"
#include "toolkit/styles/scale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QList<tk::Form *> mdiForms()
{
    QList<tk::Form *> forms;
    const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : subs) {
        if (auto *form = qobject_cast<tk::Form *>(sub->widget()))
            forms.append(form);
    }
    return forms;
}

void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

QString g_suffix;

bool save(QWidget *picture, const QString &name, const QDir &dir)
{
    const QString path = dir.filePath(name + g_suffix + QStringLiteral(".png"));
    if (!picture->grab().save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // An offscreen screen with room for every window at three times the size (on a smaller
    // one the windows would be cut down to fit it).
    // "--dpi=N" renders them as a desktop of N dots per inch hands them to the program (120 at
    // 125 %, 144 at 150 %), into <objectName>@Ndpi.png.
    int dpi = 96;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--dpi=")) {
            dpi = arg.mid(6).toInt();
            g_suffix = QStringLiteral("@%1dpi").arg(dpi);
        }
    }
    const QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && scratch.isValid()) {
        const QString screens = scratch.filePath(QStringLiteral("screens.json"));
        QFile config(screens);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral(R"({"screens": [{"name": "big", "x": 0, "y": 0, )"
                                        R"("width": 4000, "height": 3000, "logicalDpi": %1, )"
                                        R"("logicalBaseDpi": 96}]})")
                             .arg(dpi)
                             .toUtf8());
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
        }
    }
    const char *outArg = nullptr;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--dpi=")) {
            continue;
        } else if (arg.startsWith("--scale=")) {
            qputenv("QT_SCALE_FACTOR", arg.mid(8));
            g_suffix = QStringLiteral("@%1x").arg(QString::fromLatin1(arg.mid(8)));
        } else {
            outArg = argv[i];
        }
    }
    tk::chooseScaleRounding();
    QApplication app(argc, argv);
    shell::setUpApplication(app);

    const QString outDir = outArg ? QString::fromLocal8Bit(outArg)
                                  : QStringLiteral("screenshots-out");
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QDir dir(outDir);

    shell::Program program;
    program.start();
    settle();

    const QList<tk::Form *> dialogs
        = {Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
    for (tk::Form *form : dialogs)
        form->showForm();

    // The status window opens from its switchbar button, the channel window from the first
    // line entered in the status window.
    Form1->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    settle();
    for (tk::Form *form : mdiForms()) {
        if (QWidget *commandLine = form->findChild<QWidget *>(QStringLiteral("Edit1"))) {
            commandLine->setFocus();
            pressEnter(commandLine);
            break;
        }
    }
    // The main window pictured as the user sees it while working there: active, so that the
    // active child's caption is in the active colour.
    Form1->activateWindow();
    settle();

    bool ok = save(Form1, Form1->objectName(), dir);
    for (tk::Form *form : dialogs)
        ok = save(form, form->objectName(), dir) && ok;
    // MDI children with their title bars, as they sit in the main window.
    for (tk::Form *form : mdiForms())
        ok = save(form->subWindow() ? static_cast<QWidget *>(form->subWindow()) : form,
                  form->objectName(), dir)
            && ok;
    return ok ? 0 : 1;
}
