// The keys of a Windows desktop that belong to windows rather than to controls, played with
// the keyboard alone: F10 and Alt alone put the keyboard on the menu bar, Escape closes a
// dialog and gives the keyboard back, an explanation asked for with the keyboard never hides
// the control that has the focus, and the focus mark stands out on every swatch.

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "shell/Unit1.h"
#include "toolkit/kernel/events.h"
#include "toolkit/kernel/form.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

using testing::keyTarget;
using testing::press;
using testing::windowNamed;

// Alt pressed and released with no key between, as the window system reports it: the press
// already carries the Alt modifier, the release still does.
void altAlone()
{
    QWidget *target = keyTarget();
    QVERIFY2(target, "no window has the keyboard");
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Alt, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, keyTarget(), Qt::Key_Alt, QString(), Qt::AltModifier);
    QCoreApplication::processEvents();
}

QMenuBar *menuBar()
{
    return Form1 ? Form1->findChild<QMenuBar *>(QStringLiteral("MainMenu1")) : nullptr;
}

// Puts the keyboard where a row starts: "start" (the Status button), "status" (the status
// window's command line), "channel" (the channel text).
QWidget *placeKeyboard(const QString &where)
{
    if (where == QLatin1String("start"))
        return QApplication::focusWidget();
    press(Qt::Key_Space);
    if (where == QLatin1String("status"))
        return QApplication::focusWidget();
    press(Qt::Key_Return);
    // The channel text: Tab from the channel's command line.
    for (int i = 0; i < 6; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->objectName() == QLatin1String("Memo1"))
            break;
        press(Qt::Key_Tab);
    }
    return QApplication::focusWidget();
}

// The contrast ratio of two colours as WCAG 2 defines it, from their relative luminances.
double luminance(QColor c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

// What a screen reader has of a focus stop: its name, description, value and text.
QStringList spokenAt(QWidget *w)
{
    QStringList said;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return said;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        said << plain(iface->text(t));
    if (QAccessibleTextInterface *text = iface->textInterface())
        said << plain(text->text(0, text->characterCount()));
    return said;
}

// Everything a window shows in words: its labels, buttons and text areas, and what its
// pictures name of the things drawn on them.
QStringList shownIn(QWidget *window)
{
    QStringList shown;
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->isVisible() && !label->text().isEmpty())
            shown << plain(label->text());
        const QStringList parts = label->property("accessibleParts").toStringList();
        for (const QString &part : parts)
            shown << plain(part.section(QLatin1Char(' '), 1));
    }
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isVisible() && !button->text().isEmpty())
            shown << plain(button->text());
    }
    const auto areas = window->findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *area : areas) {
        if (area->isVisible() && !area->toPlainText().isEmpty())
            shown << plain(area->toPlainText());
    }
    return shown;
}

// Whether a shown text is said at some stop: the whole of it, or, for a chart's row ("name:
// 96 %"), its name and its value together.
bool isSaid(const QString &shown, const QStringList &said)
{
    QStringList pieces
        = shown.split(QRegularExpression(QStringLiteral("[:%]")), Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece = piece.trimmed();
    pieces.removeAll(QString());
    for (const QString &at : said) {
        if (at.contains(shown))
            return true;
        if (pieces.size() > 1
            && std::all_of(pieces.cbegin(), pieces.cend(),
                           [&at](const QString &piece) { return at.contains(piece); }))
            return true;
    }
    return false;
}

// Opens a window the way a user gets there: the about window and the graphic panel from their
// menu entries, the working modeller from the about window's button, others as shown.
void openTheWayAUserDoes(const QString &window)
{
    if (window == QLatin1String("TForm6") || window == QLatin1String("TForm11")) {
        testing::trigger(QStringLiteral("AboutmIRC1"));
        if (window == QLatin1String("TForm11")) {
            QWidget *about = windowNamed(QStringLiteral("TForm6"));
            QVERIFY(QTest::qWaitFor([about] { return QApplication::activeWindow() == about; }));
            auto *modeller = about->findChild<QAbstractButton *>(QStringLiteral("Button2"));
            QVERIFY(modeller);
            modeller->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Space);
        }
    } else if (window == QLatin1String("TForm8")) {
        testing::trigger(QStringLiteral("Panelgrfico1"));
    } else {
        auto *form = qobject_cast<tk::Form *>(windowNamed(window));
        QVERIFY(form);
        form->showForm();
    }
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_session = std::make_unique<testing::Session>(); }
    void cleanup()
    {
        testing::closePopups();
        m_session.reset();
    }

    void menuBarFromTheKeyboard_data();
    void menuBarFromTheKeyboard();
    void altAloneThenAMnemonicOpensThatMenu();
    void escapeClosesEachWindow_data();
    void escapeClosesEachWindow();
    void escapeLeavesTheMainWindow();
    void explanationsLeaveTheFocusInSight_data();
    void explanationsLeaveTheFocusInSight();
    void theFocusMarkStandsOutOnEverySwatch();
    void keysAreToldWhereTheyAreNotObvious_data();
    void keysAreToldWhereTheyAreNotObvious();
    void everythingShownIsWithinReach_data();
    void everythingShownIsWithinReach();
    void theArrowsGoThroughWhatAPictureShows_data();
    void theArrowsGoThroughWhatAPictureShows();

private:
    std::unique_ptr<testing::Session> m_session;
};

void TestWindowKeys::menuBarFromTheKeyboard_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("f10");
    for (const char *where : {"start", "status", "channel"}) {
        QTest::addRow("%s, F10", where) << QString::fromLatin1(where) << true;
        QTest::addRow("%s, Alt alone", where) << QString::fromLatin1(where) << false;
    }
}

// The keyboard arrives on the menu bar with the first title highlighted and no menu open; Down
// opens that menu, Escape closes it, and Escape again (or the same key again) gives the
// keyboard back to the control it came from.
void TestWindowKeys::menuBarFromTheKeyboard()
{
    QFETCH(QString, where);
    QFETCH(bool, f10);
    QWidget *from = placeKeyboard(where);
    QVERIFY(from);
    QMenuBar *bar = menuBar();
    QVERIFY(bar);
    const auto enter = [f10] {
        if (f10)
            press(Qt::Key_F10);
        else
            altAlone();
    };
    enter();
    QVERIFY(bar->hasFocus());
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("File1"));
    QVERIFY(!QApplication::activePopupWidget());

    press(Qt::Key_Right);
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("View1"));
    press(Qt::Key_Down);
    QVERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("View1"));
    press(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(bar->hasFocus());
    press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), from);
    QVERIFY(!bar->activeAction());

    // The key that brought it there takes it away again.
    enter();
    QVERIFY(bar->hasFocus());
    enter();
    QCOMPARE(QApplication::focusWidget(), from);
    QVERIFY(Form1->isVisible());
}

// Alt alone and then a title's letter opens that menu, and Alt+V still does at once.
void TestWindowKeys::altAloneThenAMnemonicOpensThatMenu()
{
    placeKeyboard(QStringLiteral("status"));
    altAlone();
    press(Qt::Key_V);
    QVERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("View1"));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    press(Qt::Key_V, Qt::AltModifier);
    QVERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("View1"));
}

void TestWindowKeys::escapeClosesEachWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("opening");
    QTest::newRow("options") << QStringLiteral("TForm12") << QStringLiteral("SelectServer1");
    QTest::newRow("colours") << QStringLiteral("TForm5") << QStringLiteral("ColorsAltK1");
    QTest::newRow("connection") << QStringLiteral("TForm13") << QStringLiteral("F5");
    QTest::newRow("about") << QStringLiteral("TForm6") << QStringLiteral("AboutmIRC1");
    QTest::newRow("graphic panel") << QStringLiteral("TForm8") << QStringLiteral("Panelgrfico1");
    QTest::newRow("input request") << QStringLiteral("TForm7") << QStringLiteral("Unirseauncanal1");
    QTest::newRow("channel central") << QStringLiteral("TForm9") << QStringLiteral("Alt+Enter");
    QTest::newRow("working modeller") << QStringLiteral("TForm11") << QStringLiteral("modeller");
    QTest::newRow("phone") << QStringLiteral("TForm10") << QStringLiteral("phone");
}

// Escape does what the close box does and the keyboard goes back to where it came from; never
// into the info window.
void TestWindowKeys::escapeClosesEachWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, opening);
    QWidget *const channelText = placeKeyboard(QStringLiteral("channel"));
    QWidget *from = channelText;
    QVERIFY(from);
    if (opening == QLatin1String("F5")) {
        press(Qt::Key_F5);
    } else if (opening == QLatin1String("Alt+Enter")) {
        press(Qt::Key_Return, Qt::AltModifier);
    } else if (opening == QLatin1String("modeller")) {
        testing::action(QStringLiteral("AboutmIRC1"))->trigger();
        QWidget *about = windowNamed(QStringLiteral("TForm6"));
        QVERIFY(QTest::qWaitFor([about] { return QApplication::activeWindow() == about; }));
        from = about->findChild<QWidget *>(QStringLiteral("Button2"));
        QVERIFY(from);
        from->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
    } else if (opening == QLatin1String("phone")) {
        testing::action(QStringLiteral("EnviarunSMSSenD1"))->trigger();
        QWidget *prompt = windowNamed(QStringLiteral("TForm7"));
        QVERIFY(QTest::qWaitFor([prompt] { return QApplication::activeWindow() == prompt; }));
        QTest::keyClicks(keyTarget(), QStringLiteral("hola"));
        QWidget *ok = prompt->findChild<QWidget *>(QStringLiteral("Button1"));
        QVERIFY(ok);
        for (int i = 0; i < 10 && !ok->hasFocus(); ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Space);
    } else {
        testing::action(opening)->trigger();
    }
    QWidget *w = windowNamed(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QVERIFY(w->isVisible());

    press(Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([w] { return !w->isVisible(); }));
    QVERIFY(QTest::qWaitFor(
        [w] { return QApplication::activeWindow() && QApplication::activeWindow() != w; }));
    QVERIFY(QApplication::activeWindow() != Form4);
    QVERIFY(!Form4->memo1()->hasFocus());
    // A window it came from that has closed meanwhile hands on to the one that window came from.
    QCOMPARE(QApplication::focusWidget(), from->isVisible() ? from : channelText);
    QVERIFY(Form1->isVisible());
}

// The main window and its MDI children stay: Escape has other work there.
void TestWindowKeys::escapeLeavesTheMainWindow()
{
    for (const QString &where : {QStringLiteral("start"), QStringLiteral("status")}) {
        QWidget *from = placeKeyboard(where);
        press(Qt::Key_Escape);
        QVERIFY(Form1->isVisible());
        QVERIFY(!tk::programEnded());
        QVERIFY(from->isVisible());
    }
}

void TestWindowKeys::explanationsLeaveTheFocusInSight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::newRow("options") << QStringLiteral("TForm12") << QStringLiteral("SelectServer1");
    QTest::newRow("connection") << QStringLiteral("TForm13")
                                << QStringLiteral("Gestordeconexiones1");
}

// Every Tab stop that explains itself on arrival brings the info window in front without
// covering the control; a click afterwards shows the info window where it stood before.
void TestWindowKeys::explanationsLeaveTheFocusInSight()
{
    QFETCH(QString, window);
    QFETCH(QString, entry);
    // The info window where the mouse knows it.
    testing::trigger(QStringLiteral("Connect1"));
    QVERIFY(Form4->isVisible());
    const QPoint home = Form4->pos();
    Form4->hide();
    testing::trigger(entry);
    QWidget *w = windowNamed(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    int explained = 0;
    QList<QWidget *> seen;
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == w);
        if (seen.contains(focus))
            break;
        seen.append(focus);
        if (!Form4->isVisible())
            continue;
        ++explained;
        const QRect control(focus->mapToGlobal(QPoint(0, 0)), focus->size());
        QVERIFY2(!Form4->frameGeometry().intersects(control), qPrintable(focus->objectName()));
        QVERIFY(Form4->screen()->availableGeometry().contains(Form4->frameGeometry()));
    }
    QVERIFY(explained > 0);
    const quint64 shown = helpShownCount();
    testing::click(seen.first());
    QVERIFY(helpShownCount() > shown);
    QCOMPARE(Form4->pos(), home);
}

// The dotted focus mark drawn on a swatch while the keyboard is on it: every pixel of it has a
// contrast of at least 3:1 against the swatch's colour, for each of the sixteen.
void TestWindowKeys::theFocusMarkStandsOutOnEverySwatch()
{
    testing::trigger(QStringLiteral("ColorsAltK1"));
    QWidget *colours = windowNamed(QStringLiteral("TForm5"));
    QVERIFY(colours);
    QVERIFY(QTest::qWaitFor([colours] { return QApplication::activeWindow() == colours; }));
    int swatches = 0;
    for (int i = 1; i <= 16; ++i) {
        auto *swatch = colours->findChild<QWidget *>(QStringLiteral("Panel%1").arg(i));
        QVERIFY(swatch);
        const QColor colour = swatch->property("color").value<QColor>();
        QVERIFY(colour.isValid());
        const QImage plain = testing::rendering(swatch);
        tk::focusByKeyboard(swatch);
        QVERIFY(swatch->hasFocus());
        const QImage marked = testing::rendering(swatch);
        QCOMPARE(marked.size(), plain.size());
        int markPixels = 0;
        double worst = 21.0;
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++markPixels;
                worst = std::min(worst, contrast(QColor(marked.pixel(x, y)), colour));
            }
        }
        QVERIFY2(markPixels > 0, qPrintable(colour.name()));
        QVERIFY2(worst >= 3.0,
                 qPrintable(QStringLiteral("%1: %2:1").arg(colour.name()).arg(worst)));
        ++swatches;
    }
    QCOMPARE(swatches, 16);
}

void TestWindowKeys::keysAreToldWhereTheyAreNotObvious_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("toolTip");
    const QString menuKey = QStringLiteral("Mayús+F10 o la tecla de menú: ");
    QTest::newRow("status log") << QStringLiteral("TForm3") << QStringLiteral("Memo1")
                                << menuKey + QStringLiteral("menú contextual") << true;
    QTest::newRow("channel text") << QStringLiteral("TForm2") << QStringLiteral("Memo1")
                                  << menuKey
            + QStringLiteral("qué hace el botón derecho; Alt+Intro: Channel Central")
                                  << true;
    QTest::newRow("nick list") << QStringLiteral("TForm2") << QStringLiteral("ListBox1")
                               << QStringLiteral("Intro: qué hace el doble clic; ") + menuKey
            + QStringLiteral("qué hace el botón derecho")
                               << true;
    QTest::newRow("swatch") << QStringLiteral("TForm5") << QStringLiteral("Panel1")
                            << QStringLiteral(
                                   "Flechas: otro color; Espacio o Intro: su explicación")
                            << true;
    // A hot spot shows its own name as its tool-tip; the keys go to the screen reader.
    QTest::newRow("hot spot") << QStringLiteral("TForm1") << QStringLiteral("Image3")
                              << QStringLiteral("Flechas izquierda y derecha: otro botón; Intro o "
                                                "Espacio: pulsarlo")
                              << false;
}

// Arriving with the keyboard, the control's keys show as its tool-tip; a screen reader has
// them as its description all along. The mouse never sees them.
void TestWindowKeys::keysAreToldWhereTheyAreNotObvious()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QFETCH(bool, toolTip);
    QWidget *target = nullptr;
    if (form == QLatin1String("TForm5")) {
        testing::trigger(QStringLiteral("ColorsAltK1"));
        QWidget *colours = windowNamed(form);
        QVERIFY(QTest::qWaitFor([colours] { return QApplication::activeWindow() == colours; }));
        target = colours->findChild<QWidget *>(control);
        QVERIFY(target);
        QCOMPARE(target->accessibleDescription(), hint);
        QVERIFY(!QToolTip::isVisible());
        press(Qt::Key_F6);
        QVERIFY(QTest::qWaitFor([] {
            return QApplication::focusWidget()
                && QApplication::focusWidget()->objectName().startsWith(QLatin1String("Panel"));
        }));
        target = QApplication::focusWidget();
        hint = target->accessibleDescription();
    } else if (form == QLatin1String("TForm1")) {
        target = Form1->findChild<QWidget *>(control);
        QVERIFY(target);
        for (int i = 0; i < 4 && !target->hasFocus(); ++i) {
            press(Qt::Key_F6);
            for (int j = 0; j < 20 && QApplication::focusWidget()
                 && QApplication::focusWidget()->objectName().startsWith(QLatin1String("Image"))
                 && !target->hasFocus();
                 ++j)
                press(Qt::Key_Right);
        }
    } else {
        placeKeyboard(QStringLiteral("status"));
        if (form == QLatin1String("TForm2"))
            press(Qt::Key_Return);
        QWidget *window = windowNamed(form);
        QVERIFY(window);
        target = window->findChild<QWidget *>(control);
        QVERIFY(target);
        for (int i = 0; i < 8 && !target->hasFocus(); ++i)
            press(Qt::Key_Tab);
    }
    QVERIFY(target->hasFocus());
    QCOMPARE(target->accessibleDescription(), hint);
    if (toolTip) {
        QVERIFY(
            QTest::qWaitFor([hint] { return QToolTip::isVisible() && QToolTip::text() == hint; }));
        // The mouse arriving on it shows nothing of the kind.
        QToolTip::hideText();
        target->clearFocus();
        testing::click(target);
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != hint);
    } else {
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != hint);
    }
}

void TestWindowKeys::everythingShownIsWithinReach_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << QStringLiteral("TForm6");
    QTest::newRow("graphic panel") << QStringLiteral("TForm8");
    QTest::newRow("working modeller") << QStringLiteral("TForm11");
    QTest::newRow("phone") << QStringLiteral("TForm10");
}

// Moving the focus with Tab, F6 and the arrows alone, every text the window shows is the name,
// description or text of some stop on the way; and the window is no trap: Escape closes it.
void TestWindowKeys::everythingShownIsWithinReach()
{
    QFETCH(QString, window);
    openTheWayAUserDoes(window);
    if (QTest::currentTestFailed())
        return;
    QWidget *w = windowNamed(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    const QStringList shown = shownIn(w);
    QVERIFY(!shown.isEmpty());

    QStringList said;
    int stops = 0;
    const auto note = [&] {
        if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == w) {
            said << spokenAt(focus);
            ++stops;
        }
    };
    note();
    for (int step = 0; step < 6; ++step) {
        press(Qt::Key_Tab);
        note();
    }
    // Round the window's parts, and in each part along its columns with the arrows.
    const int walk[] = {Qt::Key_Home, Qt::Key_Down, Qt::Key_Home, Qt::Key_Right, Qt::Key_Down,
                        Qt::Key_End,  Qt::Key_Up,   Qt::Key_End,  Qt::Key_Left,  Qt::Key_Up};
    for (int round = 0; round < 6; ++round) {
        press(Qt::Key_F6);
        note();
        for (const int key : walk) {
            for (int step = 0; step < (key == Qt::Key_Home || key == Qt::Key_End ? 1 : 8); ++step) {
                press(key);
                note();
            }
        }
    }
    QVERIFY(stops > 0);
    for (const QString &text : shown)
        QVERIFY2(isSaid(text, said),
                 qPrintable(text + QStringLiteral(" / ") + said.join(QStringLiteral(" | "))));

    press(Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([w] { return !w->isVisible(); }));
}

void TestWindowKeys::theArrowsGoThroughWhatAPictureShows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("things");
    QTest::newRow("graphic panel") << QStringLiteral("TForm8") << 14;
    QTest::newRow("phone") << QStringLiteral("TForm10") << 19;
    QTest::newRow("chart") << QStringLiteral("TForm11") << 11;
}

// On a picture, Down goes through the things drawn on it in order, each marked and shown by
// name; Up goes back to the whole picture.
void TestWindowKeys::theArrowsGoThroughWhatAPictureShows()
{
    QFETCH(QString, window);
    QFETCH(int, things);
    openTheWayAUserDoes(window);
    if (QTest::currentTestFailed())
        return;
    QWidget *w = windowNamed(window);
    QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    auto *picture = w->findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(picture);
    for (int i = 0; i < 12 && !picture->hasFocus(); ++i) {
        press(Qt::Key_F6);
        for (int j = 0; j < 3 && !picture->hasFocus() && QApplication::focusWidget()
             && qobject_cast<QLabel *>(QApplication::focusWidget());
             ++j)
            press(Qt::Key_Down);
    }
    QVERIFY(picture->hasFocus());
    const QStringList listed = picture->property("accessibleParts").toStringList();
    QCOMPARE(listed.size(), things);
    const QImage whole = testing::rendering(picture);
    for (const QString &part : listed) {
        press(Qt::Key_Down);
        QVERIFY(picture->hasFocus());
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), part.section(QLatin1Char(' '), 1));
    }
    // The mark is on the last one; Up goes back through them to the whole picture.
    QVERIFY(testing::rendering(picture) != whole);
    for (int i = 0; i < things; ++i)
        press(Qt::Key_Up);
    QVERIFY(picture->hasFocus());
    QCOMPARE(testing::rendering(picture), whole);
}

NEVGUIA_TEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
