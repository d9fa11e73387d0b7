// The toolkit's single-line field: it draws exactly as Qt's own field does in the program's
// style, whatever was typed, selected, scrolled or clicked, and it behaves as a Windows edit
// field: one level of undo that a second Undo takes back, Windows' context menu, the limit of
// 32 767 characters, everything selected when Tab comes in.

#include "support/fixture.h"

#include "toolkit/edit.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <functional>

namespace {

using Steps = std::function<void(QWidget *)>;

// Key by key, as typed; characters beyond ASCII come as the text of a key without a code.
void type(QWidget *w, const QString &text)
{
    // Each character is a press and a release of its own, so a string of n characters reaches the
    // field as n separate edits. "ñ" is U+00F1, above 0x80, and goes the second way; the count of
    // input method signals in the last test rests on this one-key-per-character rule.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
// The modifiers go with every repetition, so Right six times with Shift extends one selection by
// six steps instead of starting it anew.
void press(QWidget *w, Qt::Key key, int times = 1, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, key, mods);
}

// A long line in scripts the program's face does not cover: they come from a fallback face
// whose advances are fractions of a pixel.
QString longForeignLine(int length)
{
    QString text;
    // The phrase is added whole until the line is long enough and then cut, so the result has
    // exactly `length` characters and may stop in the middle of a word.
    while (text.size() < length)
        text += QStringLiteral("Привет мир «Ωμέγα» ");
    return text.left(length);
}

// Builds "palabra0 palabra1 palabra2 ..." and cuts it to exactly `length` characters. The same
// length gives the same text every time, and a shorter line is the beginning of a longer one; the
// limit test compares against a second call for that reason.
QString longLine(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("palabra%1 ").arg(i);
    return text.left(length);
}

// One situation to be drawn by both fields. The steps take a plain QWidget and work only through
// events, so the very same input can be played to Qt's field and to the toolkit's.
struct Scene
{
    const char *name;
    bool focused;
    Steps steps;
};

// The data functions hand out positions in this table, and the pictures saved on a mismatch carry
// the same position in their names. The names become row names, so each should stay distinct.
// Mouse positions are in the field's own coordinates and count on the size that Host gives it.
const Scene kScenes[] = {
    {"empty, focused", true, [](QWidget *) {}},
    {"short text", true, [](QWidget *w) { type(w, QStringLiteral("/join #Tertulia")); }},
    {"short text, no focus", false, [](QWidget *w) { type(w, QStringLiteral("hola mundo")); }},
    {"all selected", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola mundo"));
         press(w, Qt::Key_Home);
         press(w, Qt::Key_End, 1, Qt::ShiftModifier);
     }},
    {"selection in the middle", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola mundo cruel"));
         press(w, Qt::Key_Home);
         // The caret goes to 3 and the selection runs from there to 9, "a mund": it begins and
         // ends inside words, so plain and selected text meet within a word on both sides.
         press(w, Qt::Key_Right, 3);
         press(w, Qt::Key_Right, 6, Qt::ShiftModifier);
     }},
    {"accents and other scripts", true,
     [](QWidget *w) { type(w, QStringLiteral("ñandú € «Ωμέγα» Привет ¿qué?")); }},
    {"long line, caret at the end", true, [](QWidget *w) { type(w, longLine(300)); }},
    {"long line, back at the start", true,
     [](QWidget *w) {
         type(w, longLine(300));
         press(w, Qt::Key_Home);
     }},
    {"long line, caret walks right", true,
     [](QWidget *w) {
         type(w, longLine(300));
         press(w, Qt::Key_Home);
         // The caret ends at position 130, about twice what the field shows at once, so the line
         // must have scrolled to keep it in view.
         press(w, Qt::Key_Right, 130);
     }},
    {"long line, caret walks left from the end", true,
     [](QWidget *w) {
         type(w, longLine(300));
         press(w, Qt::Key_Home);
         press(w, Qt::Key_End);
         // From 300 the caret goes back to 275. That is less than a fieldful, so it moves within
         // the text already in view near the end of the line.
         press(w, Qt::Key_Left, 25);
     }},
    {"long line, erased from the end", true,
     [](QWidget *w) {
         type(w, longLine(300));
         // 260 characters are left, still far more than fit, so the end of the line stays beyond
         // the field's width while the text shrinks under the caret.
         press(w, Qt::Key_Backspace, 40);
     }},
    {"long line, selected by word to the start", true,
     [](QWidget *w) {
         type(w, longLine(300));
         press(w, Qt::Key_Left, 7, Qt::ControlModifier | Qt::ShiftModifier);
     }},
    {"click places the caret", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola mundo cruel"));
         QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(41, 10));
         // The typed letter lands where the click put the caret, so a click resolved to another
         // character gives a different text and not merely a caret a few pixels off.
         type(w, QStringLiteral("X"));
     }},
    {"double click selects a word", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola mundo cruel"));
         QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(45, 10));
     }},
    {"triple click selects the line", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola mundo cruel"));
         QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(45, 10));
         // The third click has to follow the double click at once and at the same point; a pause
         // or a move would make it an ordinary click that only places the caret.
         QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(45, 10));
     }},
    {"click in a scrolled line", true,
     [](QWidget *w) {
         type(w, longLine(300));
         w->repaint(); // Qt's field scrolls when it paints
         // The point is turned into a character through the scroll offset, so both fields must
         // have scrolled alike by now. The Y typed next shows which character was hit.
         QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(90, 10));
         type(w, QStringLiteral("Y"));
     }},
    {"drag selects, scrolling left past the edge", true,
     [](QWidget *w) {
         type(w, longLine(300));
         w->repaint();
         QTest::mousePress(w, Qt::LeftButton, {}, QPoint(200, 10));
         // Twelve moves, from 180 down to -40 in steps of 20. The last two, at -20 and -40, are
         // left of the field, where the selection can only grow by scrolling.
         for (int x = 180; x >= -40; x -= 20) {
             QTest::mouseMove(w, QPoint(x, 10));
             // A paint after each move lets Qt's field settle its scroll offset before the next
             // point is resolved; without it the later moves would be measured against an old
             // offset.
             w->repaint();
         }
         QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-40, 10));
     }},
    {"Hebrew", true,
     [](QWidget *w) {
         type(w, QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"));
     }},
    {"Arabic", true,
     [](QWidget *w) {
         // Arabic letters change their shape with their neighbours, so each key can alter the
         // letter drawn before it. A field that drew characters one by one would not match.
         type(w,
              QStringLiteral(
                  "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"));
     }},
    {"Hebrew with Latin, selected", true,
     [](QWidget *w) {
         type(w, QStringLiteral("\u05e9\u05dc\u05d5\u05dd IRC \u05e2\u05d5\u05dc\u05dd"));
         // In a line that reads right to left the end of the text is on its left, so Right leads
         // from the caret back into the text, and the four presses cover the last word.
         press(w, Qt::Key_Right, 4, Qt::ShiftModifier);
     }},
    {"long Hebrew line, scrolled", true,
     [](QWidget *w) {
         QString text;
         // The phrase has ten characters, so twenty of them make exactly 200, enough to scroll a
         // right-to-left line.
         while (text.size() < 200)
             text += QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ");
         type(w, text);
     }},
    {"long line in other scripts, caret at the end", true,
     [](QWidget *w) { type(w, longForeignLine(300)); }},
    {"long line in other scripts, caret walks left", true,
     [](QWidget *w) {
         type(w, longForeignLine(300));
         // The offset for the caret at the end is settled by a paint first, so the walk to the
         // left starts from a line that is already scrolled.
         w->repaint();
         press(w, Qt::Key_Left, 90);
     }},
    {"long line in other scripts, from the start", true,
     [](QWidget *w) {
         type(w, longForeignLine(300));
         press(w, Qt::Key_Home);
         press(w, Qt::Key_Right, 120);
     }},
    {"an input method composing", true,
     [](QWidget *w) {
         type(w, QStringLiteral("hola "));
         QTextCharFormat underlined;
         underlined.setFontUnderline(true);
         // Text still being composed is shown in the line but is not part of the field's text,
         // which remains "hola ". The format underlines all five characters; the cursor attribute
         // puts the caret after the third, and its length of 1 makes that caret visible, where 0
         // would hide it.
         QInputMethodEvent compose(QStringLiteral("mundo"),
                                   {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0,
                                                                 5, underlined),
                                    QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1)});
         QApplication::sendEvent(w, &compose);
     }},
};

// One field alone in a window, at the command line's size.
struct Host
{
    // Takes ownership of the control by making it a child of the window, so the control must come
    // from the heap and must not be deleted by the caller. It is placed before the window is
    // shown, and so appears together with it.
    explicit Host(QWidget *control)
        : window(std::make_unique<QWidget>())
        , field(control)
    {
        field->setParent(window.get());
        // The fixed 300 by 21 pixels make the scenes' mouse positions meaningful: y = 10 is the
        // middle of the field, and x from 0 to 299 is inside it.
        field->setGeometry(2, 4, 300, 21);
        window->resize(304, 29);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window has to be active before its child can have the keyboard focus, hence the wait in
    // between. The focus reason is neither Tab nor a click, so the field gets no cue to select its
    // text.
    void focus() const
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field->setFocus(Qt::OtherFocusReason);
    }

    // Destroying the window destroys the field with it; the plain pointer below is valid only as
    // long as this one lives.
    std::unique_ptr<QWidget> window;
    QWidget *field;
};

// Plays a scene to a field and returns its picture. The field passes to the Host and is gone when
// the function returns; only the image outlives it. A pixelSize of 0 leaves the field's own font.
QImage drawn(QWidget *field, const Scene &scene, int pixelSize = 0)
{
    // The font is set before the field is shown and before any step, so typing, scrolling and
    // clicks all happen in the face that is drawn in the end.
    if (pixelSize > 0) {
        QFont font = field->font();
        font.setPixelSize(pixelSize);
        field->setFont(font);
    }
    Host host(field);
    host.focus();
    scene.steps(field);
    if (!scene.focused)
        host.window->clearFocus();
    // Both pictures are brought to one format without transparency, so that comparing them pixel
    // by pixel compares visible colours alone.
    return field->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pictures of different sizes count as wholly different: for a field of 300 by 21 that is 6300,
// never 0. The early return also keeps the loop from reading outside the second image.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// A paint device that only counts the characters drawn on it.
class CountingEngine : public QPaintEngine
{
public:
    // By claiming every feature the engine gets text as text items; QPainter may emulate what an
    // engine says it lacks, and text could then arrive as shapes that are not counted.
    CountingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}
    // The answer must be true, since QPainter refuses to draw on a device whose engine does not
    // begin.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Changes of state, the clip among them, are ignored. Characters sent to the engine therefore
    // count even where a clip would hide them, so the count tells what the field asked to draw,
    // not what would be seen.
    void updateState(const QPaintEngineState &) override {}
    // Pictures and shapes, such as a frame or the ground of a selection, are dropped here and in
    // the functions below, so they add nothing to the count.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        // The length is in UTF-16 units, and a run that is drawn twice, once plain and once as
        // selected, counts twice.
        characters += item.text().size();
    }
    Type type() const override { return QPaintEngine::User; }

    // Nothing sets this back to zero, so a device measures a single paint; a second one would add
    // to the first.
    qsizetype characters = 0;
};

class CountingDevice : public QPaintDevice
{
public:
    explicit CountingDevice(QSize size)
        : m_size(size)
    {}
    // The function is const but has to hand out an engine that can be changed, which is why the
    // engine is mutable. It lives inside the device, and so must not be used after it.
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    // QPainter and QWidget::render learn the size and resolution of the device from here. 96 dots
    // per inch and a ratio of 1 keep one unit of the field equal to one unit of the device.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric expects the ratio as a whole number multiplied by Qt's scale, so a ratio
            // of 1 is the scale itself.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
};

// Puts separators into the list as "-", so one comparison checks captions, order and grouping
// together. Access key marks are kept: "Cor&tar" and "Cortar" differ.
QStringList captions(const QMenu *menu)
{
    QStringList list;
    for (const QAction *a : menu->actions())
        list.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data is not a test but
// fills the table of rows for the one it is named after, so the two names must be changed
// together.
class TestLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsQtsField_data();
    void drawsAsQtsField();
    void drawsAsQtsFieldInAFaceOfFractionalWidths_data();
    void drawsAsQtsFieldInAFaceOfFractionalWidths();
    void aPaintDrawsOnlyWhatIsInView_data();
    void aPaintDrawsOnlyWhatIsInView();
    void undoTakesBackTheLastEditAndASecondUndoRedoesIt_data();
    void undoTakesBackTheLastEditAndASecondUndoRedoesIt();
    void contextMenuIsWindowsOwn();
    void limitHoldsForKeysAndPastes();
    void tabAndClicksSelect();
    void keysMoveAndSelectAsOnWindows_data();
    void keysMoveAndSelectAsOnWindows();
    void screenReaderReadsAndEditsTheField();
    void contextMenusShowNoPictures_data();
    void contextMenusShowNoPictures();
    void aReadOnlyFieldDoesNotBlink();
    void theInputMethodHearsOfEveryMove();
};

void TestLineEdit::drawsAsQtsField_data()
{
    QTest::addColumn<int>("scene");
    for (int i = 0; i < int(std::size(kScenes)); ++i)
        QTest::newRow(kScenes[i].name) << i;
}

void TestLineEdit::drawsAsQtsField()
{
    QFETCH(int, scene);
    const QImage qt = drawn(new QLineEdit, kScenes[scene]);
    const QImage ours = drawn(new tk::LineEdit, kScenes[scene]);
    const int differing = differingPixels(qt, ours);
    // The pictures go to the current folder before the check below, because a failing QVERIFY2
    // leaves the function at once. They are written only on a mismatch, so a passing run leaves no
    // files.
    if (differing) {
        qt.save(QStringLiteral("lineedit-%1-qt.png").arg(scene));
        ours.save(QStringLiteral("lineedit-%1-ours.png").arg(scene));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

// The program's face scaled to sizes between its strikes has advances of fractions of a pixel:
// a scrolled line still stands where Qt's field, which lays out all of it, puts it.
void TestLineEdit::drawsAsQtsFieldInAFaceOfFractionalWidths_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("pixelSize");
    // Every scene is taken once at each size, under names such as "Arabic, 14 px".
    for (int i = 0; i < int(std::size(kScenes)); ++i) {
        for (const int size : {14, 17})
            QTest::addRow("%s, %d px", kScenes[i].name, size) << i << size;
    }
}

void TestLineEdit::drawsAsQtsFieldInAFaceOfFractionalWidths()
{
    QFETCH(int, scene);
    QFETCH(int, pixelSize);
    // At another size the scenes' clicks fall on other letters than in the default font. That does
    // no harm, as the two fields are compared only with each other at the same size.
    const QImage qt = drawn(new QLineEdit, kScenes[scene], pixelSize);
    const QImage ours = drawn(new tk::LineEdit, kScenes[scene], pixelSize);
    const int differing = differingPixels(qt, ours);
    if (differing) {
        qt.save(QStringLiteral("lineedit-%1-%2px-qt.png").arg(scene).arg(pixelSize));
        ours.save(QStringLiteral("lineedit-%1-%2px-ours.png").arg(scene).arg(pixelSize));
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

// Even the shortest line, 100 characters, is longer than the field shows. The three rows at the
// limit put the view at the end, at the start and in the middle, where text is hidden on one side
// or on both.
void TestLineEdit::aPaintDrawsOnlyWhatIsInView_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("caret");
    QTest::newRow("100, caret at the end") << 100 << 100;
    QTest::newRow("10 000, caret at the end") << 10000 << 10000;
    QTest::newRow("the limit, caret at the end") << 32767 << 32767;
    QTest::newRow("the limit, caret at the start") << 32767 << 0;
    QTest::newRow("the limit, caret in the middle") << 32767 << 16000;
}

// However long the line, a paint draws about what the field shows: a 300-pixel field shows
// some sixty characters of it.
void TestLineEdit::aPaintDrawsOnlyWhatIsInView()
{
    QFETCH(int, length);
    QFETCH(int, caret);
    auto *field = new tk::LineEdit;
    Host host(field);
    host.focus();
    field->setText(longLine(length));
    field->setCursorPosition(caret);
    // The negative length reaches backwards: caret 16000 asks for 11000 to 16000, caret 100 for
    // the whole line, and caret 0 for a length of 0, no selection at all.
    field->setSelection(caret, -std::min(caret, 5000)); // a selection reaching out of view
    CountingDevice device(field->size());
    field->render(&device);
    // The lower bound catches a paint that draws no text, which would otherwise pass as very
    // economical. The upper one allows for runs drawn twice: sixty characters plain and again as
    // selected are 120, still far below a line of thousands.
    QVERIFY2(device.engine.characters > 40 && device.engine.characters < 200,
             qPrintable(QStringLiteral("%1 characters drawn").arg(device.engine.characters)));
}

void TestLineEdit::undoTakesBackTheLastEditAndASecondUndoRedoesIt_data()
{
    QTest::addColumn<QString>("before"); // the field's text, the caret at its end
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("after");
    // The order counts: the test function cannot see these names and switches on the bare numbers,
    // Typing being 0 and TypingOverSelection 5. A new kind belongs at the end, with a case of its
    // own there.
    enum { Typing, Backspaces, Deletes, Paste, Cut, TypingOverSelection };
    QTest::newRow("a typed run") << QStringLiteral("hola ") << int(Typing)
                                 << QStringLiteral("hola mundo");
    // Four backspaces take "undo" and leave "hola m". One Undo must bring all four letters back,
    // so the run is a single edit.
    QTest::newRow("a run of backspaces")
        << QStringLiteral("hola mundo") << int(Backspaces) << QStringLiteral("hola m");
    QTest::newRow("a run of deletes")
        << QStringLiteral("hola mundo") << int(Deletes) << QStringLiteral("hola ");
    QTest::newRow("a paste") << QStringLiteral("hola ") << int(Paste)
                             << QStringLiteral("hola pegado");
    QTest::newRow("a cut") << QStringLiteral("hola mundo") << int(Cut) << QStringLiteral("hola ");
    QTest::newRow("typing over a selection")
        << QStringLiteral("hola mundo") << int(TypingOverSelection) << QStringLiteral("hola tú");
}

void TestLineEdit::undoTakesBackTheLastEditAndASecondUndoRedoesIt()
{
    QFETCH(QString, before);
    QFETCH(int, edit);
    QFETCH(QString, after);
    // The field is never shown; the keys are sent straight to it, so it needs neither a window nor
    // the focus.
    tk::LineEdit field;
    field.setText(before);
    // A text set by the program is not an edit, so there is nothing to undo yet. Without this, an
    // Undo left over from setText could pass for the one under test.
    QVERIFY(!field.isUndoAvailable());
    switch (edit) {
    case 0:
        type(&field, QStringLiteral("mundo"));
        break;
    case 1:
        press(&field, Qt::Key_Backspace, 4);
        break;
    case 2:
        // With the caret at 5, before "mundo", each Delete takes the next letter and the caret
        // stays, so five presses leave "hola ".
        field.setCursorPosition(5);
        press(&field, Qt::Key_Delete, 5);
        break;
    case 3:
        QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
        press(&field, Qt::Key_V, 1, Qt::ControlModifier);
        break;
    case 4:
        // Start 5 and length 5 select "mundo" in "hola mundo".
        field.setSelection(5, 5);
        press(&field, Qt::Key_X, 1, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mundo"));
        break;
    case 5:
        field.setSelection(5, 5);
        // "t" replaces the selection and "ú" follows it, yet both must belong to one edit: a
        // single Undo has to return to "hola mundo", not to "hola t" or "hola ".
        type(&field, QStringLiteral("tú"));
        break;
    }
    QCOMPARE(field.text(), after);
    QVERIFY(field.isUndoAvailable());
    // With one level, Undo exchanges the text with the one kept from before the edit, so three
    // presses in a row give before, after and before again.
    press(&field, Qt::Key_Z, 1, Qt::ControlModifier);
    QCOMPARE(field.text(), before);
    press(&field, Qt::Key_Z, 1, Qt::ControlModifier);
    QCOMPARE(field.text(), after);
    press(&field, Qt::Key_Backspace, 1, Qt::AltModifier); // Windows' other Undo key
    QCOMPARE(field.text(), before);
    // Setting the text anew forgets it, as on Windows.
    field.setText(QStringLiteral("otra"));
    QVERIFY(!field.isUndoAvailable());
    press(&field, Qt::Key_Z, 1, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("otra"));
}

void TestLineEdit::contextMenuIsWindowsOwn()
{
    auto *field = new tk::LineEdit;
    Host host(field);
    host.focus();
    // The text is typed and not set, because only an edit by the user can be undone; after setText
    // the first entry of the menu would be disabled.
    type(field, QStringLiteral("hola mundo"));
    field->setSelection(0, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            field->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(field, &click);
    // The event returns while the menu is still open, so the menu has to be a popup that does not
    // wait for a choice; otherwise the test would hang in the line above.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(captions(menu),
             (QStringList{QStringLiteral("&Deshacer"), QStringLiteral("-"),
                          QStringLiteral("Cor&tar"), QStringLiteral("&Copiar"),
                          QStringLiteral("&Pegar"), QStringLiteral("Borrar"), QStringLiteral("-"),
                          QStringLiteral("Seleccionar todo")}));
    // All entries can be used here because each has its ground: a typed run to undo, four
    // characters selected, text on the clipboard, and more text left to select.
    for (QAction *a : menu->actions())
        QVERIFY2(a->isSeparator() || a->isEnabled(), qPrintable(a->text()));
    // Delete takes the selection away, and Undo brings it back.
    menu->actions().at(5)->trigger();
    // Triggering the action from code does not close the popup, which would otherwise stay open
    // over the next steps. Separators count as actions: position 5 is "Borrar", after the undo
    // entry, a separator, cut, copy and paste.
    menu->close();
    QCOMPARE(field->text(), QStringLiteral(" mundo"));
    field->undo();
    QCOMPARE(field->text(), QStringLiteral("hola mundo"));

    // With nothing selected, only what can be done is offered.
    field->setText(QString());
    // The clipboard is shared with the whole program and still holds "pegado"; unless it is
    // emptied, Paste would rightly be enabled.
    QGuiApplication::clipboard()->clear();
    // The caller owns the menu made here, hence the scoped pointer. It is never shown; the state
    // of its actions is enough.
    QScopedPointer<QMenu> empty(field->createStandardContextMenu());
    QStringList enabled;
    for (const QAction *a : empty->actions()) {
        if (!a->isSeparator() && a->isEnabled())
            enabled.append(a->text());
    }
    // Select All is off too, since an empty field has nothing to select.
    QCOMPARE(enabled, QStringList());
}

void TestLineEdit::limitHoldsForKeysAndPastes()
{
    tk::LineEdit field;
    QCOMPARE(field.maxLength(), 32767);
    // Text set by the program is held to the limit as well: of 40 000 characters the first 32 767
    // stay.
    field.setText(longLine(40000));
    QCOMPARE(field.text().size(), 32767);
    // 32 760 characters leave room for seven, so of the ten pasted only "0123456" goes in: a paste
    // that does not fit is cut, not refused.
    field.setText(longLine(32760));
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
    field.paste();
    QCOMPARE(field.text(), longLine(32760) + QStringLiteral("0123456"));
    type(&field, QStringLiteral("abc"));
    QCOMPARE(field.text().size(), 32767);
    // Room made by a selection is room to type.
    field.setSelection(0, 3);
    type(&field, QStringLiteral("xy"));
    // Three characters gave way to two: 32 767 - 3 + 2 = 32 766. The line began with "palabra0";
    // without "pal" and with "xy" in front it begins with "xyabra0".
    QCOMPARE(field.text().size(), 32766);
    QVERIFY(field.text().startsWith(QStringLiteral("xyabra0")));
}

void TestLineEdit::tabAndClicksSelect()
{
    auto *window = new QWidget;
    // The layout makes both fields children of the window, so this one pointer frees everything,
    // also when a check fails halfway.
    std::unique_ptr<QWidget> owner(window);
    auto *layout = new QVBoxLayout(window);
    auto *a = new tk::LineEdit;
    auto *b = new tk::LineEdit;
    layout->addWidget(a);
    layout->addWidget(b);
    b->setText(QStringLiteral("nevadaGUIA"));
    // The caret starts inside the text with nothing selected, so the selection found after Tab can
    // only come from Tab.
    b->setCursorPosition(2);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    a->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(b->selectedText(), QStringLiteral("nevadaGUIA"));
    // A click keeps what it clicked, and leaving the field forgets the selection.
    QTest::keyClick(b, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), a);
    QVERIFY(!b->hasSelectedText());
    // The point is four pixels from the left edge, by the first letter, so the caret must come to
    // 0. The field gains the focus by this click, and that must not select everything as Tab does.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    QCOMPARE(b->cursorPosition(), 0);
    QVERIFY(!b->hasSelectedText());
    // A double click takes the word, a third click right after it the whole line.
    b->setText(QStringLiteral("hola mundo"));
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QCOMPARE(b->selectedText(), QStringLiteral("hola"));
    // Sent right after the double click and at the same point, so it counts as the third click of
    // a series and widens the selection from the word to the line.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QCOMPARE(b->selectedText(), QStringLiteral("hola mundo"));
}

void TestLineEdit::keysMoveAndSelectAsOnWindows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The last three columns are what is expected after the key: the caret, the selected text and
    // the whole text.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("after");
    // Positions in this text: "uno" is 0 to 3, the comma 3, a blank 4, "dos" 5 to 8, two blanks 8
    // and 9, "tres" 10 to 14. A word step to the right stops before a sign, 0 to 3, but from the
    // sign it passes the blank as well, 3 to 5.
    const QString t = QStringLiteral("uno, dos  tres");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+Right to the next word")
        << t << 0 << int(Qt::Key_Right) << ctrl << 3 << QString() << t;
    QTest::newRow("Ctrl+Right past signs and blanks")
        << t << 3 << int(Qt::Key_Right) << ctrl << 5 << QString() << t;
    QTest::newRow("Ctrl+Right past two blanks")
        << t << 5 << int(Qt::Key_Right) << ctrl << 10 << QString() << t;
    QTest::newRow("Ctrl+Left to the word's start")
        << t << 12 << int(Qt::Key_Left) << ctrl << 10 << QString() << t;
    QTest::newRow("Ctrl+Left over blanks")
        << t << 10 << int(Qt::Key_Left) << ctrl << 5 << QString() << t;
    QTest::newRow("Shift+Ctrl+Left selects the word")
        << t << 8 << int(Qt::Key_Left) << (ctrl | shift) << 5 << QStringLiteral("dos") << t;
    QTest::newRow("Shift+Home") << t << 3 << int(Qt::Key_Home) << shift << 0
                                << QStringLiteral("uno") << t;
    QTest::newRow("Shift+End") << t << 10 << int(Qt::Key_End) << shift << 14
                               << QStringLiteral("tres") << t;
    QTest::newRow("Ctrl+A") << t << 4 << int(Qt::Key_A) << ctrl << 14 << t << t;
    // From 8, after "dos", the word back to 5 goes and all blanks stay: the one before it and the
    // two after it make the three in "uno,   tres".
    QTest::newRow("Ctrl+Backspace takes the word") << t << 8 << int(Qt::Key_Backspace) << ctrl << 5
                                                   << QString() << QStringLiteral("uno,   tres");
    // The face is two UTF-16 units, so the text has length 3; one Backspace must go from 3 to 1,
    // as half a pair would be no valid character.
    QTest::newRow("Backspace takes a whole surrogate pair")
        << QStringLiteral("a🙂") << 3 << int(Qt::Key_Backspace) << 0 << 1 << QString()
        << QStringLiteral("a");
    QTest::newRow("Delete takes a letter with its accent")
        << QStringLiteral("e\u0301x") << 0 << int(Qt::Key_Delete) << 0 << 0 << QString()
        << QStringLiteral("x");
    // The letter and its combining accent are two units but one step, so the caret goes from 0 to
    // 2 and never stands at 1.
    QTest::newRow("Right steps over a letter with its accent")
        << QStringLiteral("e\u0301x") << 0 << int(Qt::Key_Right) << 0 << 2 << QString()
        << QStringLiteral("e\u0301x");
    QTest::newRow("Ctrl+B types nothing")
        << t << 3 << int(Qt::Key_B) << ctrl << 3 << QString() << t;
}

void TestLineEdit::keysMoveAndSelectAsOnWindows()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, cursor);
    QFETCH(QString, selected);
    QFETCH(QString, after);
    tk::LineEdit field;
    field.setText(text);
    field.setCursorPosition(start);
    // The key comes without text of its own, and the modifiers travel as a plain number through
    // the table, so both are turned back into Qt's types here.
    QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field.cursorPosition(), cursor);
    QCOMPARE(field.selectedText(), selected);
    QCOMPARE(field.text(), after);
}

void TestLineEdit::screenReaderReadsAndEditsTheField()
{
    auto *field = new tk::LineEdit;
    field->setAccessibleName(QStringLiteral("Línea de comandos"));
    Host host(field);
    host.focus();
    field->setText(QStringLiteral("hola mundo"));
    // Qt keeps the interface and frees it along with the field, so the test must not delete it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Línea de comandos"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("hola mundo"));
    QVERIFY(iface->state().editable && iface->state().focused && !iface->state().multiLine);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text && iface->editableTextInterface());
    QCOMPARE(text->characterCount(), 10);
    QCOMPARE(text->cursorPosition(), 10);
    int start = 0, end = 0;
    // Offset 6 is the "u" inside "mundo"; any offset within a word must give the whole word.
    QCOMPARE(text->textAtOffset(6, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("mundo"));
    // Where a character is drawn, and which character is at a point, agree.
    const QRect m = text->characterRect(5);
    // Accessibility works in screen coordinates, so the field's rectangle is moved there before
    // the comparison. Character 5 is the "m" of "mundo".
    QVERIFY(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(m));
    QCOMPARE(text->offsetAtPoint(m.center()), 5);

    // What a reader types through the field's interface lands as typed text.
    iface->editableTextInterface()->insertText(0, QStringLiteral("¡"));
    QCOMPARE(field->text(), QStringLiteral("¡hola mundo"));
    // The caret stands after the inserted sign, as it would after typing it, although it was at
    // the end of the line before.
    QCOMPARE(text->cursorPosition(), 1);
    // The inserted sign moved everything by one: "mundo" is now 6 to 11, the end not included.
    iface->editableTextInterface()->replaceText(6, 11, QStringLiteral("amigos"));
    QCOMPARE(field->text(), QStringLiteral("¡hola amigos"));
}

void TestLineEdit::contextMenusShowNoPictures_data()
{
    // The number picks the branch in the test that builds the widget; whatever is neither 0 nor 1
    // becomes the text area.
    QTest::addColumn<int>("kind");
    QTest::newRow("the toolkit's field") << 0;
    QTest::newRow("a drop-down box's editor") << 1;
    QTest::newRow("a text area") << 2;
}

// Windows' menus of edit fields and text areas have no pictures; Qt gives its own the edit-*
// pictures of the icon theme, here a theme that has them all.
void TestLineEdit::contextMenusShowNoPictures()
{
    QFETCH(int, kind);
    // The program keeps no temporary folder; the theme goes beside the test.
    QTemporaryDir themes(QDir::currentPath() + QStringLiteral("/icon-theme-XXXXXX"));
    QVERIFY(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("pintado"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    // A folder counts as an icon theme only with this index, which must name the subfolder where
    // the pictures lie.
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=pintado\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing writes the buffered text out; Qt reads the index from disk as soon as the theme is
    // in use.
    index.close();
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const char *name : {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                             "edit-delete", "edit-select-all"})
        QVERIFY(
            picture.save(theme + QStringLiteral("/16x16/actions/%1.png").arg(QLatin1String(name))));
    // Search paths and theme name belong to the whole process, so the old values are kept to be
    // put back for the tests that follow.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("pintado"));
    // Makes sure that the theme was found. Without it a mistake in the folder or the index would
    // leave all icons empty, and the test would pass without having tested anything.
    QVERIFY(QIcon::hasThemeIcon(QStringLiteral("edit-copy")));

    std::unique_ptr<QWidget> owner;
    QWidget *target = nullptr;
    if (kind == 0) {
        auto *field = new tk::LineEdit;
        field->setText(QStringLiteral("hola"));
        field->selectAll();
        owner.reset(field);
        target = field;
    } else if (kind == 1) {
        auto *box = new QComboBox;
        box->setEditable(true);
        box->lineEdit()->setText(QStringLiteral("hola"));
        box->lineEdit()->selectAll();
        owner.reset(box);
        // The event must go to the editor inside the box, for it is the editor that opens the
        // menu; the box still owns it.
        target = box->lineEdit();
    } else {
        auto *memo = new QPlainTextEdit(QStringLiteral("hola"));
        memo->selectAll();
        owner.reset(memo);
        // A text area gets its mouse and menu events through the viewport, so the event is sent
        // there and not to the area itself.
        target = memo->viewport();
    }
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(target, &click);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList pictured;
    for (const QAction *a : menu->actions()) {
        // An action may well carry an icon as long as it is told not to show it in menus; only a
        // picture that would be seen counts.
        if (!a->isSeparator() && !a->icon().isNull() && a->isIconVisibleInMenu())
            pictured.append(a->text());
    }
    // The menu is closed and the theme restored before the comparison, because a failing QCOMPARE
    // leaves the function and would skip whatever comes after it.
    menu->close();
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
    QCOMPARE(pictured, QStringList());
}

// A read-only field shows no caret, so it runs no timer to blink one (Qt's field stops it too).
void TestLineEdit::aReadOnlyFieldDoesNotBlink()
{
    auto *field = new tk::LineEdit;
    Host host(field);
    host.focus();
    QVERIFY(field->hasFocus());
    // Counts all timers registered for the field, not just the caret's, so a new timer in the
    // field for another purpose would change the numbers expected below.
    auto timers
        = [field] { return QAbstractEventDispatcher::instance()->registeredTimers(field).size(); };
    QCOMPARE(timers(), 1); // the caret blinks
    field->setReadOnly(true);
    QCOMPARE(timers(), 0);
    host.window->clearFocus();
    host.focus();
    QCOMPARE(timers(), 0);
    // The field has the focus already, so the blinking must start again from the change of mode
    // alone, with no focus event to set it off.
    field->setReadOnly(false);
    QCOMPARE(timers(), 1);
}

// An input method (a composition window, an on-screen keyboard) follows the caret: it is told
// whenever the caret, the selection or the text moved.
void TestLineEdit::theInputMethodHearsOfEveryMove()
{
    auto *field = new tk::LineEdit;
    Host host(field);
    host.focus();
    // The input method talks to the focus object, and that may be set a little after the window
    // becomes active, hence the wait before the spy begins to count.
    QTRY_COMPARE(QGuiApplication::focusObject(), field);
    QSignalSpy moved(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
    type(field, QStringLiteral("abc"));
    // One signal for each key: a repeated one would give more than three, a missed one fewer.
    QCOMPARE(moved.size(), 3);
    press(field, Qt::Key_Home);
    press(field, Qt::Key_End, 1, Qt::ShiftModifier);
    // The spy goes on counting: three for the letters, one for Home and one for the selection made
    // by Shift+End.
    QCOMPARE(moved.size(), 5);
    // The input method holds the rectangle in window coordinates and the field in its own, so the
    // latter is shifted by the field's place in the window, which Host sets to (2, 4).
    QCOMPARE(QGuiApplication::inputMethod()->cursorRectangle().toRect(),
             field->cursorRect().translated(field->mapTo(host.window.get(), QPoint())));
    QInputMethodQueryEvent query(Qt::ImAbsolutePosition | Qt::ImEnabled);
    QCoreApplication::sendEvent(field, &query);
    // Shift+End left the caret after "abc", so the position is 3.
    QCOMPARE(query.value(Qt::ImAbsolutePosition).toInt(), 3);
    field->setEnabled(false);
    // The same event is sent again and its answers are overwritten; a disabled field must report
    // that it takes no input.
    QCoreApplication::sendEvent(field, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
}

NEVGUIA_TEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"
