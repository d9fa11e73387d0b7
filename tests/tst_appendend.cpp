// A line that a window adds to its text changes only the end of the text: what is already there
// is never rewritten, however long it is (the document reports each change it goes through).

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <functional>

namespace {

// The arguments of one contentsChange signal. They are stored and checked after the action has
// returned, because a failing QVERIFY inside the connected lambda would only leave the lambda, not
// the test.
struct Change
{
    int position;
    int removed;
    int added;
};

// Types the join command in the status window, as a user would. Returns null unless there are then
// exactly two subwindows, so the caller has to check. Creation order puts the status window at 0
// and the channel at 1, which the test below also relies on.
QWidget *openChannel()
{
    QMdiSubWindow *status = testing::openStatusWindow();
    auto *command = status->widget()->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    QTest::keyClicks(command, QStringLiteral("/join #Tertulia"));
    QTest::keyClick(command, Qt::Key_Return);
    const auto subs = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    return subs.size() == 2 ? subs.at(1)->widget() : nullptr;
}

// A right press on the status text, as the window system delivers it (the context menu comes
// with it), and the first entry of its menu that explains itself.
bool chooseStatusMenuEntry(QPlainTextEdit *memo)
{
    // The press goes to the top-level QWindow, so the middle of the text has to be mapped into
    // that window's coordinates first.
    QWidget *top = memo->window();
    const QPoint at = memo->viewport()->mapTo(top, memo->viewport()->rect().center());
    QTest::mousePress(top->windowHandle(), Qt::RightButton, {}, at);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!popup)
        return false;
    const auto entries = testing::leaves(popup->actions(), true);
    // Closed before the release, since Qt sends mouse events to an open popup rather than to the
    // window below it.
    popup->close();
    QTest::mouseRelease(top->windowHandle(), Qt::RightButton, {}, at);
    for (QAction *a : entries) {
        // Entries whose object name starts with LIMPIAR are passed over; only the first other
        // entry is triggered.
        if (!a->objectName().startsWith(QLatin1String("LIMPIAR"))) {
            a->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

class TestAppendEnd : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void addedLineChangesOnlyTheEnd_data();
    void addedLineChangesOnlyTheEnd();
};

// The action strings must match those compared in the test body. One that matches none of them
// falls through to the status menu branch.
void TestAppendEnd::addedLineChangesOnlyTheEnd_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("action");
    QTest::newRow("channel: Enter echoes a line") << "channel"
                                                  << "enter";
    QTest::newRow("channel: right press on the text") << "channel"
                                                      << "text right press";
    QTest::newRow("channel: right press on the nick list") << "channel"
                                                           << "list right press";
    QTest::newRow("channel: double click on the nick list") << "channel"
                                                            << "list double click";
    QTest::newRow("status: context menu entry") << "status"
                                                << "menu entry";
}

void TestAppendEnd::addedLineChangesOnlyTheEnd()
{
    QFETCH(QString, window);
    QFETCH(QString, action);
    QWidget *channel = openChannel();
    QVERIFY(channel);
    QWidget *target = window == QLatin1String("channel")
        ? channel
        : Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder).at(0)->widget();
    // In front, where the mouse reaches it.
    Form1->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(target->parentWidget()));
    QCoreApplication::processEvents();
    auto *memo = target->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *edit = target->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    // May be null: only the two list actions use it, and both run on the channel.
    auto *list = target->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    QVERIFY(memo && edit);

    // One function for both the filling and the measured step, so that the last change is of the
    // same kind as the 300 before it.
    const std::function<void()> act = [&] {
        if (action == QLatin1String("enter")) {
            QTest::keyClicks(edit, QStringLiteral("una linea mas de la tertulia"));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (action == QLatin1String("text right press")) {
            testing::rightPress(memo);
        } else if (action == QLatin1String("list right press")) {
            testing::rightPress(list, list->visualItemRect(list->item(0)).center());
        } else if (action == QLatin1String("list double click")) {
            testing::doubleClick(list, list->visualItemRect(list->item(0)).center());
        } else if (!chooseStatusMenuEntry(memo)) {
            // A QVERIFY here would only return from the lambda and let the test go on, so the run
            // is aborted instead.
            qFatal("the status text's menu did not open");
        }
    };
    // A long text first, so that a rewrite would show.
    for (int i = 0; i < 300; ++i)
        act();
    QTextDocument *doc = memo->document();
    const QString before = memo->toPlainText();
    QVERIFY(before.size() > 3000);
    // For a text of "ab" characterCount() is 3, so end is 2, the place where an appended character
    // goes.
    const int end = doc->characterCount() - 1; // before the document's closing paragraph mark

    QList<Change> changes;
    // Connected only after the filling, so the list holds the changes of the one action that
    // follows.
    const auto connection = connect(doc, &QTextDocument::contentsChange, this,
                                    [&](int position, int removed, int added) {
                                        changes.append({position, removed, added});
                                    });
    act();
    // The lambda refers to a local list, so it must not outlive this function.
    disconnect(connection);

    // Without this, an action that adds nothing would pass the loop below unnoticed.
    QVERIFY(!changes.isEmpty());
    for (const Change &c : std::as_const(changes)) {
        // With end at 9000, an appended line reports position 9000 and nothing removed. Replacing
        // the whole text would report position 0 and fail.
        QVERIFY2(c.position >= end && c.removed == 0,
                 qPrintable(QStringLiteral("change at %1 (removed %2, added %3) in a text of %4")
                                .arg(c.position)
                                .arg(c.removed)
                                .arg(c.added)
                                .arg(end)));
    }
    QVERIFY(memo->toPlainText().startsWith(before));
}

NEVGUIA_TEST_MAIN(TestAppendEnd)
#include "tst_appendend.moc"
