#pragma once

#include "shell/environment.h"
#include "shell/program.h"
#include "support/fonts.h"

#include <QAnyStringView>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>
#include <source_location>
#include <type_traits>

class QAction;
class TForm3;
class QMenu;
class QMdiSubWindow;
class QWidget;

namespace testing {

// The program as it is right after start-up: every start-up window exists and the main window
// is shown. Build one per test case (init/cleanup) so that no state leaks between cases. A
// warning of the program about one of its windows fails the case.
class Session
{
public:
    explicit Session(bool showMainWindow = true);
    ~Session();

private:
    std::unique_ptr<shell::Program> m_program;
};

// The base of a test class whose every case runs in a session of its own, begun before the case
// and ended after it. Qt Test calls init() and cleanup() by name, the derived class's first: a
// class that does more around each case declares its own and calls beginSession() and
// endSession() from them.
class SessionTest : public QObject
{
    Q_OBJECT
protected:
    void beginSession(bool showMainWindow = true);
    void endSession();

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<Session> m_session;
};

// Fails the running test case: nothing of that type and name lies under parent.
void failMissing(const QObject *parent, const char *typeName, QAnyStringView name,
                 const std::source_location &where);

// A control (or any object) under parent by its fixed object name. When there is none of
// that type and name, the test case fails with the name, and a hidden stand-in without a name
// is returned so that the rest of the case runs on harmlessly; it goes with parent.
template <typename T>
T *findChild(QObject *parent, QAnyStringView name,
             const std::source_location &where = std::source_location::current())
{
    if (parent) {
        if (T *found = parent->findChild<T *>(name.toString()))
            return found;
    }
    failMissing(parent, T::staticMetaObject.className(), name, where);
    if constexpr (std::is_base_of_v<QWidget, T>) {
        auto *standIn = new T(qobject_cast<QWidget *>(parent));
        standIn->hide();
        return standIn;
    } else {
        return new T(parent);
    }
}

// A menu entry of the main window by its component name; fails the test when missing.
QAction *action(QAnyStringView objectName,
                const std::source_location &where = std::source_location::current());
// Chooses a menu entry as a click would; fails the test when it is missing.
void trigger(QAnyStringView objectName,
             const std::source_location &where = std::source_location::current());

// The info window's lines.
QStringList infoLines();

// The MDI children that currently exist, in creation order.
QList<QMdiSubWindow *> mdiChildren();

// Left click in the middle of a widget, or at pos.
void click(QWidget *w);
void click(QWidget *w, QPoint pos);
void doubleClick(QWidget *w, QPoint pos = {});
// Left click at pos of w as the mouse would land: on the front-most control under it.
void clickAt(QWidget *w, QPoint pos);
void rightPress(QWidget *w, QPoint pos = {});

// Top-level windows of the program that are visible.
QList<QWidget *> visibleWindows();

// A menu of the main window's menu bar by its component name; fails the test when missing.
QMenu *menuNamed(QAnyStringView name,
                 const std::source_location &where = std::source_location::current());
// Every entry beneath a menu that does something when chosen, in menu order.
QList<QAction *> leaves(const QList<QAction *> &actions, bool visibleOnly = false);
QList<QAction *> leaves(const QMenu *menu);
// A menu's entries as "component|caption" ("-" for separators), in order.
QStringList entriesOf(const QMenu *menu);
// A top-level window or MDI child's form by its object name ("TForm5"), or none.
QWidget *windowNamed(const QString &name);
// Where keys go now: an open menu, else the focused control, else the active window.
QWidget *keyTarget();
// Presses a key where keys go now, and lets what it posted (activations, deferred shows) run
// before the next one.
void press(int key, Qt::KeyboardModifiers mods = {});
// Activates a window as the user would and presses a key where its keyboard focus is.
void pressIn(QWidget *window, int key, Qt::KeyboardModifiers modifiers = {});
// Clicks the main window's Status button; the status window's sub-window.
QMdiSubWindow *openStatusWindow();
// The same, as a mouse click; the status window, or none when it did not open.
TForm3 *openStatus();

// Runs what the event loop has queued now, a few passes.
void settle();

// A window as a user sees it: a top-level window, or an MDI child's frame with its title bar.
struct ShownWindow
{
    QString name; // the form's name
    QWidget *widget;
};
// Every window a user can open, open at once as in the screenshots: the start-up windows (in
// the order of their names, so that the same one ends up active with its caret), the status
// window and the channel window that its first line opens; carets do not blink. Returns them
// in the order of their names.
QList<ShownWindow> openEveryWindow();
// Opens every window in a session of its own and writes each as FOLDER/<name>.png, with the
// device pixels per pixel they were drawn at in FOLDER/ratio (for a child process that renders
// at another density). Returns 0, or 1 when a file could not be written.
int renderEveryWindow(const QString &folder);
// A window's rendering as the comparisons read it.
QImage rendering(QWidget *w);
// The pictures of a window (labels that show one), in its pixels.
QList<QRect> pictureAreas(QWidget *window);

// A double click as the mouse makes it: press, release, and a second press that arrives as a
// double click.
void userDoubleClick(QWidget *w, QPoint pos = {});
// A right click that reaches the window through the platform, as a real one does.
void platformRightClick(QWidget *w, QPoint pos);
// Closes every open pop-up menu.
void closePopups();

// A single-line field of either kind a user types into: the toolkit's own, or the editor of an
// editable drop-down box (Qt's). Both have these properties and slots under the same names.
class Field
{
public:
    explicit Field(QWidget *w)
        : m_widget(w)
    {}
    QWidget *widget() const { return m_widget; }
    QString text() const { return m_widget->property("text").toString(); }
    void setText(const QString &text) { m_widget->setProperty("text", text); }
    int cursorPosition() const { return m_widget->property("cursorPosition").toInt(); }
    void setCursorPosition(int pos) { m_widget->setProperty("cursorPosition", pos); }
    void clear() { QMetaObject::invokeMethod(m_widget, "clear"); }
    void paste() { QMetaObject::invokeMethod(m_widget, "paste"); }

private:
    QWidget *m_widget;
};

// The fields of both kinds under window that are shown, enabled and editable.
QList<Field> editableFields(QWidget *window);

} // namespace testing

// Runs a Qt Test class with the environment and the application set up as the program sets
// them up, drawing with the tests' own fonts.
#define NEVGUIA_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        testing::useTheTestsFonts(); \
        shell::prepareEnvironment(); \
        QApplication app(argc, argv); \
        shell::setUpApplication(app); \
        TestClass tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }
