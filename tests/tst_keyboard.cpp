// The keyboard as a Windows user knows it: Tab stays inside its window, Ctrl+F6 and Ctrl+Tab go
// from one MDI child to the next, Shift+F10 and the Menu key open the context menu at the
// caret, F1, Shift+F1 and F5 act from every window, and File > Exit ends the program cleanly
// with the channel window open.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Every window of the program: the start-up windows, the status window and the channel window.
// The channel window ends up the active MDI child.
void openEveryWindow()
{
    QWidget *status = testing::openStatusWindow()->widget();
    QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
}

tk::Form *formNamed(const QString &name)
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (w->objectName() == name)
            return qobject_cast<tk::Form *>(w);
    }
    for (QMdiSubWindow *sub : testing::mdiChildren()) {
        if (sub->widget()->objectName() == name)
            return qobject_cast<tk::Form *>(sub->widget());
    }
    return nullptr;
}

// Shows a window as the user would reach it and gives it the keyboard; for an MDI child that
// is its frame window with the child active.
QWidget *bringUp(tk::Form *form)
{
    form->showForm();
    if (form->kind() == tk::Kind::MdiChild) {
        Form1->activateWindow();
        Form1->mdiArea()->setActiveSubWindow(form->subWindow());
        return Form1;
    }
    // The main window's keyboard starts on its own first control, not in an MDI child.
    if (form->kind() == tk::Kind::MdiFrame)
        testing::findChild<QPushButton>(form, "Button1")->setFocus(Qt::MouseFocusReason);
    return form;
}

// The window a control belongs to: the nearest of the program's windows around it.
tk::Form *ownerForm(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<tk::Form *>(w))
            return form;
    }
    return nullptr;
}

void addEveryWindow()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7",
                             "TForm8", "TForm9", "TForm10", "TForm11", "TForm12", "TForm13"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class TestKeyboard : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        closePopups();
        endSession();
    }

    void tabStaysInsideItsWindow_data() { addEveryWindow(); }
    void tabStaysInsideItsWindow();
    void mainWindowTabsOverItsOwnButtons();
    void ctrlF6AndCtrlTabMoveBetweenChildren_data();
    void ctrlF6AndCtrlTabMoveBetweenChildren();
    void contextMenuKeysOpenTheMenuAtTheCaret_data();
    void contextMenuKeysOpenTheMenuAtTheCaret();
    void helpAndConnectionKeysFromEveryWindow_data();
    void helpAndConnectionKeysFromEveryWindow();
    void exitWithTheChannelWindowOpen();
};

void TestKeyboard::tabStaysInsideItsWindow()
{
    QFETCH(QString, window);
    openEveryWindow();
    tk::Form *form = formNamed(window);
    QVERIFY(form);
    QWidget *keyboard = bringUp(form);
    QTRY_COMPARE(QApplication::activeWindow(), keyboard);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 30; ++i) {
            testing::pressIn(keyboard, key);
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                continue;
            QVERIFY2(ownerForm(focus) == form,
                     qPrintable(QStringLiteral("%1 took the focus").arg(focus->objectName())));
        }
    }
}

// The main window's own controls are the switchbar's buttons; the MDI children's controls
// are theirs.
void TestKeyboard::mainWindowTabsOverItsOwnButtons()
{
    openEveryWindow();
    auto *status = testing::findChild<QPushButton>(Form1, "Button1");
    auto *channel = testing::findChild<QPushButton>(Form1, "Button2");
    QVERIFY(status && channel && channel->isVisible());
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    status->setFocus(Qt::MouseFocusReason);
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited,
             (QStringList{QStringLiteral("Button2"), QStringLiteral("Button1"),
                          QStringLiteral("Button2"), QStringLiteral("Button1")}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), channel);
}

void TestKeyboard::ctrlF6AndCtrlTabMoveBetweenChildren_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+F6")
        << int(Qt::Key_F6) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+Tab")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestKeyboard::ctrlF6AndCtrlTabMoveBetweenChildren()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    openEveryWindow();
    const auto children = testing::mdiChildren();
    QCOMPARE(children.size(), 2);
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QMdiArea *area = Form1->mdiArea();
    QTRY_COMPARE(area->activeSubWindow(), children.last());
    for (QMdiSubWindow *expected : {children.first(), children.last(), children.first()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(area->activeSubWindow(), expected);
        QVERIFY(expected->isAncestorOf(QApplication::focusWidget()));
    }
    // The children stay where they were, and nothing else opened.
    QCOMPARE(testing::mdiChildren(), children);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestKeyboard::contextMenuKeysOpenTheMenuAtTheCaret_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    const struct
    {
        const char *name;
        int key;
        int modifiers;
    } keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, 0}};
    for (const auto &k : keys) {
        QTest::addRow("%s in the status log", k.name) << "TForm3"
                                                      << "Memo1" << k.key << k.modifiers << "menu1";
        QTest::addRow("%s in the status command line", k.name)
            << "TForm3"
            << "Edit1" << k.key << k.modifiers << "";
        QTest::addRow("%s in the connection dialog's nick", k.name)
            << "TForm13"
            << "Edit3" << k.key << k.modifiers << "";
    }
}

// The menu opens where the caret is (or on the control), far from the mouse; for edit fields
// it is Qt's standard menu.
void TestKeyboard::contextMenuKeysOpenTheMenuAtTheCaret()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    openEveryWindow();
    tk::Form *form = formNamed(window);
    QVERIFY(form);
    QWidget *keyboard = bringUp(form);
    QTRY_COMPARE(QApplication::activeWindow(), keyboard);
    QWidget *target = testing::findChild<QWidget>(form, control);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QCursor::setPos(keyboard->mapToGlobal(QPoint(-500, -500)));

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    if (!menu.isEmpty())
        QCOMPARE(popup->objectName(), menu);
    else
        QVERIFY(!testing::leaves(popup).isEmpty());
    const QRect onScreen(target->mapToGlobal(QPoint(0, 0)), target->size());
    QVERIFY2(onScreen.contains(popup->pos()),
             qPrintable(QStringLiteral("menu at %1,%2").arg(popup->x()).arg(popup->y())));
    // X11 follows the Menu key with a menu request of its own, at the mouse: it opens nothing
    // more, and the menu stays where it is.
    const QPoint at = popup->pos();
    QContextMenuEvent platform(QContextMenuEvent::Keyboard, target->mapFromGlobal(QCursor::pos()),
                               QCursor::pos());
    QSpontaneKeyEvent::setSpontaneous(&platform);
    // Delivered as the platform delivers it (sendEvent() would make it not spontaneous).
    QCoreApplication::instance()->notify(target, &platform);
    QCOMPARE(QApplication::activePopupWidget(), popup);
    QCOMPARE(popup->pos(), at);
    // The key itself types nothing.
    if (auto *edit = qobject_cast<tk::LineEdit *>(target))
        QCOMPARE(edit->isUndoAvailable(), false);
}

void TestKeyboard::helpAndConnectionKeysFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct
    {
        const char *name;
        int key;
        int modifiers;
    } keys[] = {{"F1", Qt::Key_F1, 0},
                {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier},
                {"F5", Qt::Key_F5, 0}};
    for (const char *window : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7",
                               "TForm8", "TForm9", "TForm10", "TForm11", "TForm12", "TForm13"}) {
        for (const auto &k : keys)
            QTest::addRow("%s in %s", k.name, window)
                << QString::fromLatin1(window) << k.key << k.modifiers;
    }
}

// F1 and Shift+F1 show the Help menu's two entries in the info window; F5 brings up the
// connection dialog: from whichever window has the keyboard.
void TestKeyboard::helpAndConnectionKeysFromEveryWindow()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    openEveryWindow();
    tk::Form *form = formNamed(window);
    QVERIFY(form);
    QWidget *keyboard = bringUp(form);
    QTRY_COMPARE(QApplication::activeWindow(), keyboard);
    testing::pressIn(keyboard, key, Qt::KeyboardModifiers(modifiers));
    if (key == Qt::Key_F5) {
        tk::Form *connection = formNamed(QStringLiteral("TForm13"));
        QVERIFY(connection->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), connection);
        return;
    }
    const QStringList expected = modifiers
        ? QStringList{QStringLiteral("Abre la búsqueda de la ayuda en el mIRC.")}
        : QStringList{QStringLiteral("Abre el archivo de ayuda del mIRC.")};
    QCOMPARE(testing::infoLines(), expected);
    QTRY_COMPARE(QApplication::activeWindow(), formNamed(QStringLiteral("TForm4")));
}

// File > Exit with the status and channel windows open: the program ends, and every window,
// the on-demand ones included, goes with it (the sanitizer build checks that nothing leaks).
void TestKeyboard::exitWithTheChannelWindowOpen()
{
    openEveryWindow();
    QPointer<tk::Form> channel = formNamed(QStringLiteral("TForm2"));
    QPointer<tk::Form> status = formNamed(QStringLiteral("TForm3"));
    QVERIFY(channel && status && channel->isVisible());
    QTest::keyClick(testing::findChild<tk::LineEdit>(channel, "Edit1"), Qt::Key_H);
    testing::trigger(QStringLiteral("Exit1"));
    QVERIFY(tk::programEnded());
    endSession();
    QVERIFY(channel.isNull());
    QVERIFY(status.isNull());
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        QVERIFY2(!qobject_cast<tk::Form *>(w), qPrintable(w->objectName()));
}

NEVGUIA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
