// Everything a user can type into a window takes texts of any length and any characters:
// empty, one character, 160 and 161 (an SMS and one more), 10 000, in Windows-1252 and
// outside it. Every field keeps exactly what was typed, and the SMS arrives on the phone whole.

#include "support/fixture.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit7.h"
#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Length counts UTF-16 units, not visible characters. The alphabet repeats from its start, so 160
// units of a two-unit emoji make 80 whole pairs, while an odd length would end in half a pair. The
// alphabet must not be empty unless the length is 0, because of the modulo.
QString makeText(int length, const QString &alphabet)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(i % alphabet.size());
    return text;
}

// Short texts key by key, as typed; long ones at once, as pasted.
void typeInto(QWidget *target, const QString &text)
{
    // The 160 and 161 unit rows stay below this limit and go key by key; the 10 000 unit rows
    // arrive in a single input method commit.
    if (text.size() > 200) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString unit(text.at(i));
        // Both halves of a surrogate pair travel in one key event, so the field never receives
        // half a character. The increment here skips the low half in the outer loop.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            unit += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, unit, Qt::NoModifier);
    }
}

// Builds a label such as "TForm/Edit1" for failure messages: the class of the nearest enclosing
// form, or "?" if there is none, then the object name. An unnamed widget borrows its parent's
// name, so it must have a parent.
QString nameOf(const QWidget *w)
{
    const tk::Form *form = nullptr;
    for (const QObject *o = w; o && !form; o = o->parent())
        form = qobject_cast<const tk::Form *>(o);
    const QWidget *named = w->objectName().isEmpty() ? w->parentWidget() : w;
    return QString::fromLatin1(form ? form->metaObject()->className() : "?") + u'/'
        + named->objectName();
}

} // namespace

class TestLongInput : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void everyTextTakesIt_data();
    void everyTextTakesIt();
    void smsArrivesWhole_data() { everyTextTakesIt_data(); }
    void smsArrivesWhole();
};

void TestLongInput::everyTextTakesIt_data()
{
    QTest::addColumn<QString>("text");
    const QString western = QStringLiteral("Hola, ¿qué tal? ñandú € ");
    const QString other = QStringLiteral("漢字Ωμέγαжё");
    for (int length : {0, 1, 160, 161, 10000}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Windows-1252").arg(length)))
            << makeText(length, western);
        // An empty text is the same in either alphabet, so length 0 gets one row.
        if (length > 0)
            QTest::newRow(qPrintable(QStringLiteral("%1, outside Windows-1252").arg(length)))
                << makeText(length, other);
    }
    QTest::newRow("160, pairs of surrogates") << makeText(160, QStringLiteral("🙂"));
    QTest::newRow("161, control and joiner characters")
        << makeText(161, QStringLiteral("a\u200b\u202e\u0301\u00a0"));
}

void TestLongInput::everyTextTakesIt()
{
    QFETCH(QString, text);
    QMdiSubWindow *status = testing::openStatusWindow();
    auto *command = status->widget()->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    // The command is sent before the windows are gathered, so that a window it opens is in the
    // list too.
    QTest::keyClicks(command, QStringLiteral("/join #Tertulia"));
    QTest::keyClick(command, Qt::Key_Return);

    QList<QWidget *> windows;
    // Form1 itself is left out here; the windows inside its MDI area are added by the next loop.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<tk::Form *>(top); form && form != Form1)
            windows.append(form);
    }
    for (QMdiSubWindow *sub : Form1->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        windows.append(sub->widget());
    int checked = 0;
    for (QWidget *window : std::as_const(windows)) {
        // The cast is unchecked, so the widget of every MDI child has to be a tk::Form. Showing
        // comes first because the memo loop skips invisible memos.
        static_cast<tk::Form *>(window)->showForm();
        for (testing::Field field : testing::editableFields(window)) {
            // Clearing first makes the comparison cover only what is typed here.
            field.clear();
            field.widget()->setFocus();
            typeInto(field.widget(), text);
            QVERIFY2(field.text() == text,
                     qPrintable(QStringLiteral("%1 holds %2 characters of %3")
                                    .arg(nameOf(field.widget()))
                                    .arg(field.text().size())
                                    .arg(text.size())));
            ++checked;
        }
        for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>()) {
            if (!memo->isVisible() || memo->isReadOnly())
                continue;
            memo->clear();
            memo->setFocus();
            typeInto(memo, text);
            // The raw text: the plain one shows a no-break space as a blank.
            const QString held = memo->document()->toRawText();
            QVERIFY2(held == text,
                     qPrintable(QStringLiteral("%1 holds %2 characters of %3")
                                    .arg(nameOf(memo))
                                    .arg(held.size())
                                    .arg(text.size())));
            ++checked;
        }
    }
    // Without this floor the test would pass if the searches found no fields at all.
    QVERIFY(checked >= 25);
}

void TestLongInput::smsArrivesWhole()
{
    QFETCH(QString, text);
    testing::trigger(QStringLiteral("EnviarunSMSSenD1"));
    QVERIFY(Form7->isVisible());
    auto *edit = Form7->findChild<tk::LineEdit *>(QStringLiteral("Edit1"));
    auto *ok = Form7->findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(edit && ok);
    edit->setFocus();
    typeInto(edit, text);
    testing::click(ok);
    QVERIFY(Form10->isVisible());
    auto *screen = Form10->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(screen);
    // One line and the empty one after its break; read raw, as the plain text shows a no-break
    // space as a blank.
    QCOMPARE(screen->document()->blockCount(), 2);
    // The whole line is compared, so a lost or added character at either end fails. The
    // one-character Windows-1252 row expects "nevadaGUIA Nokia 6630 = H", and the empty row
    // expects the prefix with its trailing space.
    QCOMPARE(screen->document()->firstBlock().text(),
             QStringLiteral("nevadaGUIA Nokia 6630 = ") + text);
}

NEVGUIA_TEST_MAIN(TestLongInput)
#include "tst_longinput.moc"
