#pragma once

#include "shell/program.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <memory>

class QAction;
class QMdiSubWindow;
class QWidget;

namespace testing {

// The program as it is right after start-up: every start-up window exists and the main window
// is shown. Build one per test case (init/cleanup) so that no state leaks between cases.
class Session
{
public:
    explicit Session(bool showMainWindow = true);
    ~Session();

private:
    std::unique_ptr<shell::Program> m_program;
};

// A menu entry of the main window by its component name; fails the test when missing.
QAction *action(const QString &objectName);
// Chooses a menu entry as a click would.
void trigger(const QString &objectName);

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

} // namespace testing

// Runs a Qt Test class with the application set up as the program sets it up.
#define NEVGUIA_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char **argv)                                                            \
    {                                                                                          \
        QApplication app(argc, argv);                                                          \
        shell::setUpApplication(app);                                                          \
        TestClass tc;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }
