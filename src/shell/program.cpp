#include "shell/program.h"

#include "chat/Unit9.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "shell/Unit1.h"
#include "shell/Unit4.h"
#include "toolkit/access.h"
#include "toolkit/events.h"
#include "toolkit/keys.h"
#include "toolkit/look.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

namespace shell {

namespace {

// Until every start-up window exists, the first input event of any kind builds them before it
// is handled: a key, a short-cut or a click may need any of them.
class BuildBeforeInput : public QObject
{
public:
    explicit BuildBeforeInput(void (*build)())
        : m_build(build)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::InputMethod:
        case QEvent::Close:
            m_build();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void (*m_build)();
};

QPointer<BuildBeforeInput> g_guard;

} // namespace

void setUpApplication(QApplication &app)
{
    // The task-bar entry reads NevGuia; window titles stay exactly as designed, so no
    // application display name (Qt would append it to every title).
    QCoreApplication::setApplicationName(QStringLiteral("NevGuia"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nevguia"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/nevguia.ico")));
    tk::applyClassicLook(app);
    tk::installKeyboardRules(app);
    tk::installMouseRules(&app);
    tk::installAccessibility(app);
}

Program::Program(Build build)
{
    tk::resetProgramEnded();
    Form1 = new TForm1;
    if (build == Build::Together) {
        createHiddenWindows();
    } else {
        Form1->whenFirstFramePainted(&Program::createHiddenWindows);
        g_guard = new BuildBeforeInput(&Program::createHiddenWindows);
    }
}

bool Program::complete() { return Form13 != nullptr; }

void Program::ensureComplete()
{
    if (Form1 && !complete())
        createHiddenWindows();
}

void Program::createHiddenWindows()
{
    if (complete())
        return;
    delete g_guard.data();
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    Form10 = new TForm10;
    Form11 = new TForm11;
    Form12 = new TForm12;
    Form13 = new TForm13;
}

Program::~Program()
{
    delete g_guard.data();
    delete Form13;
    Form13 = nullptr;
    delete Form12;
    Form12 = nullptr;
    delete Form11;
    Form11 = nullptr;
    delete Form10;
    Form10 = nullptr;
    delete Form9;
    Form9 = nullptr;
    delete Form8;
    Form8 = nullptr;
    delete Form7;
    Form7 = nullptr;
    delete Form6;
    Form6 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

void Program::start() { Form1->showForm(); }

} // namespace shell
