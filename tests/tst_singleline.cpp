// Single-line fields take pasted text up to its first line break, as Windows edit fields do,
// in every window and by every way text arrives: Ctrl+V, Shift+Insert, the context menu's
// Paste, an input method's commit. One Enter after a pasted document echoes one line. Every
// field draws an Arabic word with its letters joined, however the word arrived. (The tests
// draw with the program's face and their own fontconfig, support/fonts.h.)

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Opens the status and channel windows and shows every other window, so that every field of
// the program can take the keyboard.
QList<testing::Field> everyField()
{
    // The join command needs the status window's command line, so that window comes first. Enter
    // then adds the channel window as the second MDI child.
    QMdiSubWindow *status = testing::openStatusWindow();
    auto *command = status->widget()->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    QTest::keyClicks(command, QStringLiteral("/join #Tertulia"));
    QTest::keyClick(command, Qt::Key_Return);
    // MDI children are not top-level widgets, so this loop passes over the status and channel
    // windows opened above.
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (auto *form = qobject_cast<tk::Form *>(top); form && form != Form1)
            form->showForm();
    }
    QList<testing::Field> fields;
    // The list is read afresh after the forms are shown. Form1 counts here too, since the MDI
    // children and their fields sit inside it.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<tk::Form *>(top))
            fields += testing::editableFields(top);
    }
    return fields;
}

// Names a field for failure messages as form class and object name, such as TForm2/Edit1. The walk
// up stops at the innermost form, so a field in an MDI child is not put down to the main window.
// An edit without a name takes its parent's, so it must have a parent.
QString fieldName(const QWidget *edit)
{
    QString owner;
    for (const QWidget *w = edit->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const tk::Form *>(w)) {
            owner = QString::fromLatin1(w->metaObject()->className());
            break;
        }
    }
    return owner + QLatin1Char('/')
        + (edit->objectName().isEmpty() ? edit->parentWidget()->objectName() : edit->objectName());
}

enum class Way { CtrlV, ShiftInsert, MenuPaste, InputMethod };

void pasteInto(testing::Field field, const QString &text, Way way)
{
    QWidget *edit = field.widget();
    // The three paste ways read the clipboard; the input method ignores it, as its text travels in
    // the event.
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MenuPaste:
        field.paste();
        break; // what the context menu's Paste does
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // sendEvent delivers at once, so the caller can compare the field's text on return.
        QApplication::sendEvent(edit, &commit);
        break;
    }
    }
}

} // namespace

// The macro specialises a Qt template, so it must stand outside the unnamed namespace. It lets
// test data columns and QFETCH carry a Way.
Q_DECLARE_METATYPE(Way)

class TestSingleLine : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void pasteStopsAtFirstLineBreak_data();
    void pasteStopsAtFirstLineBreak();
    void oneEnterAfterPastedDocumentEchoesOneLine();
    void arabicLettersJoinInEveryField_data();
    void arabicLettersJoinInEveryField();
};

void TestSingleLine::pasteStopsAtFirstLineBreak_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString lines = QStringLiteral("uno dos\ntres\ncuatro");
    QTest::newRow("Ctrl+V, LF") << Way::CtrlV << lines << QStringLiteral("uno dos");
    // The cut falls before the CR, so neither half of the CR LF pair may stay in the field.
    QTest::newRow("Ctrl+V, CR LF")
        << Way::CtrlV << QStringLiteral("uno\r\ndos\r\n") << QStringLiteral("uno");
    QTest::newRow("Ctrl+V, CR") << Way::CtrlV << QStringLiteral("uno\rdos")
                                << QStringLiteral("uno");
    // Nothing precedes the break, so nothing is inserted: the field still holds "ab" with the
    // caret at 1.
    QTest::newRow("Ctrl+V, break first") << Way::CtrlV << QStringLiteral("\nuno") << QString();
    QTest::newRow("Ctrl+V, one line")
        << Way::CtrlV << QStringLiteral("ñandú €") << QStringLiteral("ñandú €");
    QTest::newRow("Shift+Insert") << Way::ShiftInsert << lines << QStringLiteral("uno dos");
    QTest::newRow("context menu Paste") << Way::MenuPaste << lines << QStringLiteral("uno dos");
    QTest::newRow("input method") << Way::InputMethod << lines << QStringLiteral("uno dos");
}

void TestSingleLine::pasteStopsAtFirstLineBreak()
{
    QFETCH(Way, way);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    const auto fields = everyField();
    // With an empty list the loop below would check nothing and still pass.
    QVERIFY(fields.size() >= 20);
    for (testing::Field field : fields) {
        // In the middle of text already there: what follows the caret stays.
        field.setText(QStringLiteral("ab"));
        // The caret stands between "a" and "b". Pasting "uno dos" must give "auno dosb" with the
        // caret at 1 + 7 = 8, right after the inserted text.
        field.setCursorPosition(1);
        pasteInto(field, pasted, way);
        const QString name = fieldName(field.widget());
        QVERIFY2(field.text() == QStringLiteral("a") + kept + QStringLiteral("b"),
                 qPrintable(name + QStringLiteral(": ") + field.text()));
        QVERIFY2(field.cursorPosition() == 1 + kept.size(), qPrintable(name));
    }
}

void TestSingleLine::oneEnterAfterPastedDocumentEchoesOneLine()
{
    // Called only for the windows it opens; the list of fields is not used.
    everyField();
    // In creation order the status window is 0 and the channel 1.
    QMdiSubWindow *channel = Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder).at(1);
    auto *edit = channel->widget()->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    auto *memo = channel->widget()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(edit && memo);
    QStringList document;
    // Numbered lines make each one distinct, so the echo shows which part of the document was
    // kept.
    for (int i = 1; i <= 5000; ++i)
        document.append(QStringLiteral("línea %1 del documento").arg(i));
    const QStringList before = tk::lines(memo);
    edit->setFocus();
    pasteInto(testing::Field(edit), document.join(QLatin1Char('\n')), Way::CtrlV);
    QTest::keyClick(edit, Qt::Key_Return);
    // Comparing the whole memo catches both an extra echoed line and a longer one, as would come
    // from joining the 5000 lines with blanks. Lines already in the channel are covered by the
    // copy taken before the paste.
    QCOMPARE(tk::lines(memo),
             before + QStringList{QStringLiteral("<+nevadaGUIA> línea 1 del documento")});
    // Enter also empties the command line, so nothing of the document waits for a second Enter.
    QCOMPARE(edit->text(), QString());
}

enum class Arrival { Set, Typed, Composing };
Q_DECLARE_METATYPE(Arrival)

// The field as it shows text that arrived one way, from its start (a narrow field shows only
// part of it). It held Latin text before: a field that did draws the new text as freshly as an
// empty one. Text being composed is drawn in the focused field only; the caret then stays on
// (no blinking), so that two pictures differ by the text alone.
QImage showing(testing::Field field, const QString &text, Arrival arrival)
{
    QWidget *edit = field.widget();
    field.setText(QStringLiteral("hola"));
    switch (arrival) {
    case Arrival::Set:
        field.setText(text);
        break;
    case Arrival::Typed:
        field.clear();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        break;
    case Arrival::Composing: {
        field.clear();
        edit->activateWindow();
        if (!QTest::qWaitFor([edit] { return QApplication::activeWindow() == edit->window(); }))
            return {};
        edit->setFocus(Qt::OtherFocusReason);
        QInputMethodEvent compose(text, {});
        QApplication::sendEvent(edit, &compose);
        const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QInputMethodEvent done;
        QApplication::sendEvent(edit, &done);
        return image;
    }
    }
    field.setCursorPosition(0);
    edit->clearFocus();
    return edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestSingleLine::arabicLettersJoinInEveryField_data()
{
    QTest::addColumn<Arrival>("arrival");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("apart");
    // Each word, then its letters as Unicode's presentation forms write them: in the forms a
    // reader sees them in joined (initial, medial, final), and each in its form alone.
    const QString bayt = QStringLiteral("\u0628\u064a\u062a");
    const QString baytJoined = QStringLiteral("\ufe91\ufef4\ufe96");
    const QString baytApart = QStringLiteral("\ufe8f\ufef1\ufe95");
    const QString muhammad = QStringLiteral("\u0645\u062d\u0645\u062f");
    QTest::newRow("set, four letters")
        << Arrival::Set << muhammad << QStringLiteral("\ufee3\ufea4\ufee4\ufeaa")
        << QStringLiteral("\ufee1\ufea1\ufee1\ufea9");
    QTest::newRow("set, three letters") << Arrival::Set << bayt << baytJoined << baytApart;
    QTest::newRow("after Latin text")
        << Arrival::Set << QStringLiteral("I ") + bayt << QStringLiteral("I ") + baytJoined
        << QStringLiteral("I ") + baytApart;
    QTest::newRow("typed") << Arrival::Typed << bayt << baytJoined << baytApart;
    QTest::newRow("being composed") << Arrival::Composing << bayt << baytJoined << baytApart;
}

void TestSingleLine::arabicLettersJoinInEveryField()
{
    QFETCH(Arrival, arrival);
    QFETCH(QString, word);
    QFETCH(QString, joined);
    QFETCH(QString, apart);
    const auto fields = everyField();
    QVERIFY(fields.size() >= 20);
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    for (testing::Field field : fields) {
        const QImage drawn = showing(field, word, arrival);
        const QString name = fieldName(field.widget());
        QVERIFY2(drawn != showing(field, apart, arrival),
                 qPrintable(name + QStringLiteral(": the letters stand apart")));
        QVERIFY2(drawn == showing(field, joined, arrival),
                 qPrintable(name + QStringLiteral(": not the joined forms")));
    }
}

NEVGUIA_TEST_MAIN(TestSingleLine)
#include "tst_singleline.moc"
