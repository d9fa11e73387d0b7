#include "shell/program.h"

#include "chat/Unit9.h"
#include "common/Unit4.h"
#include "common/keyhints.h"
#include "common/startup.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit11.h"
#include "dialogs/Unit12.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "platform/platform.h"
#include "shell/Unit1.h"
#include "toolkit/accessible/access.h"
#include "toolkit/kernel/events.h"
#include "toolkit/kernel/keys.h"
#include "toolkit/styles/look.h"
#include "toolkit/styles/scale.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/lineedit.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include <algorithm>
#include <ranges>
#include <span>
#include <type_traits>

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

// One start-up window: how to build it into its global reference, destroy it and find it.
struct StartUpWindow
{
    void (*create)();
    void (*destroy)();
    tk::Form *(*get)();
};

template <auto &global>
constexpr StartUpWindow startUp()
{
    using Window = std::remove_pointer_t<std::remove_reference_t<decltype(global)>>;
    return {
        [] { global = new Window; },
        [] {
            delete global;
            global = nullptr;
        },
        []() -> tk::Form * { return global; },
    };
}

// The windows that exist from start to end, in the order they are built; they are destroyed
// in the reverse order.
constexpr StartUpWindow kStartUpWindows[] = {
    startUp<Form1>(),  startUp<Form4>(),  startUp<Form5>(),  startUp<Form6>(),
    startUp<Form7>(),  startUp<Form8>(),  startUp<Form9>(),  startUp<Form10>(),
    startUp<Form11>(), startUp<Form12>(), startUp<Form13>(),
};

} // namespace

QSize largestWindow() { return {605, 459}; }

void setUpApplication(QApplication &app)
{
    // Before any window exists: a screen's scale is set while nothing lies on it.
    tk::drawAtWholeScales(largestWindow());
    // The task-bar entry reads NevGuia; window titles stay exactly as designed, so no
    // application display name (Qt would append it to every title).
    QCoreApplication::setApplicationName(QStringLiteral("NevGuia"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NEVGUIA_VERSION));
    // The desktop entry's name, so that the desktop finds its icon and groups the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(NEVGUIA_APP_ID));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/nevguia.ico")));
    tk::applyClassicLook(app);
    tk::installKeyboardRules(app);
    common::installKeyHints();
    tk::installSingleLineRules(app);
    tk::installLineEditAccessibility();
    tk::installMouseRules(&app);
    platform::noteWindowingLimits();
    tk::installAccessibility(app);
}

Program::Program(Build build)
{
    tk::resetProgramEnded();
    common::setWindowsBuilder(&Program::ensureComplete);
    kStartUpWindows[0].create();
    if (build == Build::Together) {
        createHiddenWindows();
    } else {
        Form1->whenFirstFramePainted(&Program::createHiddenWindows);
        g_guard = new BuildBeforeInput(&Program::createHiddenWindows);
    }
}

bool Program::complete()
{
    return std::ranges::all_of(kStartUpWindows, [](const StartUpWindow &w) { return w.get(); });
}

QList<tk::Form *> Program::startUpWindows()
{
    QList<tk::Form *> result;
    for (const StartUpWindow &w : kStartUpWindows) {
        if (tk::Form *form = w.get())
            result.append(form);
    }
    return result;
}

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
    // The main window is built first, on its own; the rest follow in order.
    for (const StartUpWindow &w : std::span(kStartUpWindows).subspan(1)) {
        if (!w.get())
            w.create();
    }
}

Program::~Program()
{
    common::setWindowsBuilder(nullptr);
    delete g_guard.data();
    for (const StartUpWindow &w : std::views::reverse(kStartUpWindows))
        w.destroy();
}

void Program::start()
{
    Form1->showForm();
    tk::sayNameAtStart(Form1, QCoreApplication::applicationName());
}

} // namespace shell
