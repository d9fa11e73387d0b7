// The multi-line text areas a user can type into: what a paste brings in, whatever the
// clipboard holds (also data whose owner has ended, which crashed Qt's own paste), the limit of
// typed text that Windows edit controls keep, and the wrapping of a line without blanks.

#include "support/fixture.h"

#include "chat/Unit2.h"
#include "chat/Unit3.h"
#include "common/Unit4.h"
#include "common/help.h"
#include "dialogs/Unit5.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"
#include "toolkit/widgets/memo.h"

#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>

namespace {

// Clipboard data as X11 hands it over once its owner has ended: the data object is there, but
// it has no formats left, or it still claims some and gives nothing for them.
class VanishedData : public QMimeData
{
public:
    explicit VanishedData(bool claims)
        : m_claims(claims)
    {}
    QStringList formats() const override { return {}; }
    bool hasFormat(const QString &) const override { return m_claims; }

protected:
    QVariant retrieveData(const QString &, QMetaType) const override { return {}; }

private:
    bool m_claims;
};

// Lists plain text and gives it as long as it is alive.
class OwnedText : public QMimeData
{
public:
    explicit OwnedText(QString text)
        : m_text(std::move(text))
    {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        return format == QLatin1String("text/plain") ? QVariant(m_text) : QVariant();
    }

private:
    QString m_text;
};

// The text area of a window, shown and with the focus, by the row's name.
QPlainTextEdit *typeableArea(const QString &which)
{
    QWidget *window = nullptr;
    if (which == QLatin1String("info window")) {
        showHelp({QStringLiteral("uno")});
        window = Form4;
    } else if (which == QLatin1String("colours dialog")) {
        Form5->showForm();
        window = Form5;
    } else {
        QMdiSubWindow *status = testing::openStatusWindow();
        window = status ? status->widget() : nullptr;
        if (window && which == QLatin1String("channel window")) {
            auto *edit = window->findChild<QWidget *>(QStringLiteral("Edit1"));
            edit->setProperty("text", QStringLiteral("/join #Tertulia"));
            QTest::keyClick(edit, Qt::Key_Return);
            QMdiSubWindow *active = Form1->mdiArea()->activeSubWindow();
            window = active ? qobject_cast<TForm2 *>(active->widget()) : nullptr;
        }
    }
    if (!window)
        return nullptr;
    auto *memo = testing::findChild<QPlainTextEdit>(window, "Memo1");
    memo->window()->activateWindow();
    memo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return memo;
}

void addAreaRows()
{
    QTest::addColumn<QString>("which");
    for (const char *which : {"info window", "colours dialog", "status window", "channel window"})
        QTest::newRow(which) << QString::fromLatin1(which);
}

QString unbroken(qsizetype length) { return QString(length, QLatin1Char('x')); }

} // namespace

class TestTextArea : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QApplication::clipboard()->clear();
        endSession();
    }

    void typeableAreasAreTheToolkits_data() { addAreaRows(); }
    void typeableAreasAreTheToolkits();
    void pasteOfDataWhoseOwnerHasEnded_data();
    void pasteOfDataWhoseOwnerHasEnded();
    void pasteTakesPlainTextUpToTheLimit_data() { addAreaRows(); }
    void pasteTakesPlainTextUpToTheLimit();
    void keysAtTheLimit();
    void everyUnitCountsAtTheLimit_data();
    void everyUnitCountsAtTheLimit();
    void appendedLinesAreNotCut();
    void lineWithoutBlanksWrapsAnywhere();
};

void TestTextArea::typeableAreasAreTheToolkits()
{
    QFETCH(QString, which);
    QPlainTextEdit *memo = typeableArea(which);
    QVERIFY(memo);
    QVERIFY(!memo->isReadOnly());
    QVERIFY2(qobject_cast<tk::Memo *>(memo), "a text area the user types into is a tk::Memo");
}

void TestTextArea::pasteOfDataWhoseOwnerHasEnded_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("claims");
    for (const char *which : {"info window", "colours dialog", "status window", "channel window"}) {
        QTest::addRow("%s, no formats left", which) << QString::fromLatin1(which) << false;
        QTest::addRow("%s, formats claimed, no data", which) << QString::fromLatin1(which) << true;
    }
}

void TestTextArea::pasteOfDataWhoseOwnerHasEnded()
{
    QFETCH(QString, which);
    QFETCH(bool, claims);
    QPlainTextEdit *memo = typeableArea(which);
    QVERIFY(memo);
    const QString before = memo->toPlainText();
    // Ctrl+V, Shift+Insert and the context menu's Paste (the slot) each read the clipboard.
    QApplication::clipboard()->setMimeData(new VanishedData(claims));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setMimeData(new VanishedData(claims));
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::clipboard()->setMimeData(new VanishedData(claims));
    memo->paste();
    QCOMPARE(memo->toPlainText(), before);
    // Data that is alive comes in as its plain text.
    QApplication::clipboard()->setMimeData(new OwnedText(QStringLiteral("pegado\r\nya")));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(memo->toPlainText().endsWith(QLatin1String("pegado\nya")));
}

void TestTextArea::pasteTakesPlainTextUpToTheLimit()
{
    QFETCH(QString, which);
    QPlainTextEdit *memo = typeableArea(which);
    QVERIFY(memo);
    const qsizetype before = memo->document()->characterCount() - 1;
    QVERIFY(before < tk::Memo::kMaxTyped);
    auto *data = new QMimeData;
    data->setText(unbroken(1000000));
    data->setHtml(QStringLiteral("<b>negrita</b>"));
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->document()->characterCount() - 1, tk::Memo::kMaxTyped);
    QVERIFY(memo->toPlainText().endsWith(unbroken(tk::Memo::kMaxTyped - before)));
}

void TestTextArea::keysAtTheLimit()
{
    QPlainTextEdit *memo = typeableArea(QStringLiteral("info window"));
    QVERIFY(memo);
    memo->selectAll();
    QApplication::clipboard()->setText(unbroken(tk::Memo::kMaxTyped));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    const QString full = memo->toPlainText();
    QCOMPARE(full.size(), tk::Memo::kMaxTyped);
    // A key that adds, Enter, an input method's text: refused at the limit.
    QTest::keyClick(memo, Qt::Key_A);
    QTest::keyClick(memo, Qt::Key_Return);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("más"));
    QApplication::sendEvent(memo, &commit);
    QCOMPARE(memo->toPlainText(), full);
    // A key that takes one away makes room for one.
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_B);
    QTest::keyClick(memo, Qt::Key_C);
    QCOMPARE(memo->toPlainText().size(), tk::Memo::kMaxTyped);
    QVERIFY(memo->toPlainText().endsWith(QLatin1String("xb")));
    // A selection typed over counts as room.
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_D);
    QCOMPARE(memo->toPlainText(), QStringLiteral("d"));
}

void TestTextArea::everyUnitCountsAtTheLimit_data()
{
    QTest::addColumn<bool>("field"); // a single-line field, else the info window's text area
    QTest::addColumn<int>("room");   // what is left of the limit before
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("added");
    enum { Key, InputMethod, Paste };
    const QString emoji = QStringLiteral("\U0001F600");
    for (const bool field : {false, true}) {
        const char *control = field ? "field" : "text area";
        QTest::addRow("%s: three emoji typed at the limit", control)
            << field << 0 << int(Key) << emoji << 3 << 0;
        QTest::addRow("%s: an emoji typed into one unit of room", control)
            << field << 1 << int(Key) << emoji << 1 << 0;
        QTest::addRow("%s: an emoji typed into two units of room", control)
            << field << 2 << int(Key) << emoji << 1 << 2;
        QTest::addRow("%s: a combining mark typed at the limit", control)
            << field << 0 << int(Key) << QStringLiteral("\u0301") << 1 << 0;
        QTest::addRow("%s: a joiner typed at the limit", control)
            << field << 0 << int(Key) << QStringLiteral("\u200D") << 1 << 0;
        QTest::addRow("%s: a character of private use typed at the limit", control)
            << field << 0 << int(Key) << QStringLiteral("\uE000") << 1 << 0;
        QTest::addRow("%s: an input method's emoji into one unit of room", control)
            << field << 1 << int(InputMethod) << emoji << 1 << 0;
        QTest::addRow("%s: a letter with its mark from an input method into one unit", control)
            << field << 1 << int(InputMethod) << QStringLiteral("e\u0301") << 1 << 1;
        QTest::addRow("%s: two emoji pasted into three units of room", control)
            << field << 3 << int(Paste) << emoji + emoji << 1 << 2;
    }
}

// Filled by a paste to the limit (less the room), then what the row types: every unit of
// UTF-16 counts, a character beyond the first plane is never split, and the limit holds.
void TestTextArea::everyUnitCountsAtTheLimit()
{
    QFETCH(bool, field);
    QFETCH(int, room);
    QFETCH(int, how);
    QFETCH(QString, text);
    QFETCH(int, times);
    QFETCH(int, added);
    tk::LineEdit line;
    QWidget *control = &line;
    QPlainTextEdit *memo = nullptr;
    if (field) {
        line.show();
        line.setFocus(Qt::OtherFocusReason);
    } else {
        memo = typeableArea(QStringLiteral("info window"));
        QVERIFY(memo);
        memo->selectAll();
        control = memo;
    }
    auto held = [&] { return field ? line.text() : memo->toPlainText(); };
    QApplication::clipboard()->setText(unbroken(tk::Memo::kMaxTyped - room));
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    const QString before = held();
    QCOMPARE(before.size(), tk::Memo::kMaxTyped - room);
    for (int i = 0; i < times; ++i) {
        switch (how) {
        case 0:
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, text, Qt::NoModifier);
            break;
        case 1: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(control, &commit);
            break;
        }
        case 2:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            break;
        }
    }
    const QString after = held();
    QCOMPARE(after.size(), before.size() + added);
    QVERIFY(after.size() <= tk::Memo::kMaxTyped);
    QVERIFY(after.startsWith(before));
    QVERIFY2(!after.back().isHighSurrogate(), "half a character at the end");
}

void TestTextArea::appendedLinesAreNotCut()
{
    QPlainTextEdit *memo = typeableArea(QStringLiteral("status window"));
    QVERIFY(memo);
    const QString line = unbroken(2 * tk::Memo::kMaxTyped);
    tk::appendLine(memo, line);
    tk::appendLine(memo, QStringLiteral("fin"));
    const QStringList lines = tk::lines(memo);
    QCOMPARE(lines.at(lines.size() - 2), line);
    QCOMPARE(lines.constLast(), QStringLiteral("fin"));
    // The user adds nothing to a text beyond the limit.
    const QString held = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_A);
    QCOMPARE(memo->toPlainText(), held);
}

void TestTextArea::lineWithoutBlanksWrapsAnywhere()
{
    QPlainTextEdit *memo = typeableArea(QStringLiteral("info window"));
    QVERIFY(memo);
    QVERIFY(!tk::wrapsAnywhere(memo));
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typed key by key past the length.
    memo->selectAll();
    for (int i = 0; i <= tk::kLongRun; ++i)
        QTest::keyClick(memo, Qt::Key_X);
    QVERIFY(tk::wrapsAnywhere(memo));
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
    // Gone again: words wrap at their boundaries.
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Backspace);
    QVERIFY(!tk::wrapsAnywhere(memo));
    // Pasted: the text area wraps anywhere before the line is laid out.
    QApplication::clipboard()->setText(QStringLiteral("hola ") + unbroken(4 * tk::kLongRun));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(tk::wrapsAnywhere(memo));
    // Show help fills the text anew with short lines.
    showHelp({QStringLiteral("dos")});
    QVERIFY(!tk::wrapsAnywhere(memo));
}

NEVGUIA_TEST_MAIN(TestTextArea)
#include "tst_textarea.moc"
