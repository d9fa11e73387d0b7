/*
 * Starts the program inside the test process, finds its controls by object name and drives them
 * with Qt Test's mouse and key events. A Session owns the program for one case; the helpers for
 * menus, MDI children and the status window reach it through the global Form1, so they need a live
 * session. Click helpers pick the widget that takes the mouse, key helpers the one that has the
 * keyboard. openEveryWindow() brings up the windows that renderEveryWindow() writes as images.
 */
#include "support/fixture.h"

#include "chat/Unit3.h"
#include "common/Unit4.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace testing {

Session::Session(bool showMainWindow)
{
    // What the program reports about itself (a frame property it does not know, a control a
    // table names and the window lacks) begins with the window's name: it fails the case.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^TForm\\d+: ")));
    // Built after failOnWarning() is set, so that a warning from the program's construction or
    // start() counts too.
    m_program = std::make_unique<shell::Program>();
    if (showMainWindow) {
        m_program->start();
        // Activation arrives through the event queue, even offscreen.
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }))
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
}

Session::~Session()
{
    // Reset by hand, because the member's own destructor would run after this body: what the
    // program passes to deleteLater() must be queued before the flush below.
    m_program.reset();
    // Let deferred deletions run so that the next case starts clean.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SessionTest::beginSession(bool showMainWindow)
{
    // The new session is built before the assignment drops an old one, so without endSession()
    // first two programs would exist at once.
    m_session = std::make_unique<Session>(showMainWindow);
}

void SessionTest::endSession() { m_session.reset(); }

void SessionTest::init() { beginSession(); }

void SessionTest::cleanup() { endSession(); }

void failMissing(const QObject *parent, const char *typeName, QAnyStringView name,
                 const std::source_location &where)
{
    const QString owner = !parent        ? QStringLiteral("a window that does not exist")
        : parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                         : parent->objectName();
    const QString message = QStringLiteral("no %1 named \"%2\" in %3")
                                .arg(QString::fromLatin1(typeName), name.toString(), owner);
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

QAction *action(QAnyStringView objectName, const std::source_location &where)
{
    QMenuBar *bar = Form1 ? Form1->menuBar() : nullptr;
    if (bar) {
        // A submenu's own entry shares the submenu's name: the first in menu order counts.
        const auto all = bar->findChildren<QAction *>(objectName.toString());
        if (!all.isEmpty())
            return all.first();
    }
    return findChild<QAction>(bar, objectName, where);
}

void trigger(QAnyStringView objectName, const std::source_location &where)
{
    action(objectName, where)->trigger();
}

QStringList infoLines() { return tk::lines(findChild<QPlainTextEdit>(Form4, "Memo1")); }

QList<QMdiSubWindow *> mdiChildren()
{
    return Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
}

static QWidget *surface(QWidget *w)
{
    // A scroll area's contents take the mouse on the viewport, so positions given to click(),
    // doubleClick() and rightPress() are the viewport's.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        return area->viewport();
    return w;
}

void click(QWidget *w) { click(w, surface(w)->rect().center()); }

void click(QWidget *w, QPoint pos) { QTest::mouseClick(surface(w), Qt::LeftButton, {}, pos); }

void clickAt(QWidget *w, QPoint pos)
{
    // childAt() finds a viewport as well, so surface() is not needed. The position becomes the
    // child's own: (50, 30) over a child at (40, 20) turns into (10, 10).
    QWidget *target = w->childAt(pos);
    if (!target)
        target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, pos));
}

void doubleClick(QWidget *w, QPoint pos)
{
    QWidget *s = surface(w);
    // QPoint() equals (0, 0), so the top left corner cannot be asked for: it means the middle.
    if (pos.isNull())
        pos = s->rect().center();
    QTest::mouseDClick(s, Qt::LeftButton, {}, pos);
}

void rightPress(QWidget *w, QPoint pos)
{
    QWidget *s = surface(w);
    if (pos.isNull())
        pos = s->rect().center();
    QTest::mousePress(s, Qt::RightButton, {}, pos);
    QTest::mouseRelease(s, Qt::RightButton, {}, pos);
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> result;
    const auto all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (w->isVisible() && qobject_cast<tk::Form *>(w))
            result.append(w);
    }
    return result;
}

QMenu *menuNamed(QAnyStringView name, const std::source_location &where)
{
    return findChild<QMenu>(Form1 ? Form1->menuBar() : nullptr, name, where);
}

QList<QAction *> leaves(const QList<QAction *> &actions, bool visibleOnly)
{
    QList<QAction *> result;
    for (QAction *a : actions) {
        if (a->isSeparator() || (visibleOnly && !a->isVisible()))
            continue;
        // A submenu gives its entries in place of itself: A, Sub (B, separator, C), D yields A, B,
        // C, D. With visibleOnly a hidden submenu was skipped above, and its whole branch with it.
        if (QMenu *sub = a->menu())
            result += leaves(sub->actions(), visibleOnly);
        else
            result.append(a);
    }
    return result;
}

QList<QAction *> leaves(const QMenu *menu) { return leaves(menu->actions()); }

QStringList entriesOf(const QMenu *menu)
{
    QStringList result;
    const auto actions = menu->actions();
    for (QAction *a : actions)
        result.append(a->objectName() + QLatin1Char('|')
                      + (a->isSeparator() ? QStringLiteral("-") : a->text()));
    return result;
}

QWidget *windowNamed(const QString &name)
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (w->objectName() == name)
            return w;
    }
    // The frame around an MDI child is a widget of its own, so the name is looked for on the form
    // inside it.
    for (QMdiSubWindow *sub : mdiChildren()) {
        if (sub->widget()->objectName() == name)
            return sub->widget();
    }
    return nullptr;
}

QWidget *keyTarget()
{
    // An open popup takes the keys while focusWidget() can still name the control beneath, so it
    // is asked first.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void press(int key, Qt::KeyboardModifiers mods)
{
    QWidget *target = keyTarget();
    // This returns from press() alone: the case is marked failed, but its next statement still
    // runs.
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyClick(target, Qt::Key(key), mods);
    QCoreApplication::processEvents();
}

void pressIn(QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    window->activateWindow();
    // Activation comes through the event queue, so this waits for it; window may also be a child,
    // hence the comparison with its top-level window.
    QTRY_COMPARE(QApplication::activeWindow(), window->window());
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window->window())
        target = window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

TForm3 *openStatus()
{
    QTest::mouseClick(findChild<QPushButton>(Form1, "Button1"), Qt::LeftButton);
    const auto children = mdiChildren();
    if (children.isEmpty())
        return nullptr;
    return qobject_cast<TForm3 *>(children.first()->widget());
}

void userDoubleClick(QWidget *w, QPoint pos)
{
    // Events go to w itself, so for a scroll area pass the viewport. mouseDClick() sends a widget
    // the double-click event alone, hence the presses and releases around it.
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}

void platformRightClick(QWidget *w, QPoint pos)
{
    QWidget *top = w->window();
    // The QWindow overload enters through Qt's window-system layer. The handle is null until the
    // native window exists, so show the window first.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, w->mapTo(top, pos));
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

QMdiSubWindow *openStatusWindow()
{
    click(findChild<QPushButton>(Form1, "Button1"));
    const auto children = mdiChildren();
    return children.isEmpty() ? nullptr : children.first();
}

void settle()
{
    // Handling one event can post others, so a single pass could leave some waiting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QList<ShownWindow> openEveryWindow()
{
    // A caret that blinks would differ between two renderings.
    QApplication::setCursorFlashTime(0);
    QList<tk::Form *> forms;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (auto *form = qobject_cast<tk::Form *>(w); form && form != Form1)
            forms.append(form);
    }
    // topLevelWidgets() promises no order. Names compare as text, so TForm10 comes before TForm2.
    std::sort(forms.begin(), forms.end(), [](const tk::Form *a, const tk::Form *b) {
        return a->objectName() < b->objectName();
    });
    for (tk::Form *form : std::as_const(forms))
        form->showForm();
    QMdiSubWindow *status = openStatusWindow();
    auto *line = findChild<tk::LineEdit>(status ? status->widget() : nullptr, "Edit1");
    line->setFocus();
    // Sent straight to the line, so it arrives even without the focus; the handler has run when
    // sendEvent() returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(line, &press);
    settle();

    QList<ShownWindow> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<tk::Form *>(w) && w->isVisible())
            windows.append({w->objectName(), w});
    }
    const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : subs)
        windows.append({sub->widget()->objectName(), sub});
    std::sort(windows.begin(), windows.end(),
              [](const ShownWindow &a, const ShownWindow &b) { return a.name < b.name; });
    return windows;
}

int renderEveryWindow(const QString &folder)
{
    Session session;
    int failures = 0;
    const QList<ShownWindow> windows = openEveryWindow();
    for (const ShownWindow &w : windows) {
        const QString path = QDir(folder).filePath(w.name + QStringLiteral(".png"));
        if (!w.widget->grab().toImage().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    QFile ratio(QDir(folder).filePath(QStringLiteral("ratio")));
    if (!windows.isEmpty() && ratio.open(QIODevice::WriteOnly))
        ratio.write(QByteArray::number(windows.first().widget->devicePixelRatioF()));
    return failures ? 1 : 0;
}

// grab() draws in device pixels: at a ratio of 2 a 100 by 50 window gives 200 by 100. The fixed
// format drops alpha, so comparisons meet one pixel layout.
QImage rendering(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QList<QRect> pictureAreas(QWidget *window)
{
    QList<QRect> areas;
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // Widget coordinates, not device pixels: at a ratio of 2 a 16 by 16 label at (10, 20)
        // covers 32 by 32 at (20, 40) in rendering().
        if (label->isVisible() && !label->pixmap().isNull())
            areas.append(QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
    }
    return areas;
}

QList<Field> editableFields(QWidget *window)
{
    QList<Field> fields;
    auto add = [&](QWidget *w, bool readOnly) {
        // isVisible() and isEnabled() take in the ancestors, so a field on a hidden page or in a
        // disabled group is left out.
        if (w->isVisible() && w->isEnabled() && !readOnly)
            fields.append(Field(w));
    };
    for (tk::LineEdit *edit : window->findChildren<tk::LineEdit *>())
        add(edit, edit->isReadOnly());
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        add(edit, edit->isReadOnly());
    return fields;
}

} // namespace testing
