// The toolkit layer on its own: append a line, click events, right presses, key presses, close
// rules, centring, tiling and cascading, hot spots.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/kernel/events.h"
#include "toolkit/kernel/form.h"
#include "toolkit/styles/scale.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/hotspot.h"
#include "toolkit/widgets/mdi.h"
#include "toolkit/widgets/memo.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// A form built in code the way the .ui files build them: dynamic properties, then applyFrame.
class TestForm : public tk::Form
{
public:
    // The three strings stay in the .ui form's own spelling, so a test picks a window's kind,
    // border and buttons as text. replace has an effect only when replaceAction is true; otherwise
    // formClose leaves the proposed action alone and the test sees the toolkit's own close rule.
    TestForm(const char *kind, const char *border, const char *buttons, tk::Form *owner = nullptr,
             tk::CloseAction replace = tk::CloseAction::Hide, bool replaceAction = false)
        : tk::Form(owner)
        , m_replace(replace)
        , m_replaceAction(replaceAction)
    {
        setCentralWidget(new QWidget);
        // Both fields are children of the central widget and go with it, so the raw pointers hold
        // as long as the form does. Neither is given the focus here: the show test relies on
        // showForm choosing the first by itself.
        first = new tk::LineEdit(centralWidget());
        first->setGeometry(10, 10, 100, 21);
        second = new tk::LineEdit(centralWidget());
        second->setGeometry(10, 40, 100, 21);
        resize(200, 120);
        setProperty("tkKind", QString::fromLatin1(kind));
        setProperty("tkBorder", QString::fromLatin1(border));
        setProperty("tkButtons", QString::fromLatin1(buttons));
        // Placement follows from the kind, so callers pass no fourth string: "mdiChild" gives
        // "mdiDefault", any other kind gives "screenCentre". Like the three properties above it
        // has to be set before applyFrame runs.
        setProperty("tkPlacement",
                    QString::fromLatin1(qstrcmp(kind, "mdiChild") == 0 ? "mdiDefault"
                                                                       : "screenCentre"));
        applyFrame();
    }

    // Counters of the two hooks below. They are public so a test can tell a hook that ran from a
    // window that merely looks shown or hidden.
    int shows = 0;
    int closes = 0;
    tk::LineEdit *first = nullptr;
    tk::LineEdit *second = nullptr;

protected:
    void formShow() override { ++shows; }
    void formClose(tk::CloseAction &action) override
    {
        // Counted before the action is decided, so a request that leaves the window open counts as
        // well; mdiChildIgnoresEveryCloseRequest reaches 3 that way with its window still visible.
        ++closes;
        if (m_replaceAction)
            action = m_replace;
    }

private:
    // Read only while m_replaceAction is true. The flag is needed because Hide, the default value
    // here, is itself a valid action and could not stand for "no replacement".
    tk::CloseAction m_replace;
    bool m_replaceAction;
};

} // namespace

// Tests of single widgets build them on the stack. MDI tests create their forms with new and hand
// them Form1, or another form, as owner; those tests do not delete the forms they leave open.
class TestToolkit : public testing::SessionTest
{
    Q_OBJECT

private slots:
    // The whole scale a screen draws at: the nearer factor on a ratio scale, the larger only
    // where the work area holds the largest window (605×459 pixels) at it.
    void wholeScale_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<QSize>("workArea");
        QTest::addColumn<int>("whole");
        // Doubling the 605×459 window needs 1210×918 pixels and tripling it needs 1815×1377. The
        // laptop area holds the double but not the triple, small is wide enough for the double but
        // only 738 high, netbook fails both ways, and big holds the triple.
        const QSize laptop(1920, 1050), small(1366, 738), netbook(1024, 600), big(3840, 2130);
        QTest::newRow("100 %") << 1.0 << laptop << 1;
        // The result does not fall under 1, even when the nearest factor on the ratio scale would
        // be asked for below it.
        QTest::newRow("less than 100 %") << 0.8 << laptop << 1;
        QTest::newRow("125 %") << 1.25 << laptop << 1;
        // On a ratio scale the border between 1 and 2 is their geometric mean, about 1.414, not
        // 1.5. So 1.40 stays at 1 while 1.42 in the next row already goes to 2.
        QTest::newRow("140 %, below the square root of 2") << 1.40 << laptop << 1;
        QTest::newRow("142 %, above it") << 1.42 << laptop << 2;
        QTest::newRow("150 % on 1920×1080") << 1.5 << laptop << 2;
        QTest::newRow("175 % on 1920×1080") << 1.75 << laptop << 2;
        QTest::newRow("150 % on 1366×768") << 1.5 << small << 1;
        QTest::newRow("175 % on 1366×768") << 1.75 << small << 1;
        QTest::newRow("150 % on 1024×600") << 1.5 << netbook << 1;
        // The pair of rows around the exact fit: 2 × 605 = 1210, so 1209 falls back to 1, while
        // 1210×918 is accepted. The comparison therefore has to include equality in both
        // directions.
        QTest::newRow("a work area 1 pixel too narrow") << 1.5 << QSize(1209, 1050) << 1;
        QTest::newRow("a work area just wide and tall enough") << 1.5 << QSize(1210, 918) << 2;
        // The fit is asked only where a factor is rounded up. A whole factor is kept as it is,
        // here 2 on an area 738 high although 918 would be needed; the 300 % row shows the same
        // for 3.
        QTest::newRow("200 %, even where it does not fit") << 2.0 << small << 2;
        QTest::newRow("240 %, below the square root of 6") << 2.4 << big << 2;
        // Between 2 and 3 the border is the square root of 6, about 2.449. 2.5 lies above it, and
        // 1815×1377 fits into 3840×2130, so the result is 3.
        QTest::newRow("250 %, above it") << 2.5 << big << 3;
        // Rounding up to 3 would need a height of 1377 and there are 1050, so the result drops by
        // one step to 2, not back to 1.
        QTest::newRow("250 % on 1920×1080") << 2.5 << laptop << 2;
        QTest::newRow("300 %") << 3.0 << laptop << 3;
    }
    void wholeScale()
    {
        QFETCH(double, asked);
        QFETCH(QSize, workArea);
        QFETCH(int, whole);
        // The window size is an argument, not something wholeScale looks up, so the rows above
        // hold for exactly 605×459 and have to be worked out again if it changes here.
        QCOMPARE(tk::wholeScale(asked, workArea, QSize(605, 459)), whole);
    }

    // Append a line.
    void appendLine_data();
    void appendLine();
    void appendLineMovesCaretToTheEnd();
    void appendedLinesCannotBeUndone();

    // Click events on controls that Qt gives none.
    void clickOnLabelAndEdit();
    void clickNeedsPressAndReleaseInside();
    void clickOnChildIsNotTheParents();
    void rightPressOnlyForTheRightButton();
    void doubleClick();
    void keyPressSeesEnter();
    void enterWithModifiers();
    void quickSecondRightPressCounts();
    void onlyTheLeftButtonSelectsInLists();
    void clickBelowTheRowsKeepsTheSelection();
    void altLetterTypesNothing();

    // Windows.
    void centredPosition_data();
    void centredPosition();
    void showIsSingleInstanceAndFocusesFirstControl();
    void closeRules_data();
    void closeRules();
    void altF4ClosesTheActiveWindow();
    void mdiChildIgnoresEveryCloseRequest();
    void mdiChildDestroyedOnClose();
    void ownerDestroysOwnedWindows();

    // MDI arrangement.
    void tileAndCascadeDoNothingWithoutChildren();
    void tileStacksChildrenAtFullWidth();
    void arrangingIgnoresScrollBars();
    void cascadeOffsetsChildrenFromTopLeft();

    void hotSpotHint();
};

void TestToolkit::appendLine_data()
{
    // The rows fix when a break goes in front of the new line: only if the text ends inside a
    // line, as "uno\ndo" does. The result ends with a break in every row, which is why the next
    // append needs none.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << QString() << QStringLiteral("nuevo\n");
    QTest::newRow("ends with break") << QStringLiteral("uno\n") << QStringLiteral("uno\nnuevo\n");
    QTest::newRow("ends inside a line")
        << QStringLiteral("uno\ndo") << QStringLiteral("uno\ndo\nnuevo\n");
    // A lone break is an empty first line that has to survive. Text that ends in a break gets no
    // second one, so the result is "\nnuevo\n" and not "\n\nnuevo\n".
    QTest::newRow("only a break") << QStringLiteral("\n") << QStringLiteral("\nnuevo\n");
}

void TestToolkit::appendLine()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QPlainTextEdit memo;
    memo.setPlainText(before);
    tk::appendLine(&memo, QStringLiteral("nuevo"));
    QCOMPARE(memo.toPlainText(), after);
}

void TestToolkit::appendLineMovesCaretToTheEnd()
{
    QPlainTextEdit memo;
    // Sixty pixels are far too low for fifty lines, so the view has to scroll for the last one to
    // be seen.
    memo.resize(200, 60);
    memo.show();
    for (int i = 0; i < 50; ++i)
        tk::appendLine(&memo, QStringLiteral("línea %1").arg(i));
    // characterCount includes the separator that closes the last paragraph, so the last position a
    // caret can take is one less.
    QCOMPARE(memo.textCursor().position(), memo.document()->characterCount() - 1);
    // The view followed: the last line is on the screen, the first is not.
    QVERIFY(memo.verticalScrollBar()->value() > 0);
    // cursorRect is given in viewport coordinates, hence the comparison with the viewport's
    // rectangle and not the memo's.
    QVERIFY(memo.viewport()->rect().contains(memo.cursorRect()));
    // Each append leaves a break at the end, yet tk::lines gives 50 and not 51: the empty piece
    // after the last break is not counted as a line.
    QCOMPARE(tk::lines(&memo).size(), 50);
    QCOMPARE(tk::lines(&memo).constLast(), QStringLiteral("línea 49"));
}

void TestToolkit::appendedLinesCannotBeUndone()
{
    QPlainTextEdit memo;
    memo.show();
    memo.setFocus();
    tk::setLines(&memo, {QStringLiteral("uno"), QStringLiteral("dos")});
    // Gives the undo history an entry made by the user before the program appends, so the case
    // covers a history that is not empty at the append.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    tk::appendLine(&memo, QStringLiteral("tres"));
    // Five undo keys for the three changes above, so that one undo too few cannot be the reason
    // why "tres" is still there.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(tk::lines(&memo).first(), QStringLiteral("uno"));
    QVERIFY(tk::lines(&memo).contains(QStringLiteral("tres")));
}

void TestToolkit::enterWithModifiers()
{
    tk::LineEdit edit;
    edit.show();
    QString seen;
    // Characters are gathered in order, so one comparison shows both which keys were reported and
    // which were not. Ctrl+Return arrives as "\n", Alt+Return adds nothing, and Shift+Return
    // arrives as "\r" like the plain key.
    tk::onKeyPress(&edit, [&](QChar c) { seen += c; });
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(seen, QStringLiteral("\n\r"));
}

void TestToolkit::quickSecondRightPressCounts()
{
    QPlainTextEdit memo;
    memo.resize(100, 80);
    memo.show();
    int presses = 0;
    tk::onRightPress(&memo, [&](QPoint) { ++presses; });
    // Qt delivers the second press of a quick pair as a double-click event instead of a press
    // event. A handler that listened to plain presses alone would miss it, so this call has to
    // count one and the ordinary press after it makes two.
    QTest::mouseDClick(memo.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(presses, 1);
    QTest::mousePress(memo.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(presses, 2);
}

void TestToolkit::onlyTheLeftButtonSelectsInLists()
{
    QListWidget list;
    list.addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
    list.resize(100, 100);
    list.show();
    list.setCurrentRow(0);
    int presses = 0;
    tk::onRightPress(&list, [&](QPoint) { ++presses; });
    // visualItemRect answers in viewport coordinates, so the clicks go to the viewport too. Rows
    // count from 0, which makes item 2 the third.
    const QPoint third = list.visualItemRect(list.item(2)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, third);
    QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, third);
    // Neither button moved the current row, but the right press was still reported once: keeping
    // the selection must not swallow the event that onRightPress waits for.
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(presses, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(list.currentRow(), 2);
}

void TestToolkit::clickBelowTheRowsKeepsTheSelection()
{
    QListWidget list;
    list.addItems({QStringLiteral("uno"), QStringLiteral("dos")});
    list.resize(100, 150);
    list.show();
    list.setCurrentRow(1);
    // Two rows are far shorter than 150 pixels, so a click at y = 140 lands on the empty part of
    // the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 140));
    QCOMPARE(list.currentRow(), 1);
    // Qt keeps the current row and the selection apart, so the row could stay current while its
    // selection was lost; both are checked.
    QCOMPARE(list.selectedItems().size(), 1);
}

void TestToolkit::clickOnLabelAndEdit()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("Etiqueta"), &host);
    label->setGeometry(0, 0, 80, 20);
    auto *edit = new tk::LineEdit(&host);
    edit->setGeometry(0, 30, 80, 20);
    host.show();
    int labelClicks = 0;
    int editClicks = 0;
    tk::onClick(label, [&] { ++labelClicks; });
    tk::onClick(edit, [&] { ++editClicks; });
    testing::click(label);
    testing::click(edit);
    testing::click(edit);
    QCOMPARE(labelClicks, 1);
    QCOMPARE(editClicks, 2);
    // The edit field still works as one.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

void TestToolkit::clickNeedsPressAndReleaseInside()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("x"), &host);
    label->setGeometry(0, 0, 80, 20);
    host.resize(200, 100);
    host.show();
    int clicks = 0;
    tk::onClick(label, [&] { ++clicks; });
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    // The release goes to the label although (150, 80) lies outside its 80×20 pixels, as Qt does
    // while the mouse is held after a press. The handler has to compare the position itself;
    // receiving press and release is not enough.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 80));
    QCOMPARE(clicks, 0);
    // Pressed and released inside, but with the right button: a click means the left one.
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 0);
}

void TestToolkit::clickOnChildIsNotTheParents()
{
    QWidget host;
    auto *group = new QGroupBox(QStringLiteral("Grupo"), &host);
    group->setGeometry(0, 0, 150, 100);
    auto *label = new QLabel(QStringLiteral("Servidor:"), group);
    label->setGeometry(10, 20, 60, 15);
    host.show();
    int groupClicks = 0;
    tk::onClick(group, [&] { ++groupClicks; });
    // A plain label does not accept mouse presses, so Qt passes them on to the group box. The
    // handler has to tell such a passed-on event from a press on the group itself.
    testing::click(label);
    QCOMPARE(groupClicks, 0);
    // The label covers x from 10 to 69 and y from 20 to 34, so this point is the group's own free
    // area.
    testing::click(group, QPoint(100, 80));
    QCOMPARE(groupClicks, 1);
    // The frame line counts as the group's own area too.
    testing::click(group, QPoint(1, 50));
    QCOMPARE(groupClicks, 2);
}

void TestToolkit::rightPressOnlyForTheRightButton()
{
    QPlainTextEdit memo;
    memo.resize(100, 80);
    memo.show();
    // Positions are kept, not just a count, because the events reach the viewport while the
    // handler speaks of the memo, and the two origins differ by the frame.
    QList<QPoint> presses;
    tk::onRightPress(&memo, [&](QPoint pos) { presses.append(pos); });
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
    QVERIFY(presses.isEmpty());
    // Checked before the release: the report comes with the press, and the release further down
    // must not add a second one.
    QTest::mousePress(memo.viewport(), Qt::RightButton, {}, QPoint(10, 12));
    QCOMPARE(presses.size(), 1);
    // Reported in the memo's own coordinates.
    QCOMPARE(presses.first(), memo.viewport()->mapTo(&memo, QPoint(10, 12)));
    QTest::mouseRelease(memo.viewport(), Qt::RightButton, {}, QPoint(10, 12));
    QCOMPARE(presses.size(), 1);
}

void TestToolkit::doubleClick()
{
    QLabel picture;
    picture.resize(50, 50);
    picture.show();
    int doubles = 0;
    int clicks = 0;
    tk::onDoubleClick(&picture, [&] { ++doubles; });
    tk::onClick(&picture, [&] { ++clicks; });
    QTest::mouseDClick(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(doubles, 1);
    // The left double click has been counted by now; the same gesture with the right button has to
    // leave the count at 1.
    QTest::mouseDClick(&picture, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(doubles, 1);
}

void TestToolkit::keyPressSeesEnter()
{
    tk::LineEdit edit;
    edit.show();
    QString seen;
    tk::onKeyPress(&edit, [&](QChar c) { seen += c; });
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    // Return and the keypad's Enter are two different keys in Qt and both have to arrive as "\r".
    // Shift by itself carries no character and is not reported, which leaves "ab\r\r".
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_Shift);
    QCOMPARE(seen, QStringLiteral("ab\r\r"));
    // The key still reaches the field.
    QCOMPARE(edit.text(), QStringLiteral("ab"));
}

void TestToolkit::altLetterTypesNothing()
{
    TestForm form("stayOnTop", "dialog", "close");
    // The ampersand makes Alt+X the button's mnemonic. E and Q belong to no control of this form,
    // so those two have nothing to trigger and must not end up as text in the field.
    auto *button = new QPushButton(QStringLiteral("&Xyz"), form.centralWidget());
    button->setGeometry(10, 70, 60, 23);
    int pressed = 0;
    connect(button, &QPushButton::clicked, button, [&] { ++pressed; });
    form.showForm();
    // Activation comes from the window system and may take a moment; shortcuts such as the
    // mnemonic work only in the active window, so the keys have to wait for it.
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(form.first, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(form.first->text(), QString());
    // Mnemonics still work, and plain typing does.
    QTest::keyClick(form.first, Qt::Key_X, Qt::AltModifier);
    // A mnemonic presses the button with a short animation and clicked is emitted when that ends,
    // so the count is waited for instead of compared at once.
    QTRY_COMPARE(pressed, 1);
    QTest::keyClicks(form.first, QStringLiteral("e"));
    QCOMPARE(form.first->text(), QStringLiteral("e"));
}

void TestToolkit::centredPosition_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // Half of what the window leaves free: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    QTest::newRow("even") << QSize(400, 300) << QRect(0, 0, 1024, 768) << QPoint(312, 234);
    // 699 / 2 = 349.5 gives 349 and 459 / 2 = 229.5 gives 229.
    QTest::newRow("odd halves round down")
        << QSize(325, 309) << QRect(0, 0, 1024, 768) << QPoint(349, 229);
    // The halves would be -38 and -66. Both are held at the screen's edge, so the top left corner
    // with the title bar stays on the screen.
    QTest::newRow("larger than the screen")
        << QSize(1100, 900) << QRect(0, 0, 1024, 768) << QPoint(0, 0);
    // Each direction is held on its own: x would be negative and becomes 0, y is still centred.
    QTest::newRow("only wider") << QSize(1100, 300) << QRect(0, 0, 1024, 768) << QPoint(0, 234);
}

void TestToolkit::centredPosition()
{
    QFETCH(QSize, outer);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    // A static function of two rectangles' measures, so sizes larger than the real screen can be
    // tried without showing a window.
    QCOMPARE(tk::Form::centredPosition(outer, screen), expected);
}

void TestToolkit::showIsSingleInstanceAndFocusesFirstControl()
{
    TestForm form("stayOnTop", "dialog", "close");
    // Taken after the form was built, since topLevelWidgets also lists hidden windows; the form is
    // in both counts, and a copy made by the second showForm would raise the later one.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    form.showForm();
    QVERIFY(form.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), form.first);
    QCOMPARE(form.shows, 1);
    // The user moves on to the second field; showing again keeps it and makes no copy.
    form.second->setFocus();
    form.showForm();
    QCOMPARE(QApplication::focusWidget(), form.second);
    // Still 1: formShow belongs to the step from hidden to visible, and the second showForm found
    // the window already open.
    QCOMPARE(form.shows, 1);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
}

void TestToolkit::closeRules_data()
{
    QTest::addColumn<QByteArray>("border");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("dialog hides") << QByteArray("dialog") << false;
    QTest::newRow("single hides") << QByteArray("single") << false;
    QTest::newRow("sizeable hides") << QByteArray("sizeable") << false;
}

void TestToolkit::closeRules()
{
    QFETCH(QByteArray, border);
    QFETCH(bool, visibleAfter);
    // A QPointer turns null when its object is destroyed, which is what lets the check after the
    // close tell a hidden form from a deleted one.
    QPointer<TestForm> form = new TestForm("stayOnTop", border.constData(), "systemMenu,close");
    form->showForm();
    QTest::keyClicks(form->first, QStringLiteral("guardado"));
    QVERIFY(form->isVisible());
    form->close();
    QCOMPARE(form->isVisible(), visibleAfter);
    // A deletion put off with deleteLater would otherwise wait for the event loop, and the form
    // would seem to have survived the close. Running those events here makes the next check mean
    // something.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
    QCOMPARE(form->closes, 1);
    // Hidden, not rebuilt: what was typed is still there at the next show.
    form->showForm();
    QCOMPARE(form->first->text(), QStringLiteral("guardado"));
    // The form was built without an owner, so the test has to delete it.
    delete form;
}

void TestToolkit::altF4ClosesTheActiveWindow()
{
    TestForm form("stayOnTop", "dialog", "close");
    form.showForm();
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QTest::keyClick(form.first, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.closes, 1);
    // Closing a window other than the main one must leave the program running; the second half of
    // the test needs this starting point to show a change.
    QVERIFY(!tk::programEnded());

    // On the main window it ends the program, also from inside an MDI child.
    auto *child = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    child->showForm();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    child->first->setFocus();
    // The key is sent to a field within the child, yet it is the main window that has to answer.
    // Ctrl+F4 is the key that asks an MDI child to close.
    QTest::keyClick(child->first, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(tk::programEnded());
}

void TestToolkit::mdiChildIgnoresEveryCloseRequest()
{
    auto *child = new TestForm("mdiChild", "sizeable", "systemMenu,maximize,close", Form1);
    child->showForm();
    QMdiSubWindow *sub = child->subWindow();
    QVERIFY(sub && sub->isVisible());

    sub->close(); // the title-bar close button
    QVERIFY(sub->isVisible());

    QAction *systemClose = nullptr;
    // Kept in a const list because it is walked twice, first for Close and later for the minimise
    // entry.
    const auto actions = sub->systemMenu()->actions();
    for (QAction *a : actions) {
        // Found by its shortcut, which does not depend on the language Qt's captions are in.
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
            systemClose = a;
    }
    QVERIFY2(systemClose, "the system menu's Close answers to Ctrl+F4");
    systemClose->trigger();
    QVERIFY(sub->isVisible());

    child->first->setFocus();
    QTest::keyClick(child->first, Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(sub->isVisible());
    // One for each way tried: close() on the sub window, the system menu's entry and Ctrl+F4. The
    // form is asked every time, and the action it is offered, which TestForm leaves unchanged,
    // keeps the window open.
    QCOMPARE(child->closes, 3);

    // The system menu offers no minimise: the window has no such button. Qt's entry is
    // found by the caption Qt itself gives it, in whatever language.
    const QString minimize = QCoreApplication::translate("QMdiSubWindow", "Mi&nimize");
    QAction *minimizeEntry = nullptr;
    for (QAction *a : actions) {
        if (a->text() == minimize)
            minimizeEntry = a;
    }
    // The entry has to be found first; without this check a caption that matched nothing would
    // leave a null pointer for the next line.
    QVERIFY2(minimizeEntry, qPrintable(QStringLiteral("no system menu entry %1").arg(minimize)));
    QVERIFY(!minimizeEntry->isVisible());
}

void TestToolkit::mdiChildDestroyedOnClose()
{
    // The last two arguments make formClose answer Destroy, the opposite of the test above, where
    // the same kind of window keeps its default and stays.
    QPointer<TestForm> child = new TestForm("mdiChild", "sizeable", "systemMenu,maximize,close",
                                            Form1, tk::CloseAction::Destroy, true);
    child->showForm();
    child->first->setFocus();
    QTest::keyClick(child->first, Qt::Key_F4, Qt::ControlModifier);
    // The deletion may wait for the event loop, so it is polled for; after that no child may be
    // left in the MDI area either.
    QTRY_VERIFY(!child);
    QVERIFY(testing::mdiChildren().isEmpty());
}

void TestToolkit::ownerDestroysOwnedWindows()
{
    auto *owner = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    QPointer<TestForm> owned = new TestForm("mdiChild", "sizeable", "systemMenu,close", owner);
    // The sub window already exists before showForm, so it can be watched from here on.
    QPointer<QMdiSubWindow> ownedSub = owned->subWindow();
    owner->showForm();
    owned->showForm();
    // Deleting the owner's sub window takes the owner form with it, and that in turn takes the
    // owned form and its separate sub window. No events run before the checks, so the whole chain
    // has to be finished when delete returns.
    delete owner->subWindow();
    QVERIFY(!owned);
    QVERIFY(!ownedSub);
}

void TestToolkit::tileAndCascadeDoNothingWithoutChildren()
{
    // The calls below are meant for an empty area, so a child left from elsewhere would make the
    // test say nothing.
    QVERIFY(testing::mdiChildren().isEmpty());
    Form1->tile();
    Form1->cascade();
    QVERIFY(testing::mdiChildren().isEmpty());

    // A child that exists but is hidden is left alone as well.
    auto *child = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    // A hidden child has a geometry too; tile must neither change it nor bring the window up.
    const QRect before = child->subWindow()->geometry();
    Form1->tile();
    QCOMPARE(child->subWindow()->geometry(), before);
    QVERIFY(!child->subWindow()->isVisible());
}

void TestToolkit::tileStacksChildrenAtFullWidth()
{
    auto *a = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    auto *b = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    a->showForm();
    b->showForm();
    // A maximized child cannot take a tile's geometry, so tile has to restore it first. Shown
    // last, it is also the active one and is expected in the top place.
    b->subWindow()->showMaximized();
    Form1->tile();
    const QSize area = Form1->mdiArea()->viewport()->size();
    const QRect ra = a->subWindow()->geometry();
    const QRect rb = b->subWindow()->geometry();
    QVERIFY(!b->subWindow()->isMaximized());
    QCOMPARE(ra.width(), area.width());
    QCOMPARE(rb.width(), area.width());
    QCOMPARE(ra.left(), 0);
    QCOMPARE(rb.left(), 0);
    // One above the other, together filling the height; the active child at the top.
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), b->subWindow());
    const QRect top = rb;
    const QRect bottom = ra;
    QCOMPARE(top.top(), 0);
    // QRect::bottom is the last row inside the rectangle, top + height - 1. With an area 400 high
    // the tiles would cover 0 to 199 and 200 to 399, hence the + 1 here and the - 1 below: no gap,
    // no overlap.
    QCOMPARE(bottom.top(), top.bottom() + 1);
    QCOMPARE(bottom.bottom(), area.height() - 1);
}

void TestToolkit::arrangingIgnoresScrollBars()
{
    QMdiArea *area = Form1->mdiArea();
    auto *a = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    a->showForm();
    // Pushed out past the corner, the child brings up both scroll bars; scroll to the end.
    a->subWindow()->setGeometry(300, 250, 300, 200);
    // The area works out its scroll ranges as events are handled, so the test waits for a range
    // before it scrolls to its end.
    QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());

    // The size the viewport has without scroll bars, read while they still take room. Tiling by
    // the current viewport size would leave a strip free once the bars are gone.
    const QSize whole = area->maximumViewportSize();
    Form1->tile();
    // Lets the area drop the scroll bars that are no longer needed before its viewport is
    // measured.
    QCoreApplication::processEvents();
    QCOMPARE(a->subWindow()->geometry(), QRect(QPoint(0, 0), whole));
    QCOMPARE(area->viewport()->size(), whole);

    // The same state once more for cascade, which has its own way of placing windows; a lone child
    // fills the whole area there too.
    a->subWindow()->setGeometry(300, 250, 300, 200);
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    Form1->cascade();
    QCoreApplication::processEvents();
    QCOMPARE(a->subWindow()->geometry(), QRect(QPoint(0, 0), whole));
}

void TestToolkit::cascadeOffsetsChildrenFromTopLeft()
{
    auto *a = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    auto *b = new TestForm("mdiChild", "sizeable", "systemMenu,close", Form1);
    a->showForm();
    b->showForm();
    // b was shown last and would be the active one. Making a active shows that the order follows
    // activation and not creation: b is placed first, a after it.
    Form1->mdiArea()->setActiveSubWindow(a->subWindow());
    Form1->cascade();
    const QRect ra = a->subWindow()->geometry();
    const QRect rb = b->subWindow()->geometry();
    // The active child ends last, on top, one step down and right of the other.
    QCOMPARE(rb.topLeft(), QPoint(0, 0));
    QVERIFY(ra.left() > 0);
    // The size of a step is left open; it only has to be more than 0 and the same across and down.
    QCOMPARE(ra.left(), ra.top());
    QCOMPARE(ra.size(), rb.size());
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), a->subWindow());
    // StackingOrder lists the windows from the bottom up, so the last entry is the one on top.
    QCOMPARE(Form1->mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast(), a->subWindow());
}

void TestToolkit::hotSpotHint()
{
    tk::HotSpot shown;
    shown.setHint(QStringLiteral("Tile"));
    QCOMPARE(shown.toolTip(), QStringLiteral("Tile"));
    QCOMPARE(shown.accessibleName(), QStringLiteral("Tile"));
    tk::HotSpot silent;
    // Switched off before the hint is set: the hint then gives no tool tip but still names the
    // control for assistive tools.
    silent.setShowHint(false);
    silent.setHint(QStringLiteral("About"));
    QVERIFY(silent.toolTip().isEmpty());
    QCOMPARE(silent.accessibleName(), QStringLiteral("About"));
    // A hot spot takes no keyboard focus, so clicking one leaves the caret where the user was
    // typing.
    QCOMPARE(silent.focusPolicy(), Qt::NoFocus);
}

// The test class with its Q_OBJECT is declared in a .cpp, so the code moc makes for it has to be
// included at the end, after the class.
NEVGUIA_TEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
