// What the edit field holds and how its caret steps, without a widget, a window or painting:
// words in Spanish punctuation, graphemes of any length, the limit, and one level of undo that
// takes a whole typing run back, accents from an input method included.

#include "toolkit/widgets/textline.h"

#include <QTest>

using tk::TextLine;
using Step = TextLine::Step;

// Counts caret positions in UTF-16 units and compares them, along with texts and undo results,
// with what a TextLine gives back. The word and typing tests come in pairs: the _data slot fills a
// table, and QtTest runs its partner once per row, which reads the columns back by name. The
// remaining tests hold their cases inline. Text goes in through setText or typeOver, and edits
// name a Step. Lines are built inside the tests, so no state passes from one to the next.
class TestTextLine : public QObject
{
    Q_OBJECT

private slots:
    void wordSteps_data();
    void wordSteps();
    void wordAtADoubleClick_data();
    void wordAtADoubleClick();
    void graphemesOfAnyLength();
    void aTypingRunUndoesAtOnce_data();
    void aTypingRunUndoesAtOnce();
    void theLimitAndLineBreaks();
    void rightToLeftIsKeptCount();
};

// A step right lands on the start of the next word or sign. In "¿Qué tal, señor?" the stops are 5
// (tal), 8 (the comma), 10 (señor), 15 (the question mark) and 16, the end; there is none at 1,
// because the opening sign belongs to Qué. Backward gives the same stops in reverse, with 0 in
// place of the end.
void TestTextLine::wordSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("forward");  // Ctrl+Right from 0 to the end
    QTest::addColumn<QList<qsizetype>>("backward"); // Ctrl+Left from the end to 0
    QTest::newRow("signs that open a word stay with it")
        << QStringLiteral("¿Qué tal, señor?") << QList<qsizetype>{5, 8, 10, 15, 16}
        << QList<qsizetype>{15, 10, 8, 5, 0};
    QTest::newRow("exclamation and guillemets")
        << QStringLiteral("¡Hola! «amigo»") << QList<qsizetype>{5, 7, 13, 14}
        << QList<qsizetype>{13, 7, 5, 0};
    QTest::newRow("signs after a word, blanks")
        << QStringLiteral("uno, dos  tres") << QList<qsizetype>{3, 5, 10, 14}
        << QList<qsizetype>{10, 5, 3, 0};
    QTest::newRow("a sign between words")
        << QStringLiteral("uno,dos") << QList<qsizetype>{3, 4, 7} << QList<qsizetype>{4, 3, 0};
    QTest::newRow("apostrophes and numbers stay in their word")
        << QStringLiteral("l'été 3.14") << QList<qsizetype>{6, 10} << QList<qsizetype>{6, 0};
    QTest::newRow("a nick with signs") << QStringLiteral("[Tertulia] #canal")
                                       << QList<qsizetype>{9, 11, 17} << QList<qsizetype>{11, 9, 0};
}

void TestTextLine::wordSteps()
{
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, forward);
    QFETCH(QList<qsizetype>, backward);
    TextLine line;
    line.setText(text);
    QList<qsizetype> stops;
    // Each stop is fed back in as the next start, so a step has to move on from where it began:
    // one that returned its own argument would keep the loop from ending.
    for (qsizetype at = 0; at < text.size();)
        stops.append(at = line.nextWord(at));
    QCOMPARE(stops, forward);
    stops.clear();
    for (qsizetype at = text.size(); at > 0;)
        stops.append(at = line.previousWord(at));
    QCOMPARE(stops, backward);
}

void TestTextLine::wordAtADoubleClick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("word");
    const QString t = QStringLiteral("¿Qué tal, señor?  ¡Hola!!");
    // As word moves take it: the sign that opens a word belongs to it.
    QTest::newRow("a word opened by a sign") << t << 2 << QStringLiteral("¿Qué");
    QTest::newRow("an opening sign") << t << 0 << QStringLiteral("¿Qué");
    QTest::newRow("a sign after a word") << t << 8 << QStringLiteral(",");
    QTest::newRow("signs opening a word") << t << 19 << QStringLiteral("¡Hola");
    QTest::newRow("a word with ñ") << t << 12 << QStringLiteral("señor");
    QTest::newRow("blanks") << t << 17 << QStringLiteral("  ");
    QTest::newRow("signs together") << t << 24 << QStringLiteral("!!");
}

void TestTextLine::wordAtADoubleClick()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, word);
    TextLine line;
    line.setText(text);
    // The pair is half open: end is the index after the last character, so the length is end -
    // start.
    const auto [start, end] = line.wordAt(at);
    QCOMPARE(text.mid(start, end - start), word);
}

// A letter with any number of marks, a flag, a family of emoji joined by ZWJ: one step each.
void TestTextLine::graphemesOfAnyLength()
{
    // The counts run past any short cluster and sit on both sides of 32, so a search window of
    // fixed size would show. With 31 marks the letter's cluster covers 0 to 31, the b stands at 32
    // and the text ends at 33.
    for (const int marks : {1, 31, 32, 33, 50, 200}) {
        const QString text
            = QStringLiteral("a") + QString(marks, QChar(0x301)) + QStringLiteral("b");
        TextLine line;
        line.setText(text);
        QCOMPARE(line.nextGrapheme(0), marks + 1);
        QCOMPARE(line.previousGrapheme(marks + 1), 0);
        QCOMPARE(line.previousGrapheme(marks + 2), marks + 1);
        line.moveTo(0, false);
        QVERIFY(line.edit(0, line.nextGrapheme(0), {}, Step::Delete));
        QCOMPARE(line.text(), QStringLiteral("b"));
    }
    TextLine line;
    const QString flagAndFamily = QStringLiteral("🇪🇸👨\u200d👩\u200d👧x");
    line.setText(flagAndFamily);
    const qsizetype flag = line.nextGrapheme(0);
    // A flag is two regional indicators, each a surrogate pair, hence 4 units. The family is three
    // pairs and two joiners, 8 units, so it ends at 12, just before the x.
    QCOMPARE(flag, 4);
    QCOMPARE(line.nextGrapheme(flag), flagAndFamily.size() - 1);
    QCOMPARE(line.previousGrapheme(flagAndFamily.size() - 1), flag);
    // Backspace takes one character, a surrogate pair whole.
    QCOMPARE(line.previousCharacter(2), 0);
}

void TestTextLine::aTypingRunUndoesAtOnce_data()
{
    QTest::addColumn<QStringList>("pieces"); // typed in turn, each a key or a commit
    QTest::newRow("keys") << QStringList{QStringLiteral("c"), QStringLiteral("a"),
                                         QStringLiteral("n")};
    QTest::newRow("keys and an accent from a dead key")
        << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("n"),
                       QStringLiteral("c"), QStringLiteral("i"), QStringLiteral("ó"),
                       QStringLiteral("n")};
    QTest::newRow("an input method's word")
        << QStringList{QStringLiteral("ping"), QStringLiteral("ü"), QStringLiteral("ino")};
}

// The pieces must merge into one undo step whatever their length, and since there is a single
// level, undoing twice works as a redo.
void TestTextLine::aTypingRunUndoesAtOnce()
{
    QFETCH(QStringList, pieces);
    TextLine line;
    line.setText(QStringLiteral("dice: "));
    for (const QString &piece : pieces)
        QVERIFY(line.typeOver(piece, Step::Typing));
    const QString typed = line.text();
    QVERIFY(line.undo());
    QCOMPARE(line.text(), QStringLiteral("dice: "));
    QVERIFY(line.undo()); // a second undo takes the first back
    QCOMPARE(line.text(), typed);
    // The redone text comes back selected. The prefix "dice: " is 6 units long, so what was typed
    // starts at 6.
    QCOMPARE(line.selectedText(), typed.mid(6));
    // Moving the caret ends the run: what is typed next undoes on its own.
    line.moveTo(line.size(), false);
    QVERIFY(line.typeOver(QStringLiteral("!"), Step::Typing));
    QVERIFY(line.undo());
    QCOMPARE(line.text(), typed);
}

void TestTextLine::theLimitAndLineBreaks()
{
    TextLine line;
    QCOMPARE(line.maxLength(), TextLine::kLimit);
    line.setMaxLength(5);
    // Insertion stops at the first line break: dropping just the break would have filled the five
    // places with "abcde".
    QVERIFY(line.typeOver(QStringLiteral("abc\r\ndef"), Step::None));
    QCOMPARE(line.text(), QStringLiteral("abc"));
    QVERIFY(line.typeOver(QStringLiteral("d🙂"), Step::None)); // no half of a pair
    QCOMPARE(line.text(), QStringLiteral("abcd"));
    // One place is left and the emoji needs two, so nothing goes in and the call reports false.
    QVERIFY(!line.typeOver(QStringLiteral("🙂"), Step::Typing));
    line.setReadOnly(true);
    QVERIFY(!line.edit(0, 1, {}, Step::Delete));
    QVERIFY(!line.isUndoAvailable());
}

// Two Hebrew letters go in at 4 and 5 and come out one at a time from index 4. The answer must
// stay true while one is left, so clearing a plain flag at the first removal would fail the middle
// check.
void TestTextLine::rightToLeftIsKeptCount()
{
    TextLine line;
    line.setText(QStringLiteral("hola"));
    QVERIFY(!line.hasRightToLeft());
    QVERIFY(line.typeOver(QStringLiteral("\u05e9\u05dc"), Step::Typing));
    QVERIFY(line.hasRightToLeft());
    QVERIFY(line.edit(4, 5, {}, Step::Backspace));
    QVERIFY(line.hasRightToLeft());
    QVERIFY(line.edit(4, 5, {}, Step::Backspace));
    QVERIFY(!line.hasRightToLeft());
}

// No application object is created, which suffices because the class under test needs neither a
// window nor an event loop.
QTEST_APPLESS_MAIN(TestTextLine)
#include "tst_textline.moc"
