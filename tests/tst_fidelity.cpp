// What the learner sees beside the depicted client: every caption and value shows whole at the
// designed geometry, every control draws with the program's classic style, text areas filled at
// creation open at their first line, the MDI area's client edge and child captions look
// classic, and the texts that Qt itself supplies are Spanish.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The text as drawn: a single "&" marks the mnemonic and takes no room, "&&" draws one "&".
QString drawnText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Every window a learner can reach, each with its controls laid out: the start-up windows, the
// status window and the channel window.
QList<tk::Form *> everyWindow()
{
    QWidget *status = testing::openStatusWindow()->widget();
    QTest::keyClick(testing::findChild<tk::LineEdit>(status, "Edit1"), Qt::Key_Return);
    QList<tk::Form *> forms;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (auto *form = qobject_cast<tk::Form *>(w))
            forms.append(form);
    }
    for (QMdiSubWindow *sub : testing::mdiChildren()) {
        if (auto *form = qobject_cast<tk::Form *>(sub->widget()))
            forms.append(form);
    }
    for (tk::Form *form : forms) {
        if (form->kind() != tk::Kind::MdiChild)
            form->showForm();
    }
    QCoreApplication::processEvents();
    return forms;
}

struct Room
{
    int needed = 0;
    int available = 0;
};

// How wide the text is in the control's own font, and how much room the style leaves it.
bool roomFor(QWidget *w, Room &room)
{
    const QFontMetrics fm(w->font());
    QStyle *style = w->style();
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        room.needed = fm.horizontalAdvance(drawnText(box->text()));
        room.available = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).width();
        return true;
    }
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(radio);
        opt.text = radio->text();
        room.needed = fm.horizontalAdvance(drawnText(radio->text()));
        room.available = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio).width();
        return true;
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        if (button->text().isEmpty())
            return false;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        room.needed = fm.horizontalAdvance(drawnText(button->text()));
        room.available = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return false;
        // A label draws its mnemonic only when it has a buddy; otherwise "&" shows.
        const QString text = label->buddy() ? drawnText(label->text()) : label->text();
        if (label->wordWrap()) {
            room.needed = label->heightForWidth(label->width());
            room.available = label->height();
        } else {
            int widest = 0;
            for (const QString &line : text.split(QLatin1Char('\n')))
                widest = std::max(widest, fm.horizontalAdvance(line));
            room.needed = widest;
            room.available = label->contentsRect().width() - 2 * std::max(label->margin(), 0)
                - std::max(label->indent(), 0);
        }
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        if (group->title().isEmpty())
            return false;
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = group->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label
            = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        room.needed = label.right() + 1;
        room.available = group->width();
        return true;
    }
    if (auto *edit = qobject_cast<tk::LineEdit *>(w)) {
        // A drop-down box's history may hold lines longer than the box, as on Windows.
        if (edit->text().isEmpty())
            return false;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->contentsRect();
        opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
        const QRect r = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        // Qt keeps two pixels free on each side, and the caret after the last character.
        room.needed = fm.horizontalAdvance(edit->text()) + 1;
        room.available = r.width() - 2 * 2;
        return true;
    }
    return false;
}

} // namespace

class TestFidelity : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void everyCaptionShowsWhole();
    void mdiAreaHasTheClientEdge();
    void everyControlDrawsWithTheProgramsStyle();
    void outlineHighlightsTheTextOnly();
    void textAreasOpenAtTheirFirstLine_data();
    void textAreasOpenAtTheirFirstLine();
    void mdiCaptionsUseTheClassicColours();
    void qtsOwnTextsAreSpanish();
    void creditsNameOneAuthorEach();
    void picturesDrawTheirMarksClearly();
};

void TestFidelity::everyCaptionShowsWhole()
{
    QStringList cut;
    int checked = 0;
    for (tk::Form *form : everyWindow()) {
        const auto controls = form->findChildren<QWidget *>();
        for (QWidget *w : controls) {
            if (w->window() != form && !form->isAncestorOf(w))
                continue;
            Room room;
            if (!roomFor(w, room))
                continue;
            ++checked;
            if (room.needed > room.available)
                cut.append(QStringLiteral("%1.%2: needs %3 px, has %4")
                               .arg(form->objectName(), w->objectName())
                               .arg(room.needed)
                               .arg(room.available));
        }
    }
    QVERIFY2(checked > 80, qPrintable(QString::number(checked)));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

// Windows' sunken client edge: grey and dark grey on the top and left, white and the button
// face on the bottom and right, outer line first.
void TestFidelity::mdiAreaHasTheClientEdge()
{
    QMdiArea *area = Form1->findChild<QMdiArea *>();
    QVERIFY(area);
    const QImage img = area->grab().toImage();
    const int w = img.width();
    const int h = img.height();
    const QColor grey(0x80, 0x80, 0x80), dark(0x40, 0x40, 0x40), face(0xD4, 0xD0, 0xC8);
    const QColor white(Qt::white);
    const struct
    {
        const char *where;
        QPoint outer, inner;
        QColor outerColour, innerColour;
    } edges[] = {
        {"top", {w / 2, 0}, {w / 2, 1}, grey, dark},
        {"left", {0, h / 2}, {1, h / 2}, grey, dark},
        {"bottom", {w / 2, h - 1}, {w / 2, h - 2}, white, face},
        {"right", {w - 1, h / 2}, {w - 2, h / 2}, white, face},
    };
    for (const auto &edge : edges) {
        QVERIFY2(img.pixelColor(edge.outer) == edge.outerColour
                     && img.pixelColor(edge.inner) == edge.innerColour,
                 qPrintable(QStringLiteral("%1: %2 %3")
                                .arg(QLatin1String(edge.where), img.pixelColor(edge.outer).name(),
                                     img.pixelColor(edge.inner).name())));
    }
}

// A control may draw some parts itself, over the program's style; never over another one.
void TestFidelity::everyControlDrawsWithTheProgramsStyle()
{
    const QMetaObject *programs = QApplication::style()->metaObject();
    QStringList strangers;
    for (tk::Form *form : everyWindow()) {
        const auto widgets = form->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            QStyle *style = w->style();
            // Follow the layers of a control's own style down to the one it draws over.
            bool classic = style == QApplication::style();
            while (!classic) {
                auto *proxy = qobject_cast<QProxyStyle *>(style);
                if (!proxy)
                    break;
                style = proxy->baseStyle();
                classic = style->metaObject() == programs
                    && style->name() == QApplication::style()->name();
            }
            if (!classic)
                strangers.append(QStringLiteral("%1.%2 (%3)")
                                     .arg(form->objectName(), w->objectName(), style->name()));
        }
    }
    QVERIFY2(strangers.isEmpty(), qPrintable(strangers.join(QLatin1Char('\n'))));
}

// The working modeller's outline marks its selected row behind the text, not across the row.
void TestFidelity::outlineHighlightsTheTextOnly()
{
    tk::Form *modeller = nullptr;
    for (tk::Form *form : everyWindow()) {
        if (form->objectName() == QLatin1String("TForm11"))
            modeller = form;
    }
    QVERIFY(modeller);
    modeller->showForm();
    QTRY_COMPARE(QApplication::activeWindow(), modeller);
    auto *outline = testing::findChild<QTreeWidget>(modeller, "Outline1");
    QVERIFY(outline && outline->currentItem());
    const QRect row = outline->visualItemRect(outline->currentItem());
    const int textWidth = outline->fontMetrics().horizontalAdvance(outline->currentItem()->text(0));
    const QImage img = outline->viewport()->grab().toImage();
    const int y = row.center().y();
    const QColor highlight(0x0A, 0x24, 0x6A);
    QCOMPARE(img.pixelColor(row.left() + textWidth / 2, y).name(), highlight.name());
    QVERIFY(row.left() + textWidth + 12 < img.width());
    QCOMPARE(img.pixelColor(row.left() + textWidth + 12, y).name(), QColor(Qt::white).name());
}

void TestFidelity::textAreasOpenAtTheirFirstLine_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("status log") << "TForm3"
                                << "Ventisca, script para mIRC, por ";
    QTest::newRow("channel text") << "TForm2"
                                  << "[· EntraS ·]";
}

// Lines a window is created with show from their top; lines appended later show at the end.
void TestFidelity::textAreasOpenAtTheirFirstLine()
{
    QFETCH(QString, window);
    QFETCH(QString, firstLine);
    everyWindow();
    QWidget *form = nullptr;
    for (QMdiSubWindow *sub : testing::mdiChildren()) {
        if (sub->widget()->objectName() == window)
            form = sub->widget();
    }
    QVERIFY(form);
    auto *memo = testing::findChild<QPlainTextEdit>(form, "Memo1");
    QVERIFY(memo);
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    const QTextCursor top = memo->cursorForPosition(QPoint(4, 4));
    QCOMPARE(top.blockNumber(), 0);
    QVERIFY2(top.block().text().startsWith(firstLine), qPrintable(top.block().text()));

    // An explanation appended afterwards moves the view to the end: a right press in the
    // channel text, an entry of the status log's menu.
    testing::rightPress(memo);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 20),
                                memo->viewport()->mapToGlobal(QPoint(20, 20)));
    if (window == QLatin1String("TForm3"))
        QCoreApplication::sendEvent(memo->viewport(), &menuEvent);
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        QAction *explained = nullptr;
        for (QAction *entry : testing::leaves(menu)) {
            if (!explained && entry->objectName() != QLatin1String("LIMPIARPANTALLA1"))
                explained = entry;
        }
        QVERIFY(explained);
        menu->close();
        explained->trigger();
    }
    QVERIFY(memo->textCursor().atEnd());
    QVERIFY(memo->verticalScrollBar()->value() > 0);
    QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
}

namespace {

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
}

// The caption's colour at its left end, beside the icon and above the text.
QColor captionColour(QMdiSubWindow *sub) { return sub->grab().toImage().pixelColor(24, 5); }

} // namespace

// The active child's caption is dark blue while the main window is active and grey, like the
// other children's, while another window of the program is; caption text is bold.
void TestFidelity::mdiCaptionsUseTheClassicColours()
{
    everyWindow();
    for (QWidget *w : testing::visibleWindows()) {
        if (w != Form1)
            w->hide();
    }
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    const auto children = testing::mdiChildren();
    QCOMPARE(children.size(), 2);
    QMdiSubWindow *status = children.first();
    QMdiSubWindow *channel = children.last();
    Form1->mdiArea()->setActiveSubWindow(channel);
    const QColor activeCaption(0x0A, 0x24, 0x6A), inactiveCaption(0x80, 0x80, 0x80);
    QVERIFY2(distance(captionColour(channel), activeCaption) < 40,
             qPrintable(captionColour(channel).name()));
    QVERIFY2(distance(captionColour(status), inactiveCaption) < 40,
             qPrintable(captionColour(status).name()));

    testing::trigger(QStringLiteral("Contents1"));
    QTRY_VERIFY(QApplication::activeWindow() != Form1);
    QCOMPARE(Form1->mdiArea()->activeSubWindow(), channel);
    QVERIFY2(distance(captionColour(channel), inactiveCaption) < 40,
             qPrintable(captionColour(channel).name()));
    // And the screen shows it: the caption is painted again when the frame window deactivates.
    const QPoint corner = channel->mapTo(Form1, QPoint(24, 5));
    const auto onScreen
        = [&] { return Form1->screen()->grabWindow(Form1->winId()).toImage().pixelColor(corner); };
    QTRY_VERIFY2(distance(onScreen(), inactiveCaption) < 40, qPrintable(onScreen().name()));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QTRY_VERIFY2(distance(onScreen(), activeCaption) < 40, qPrintable(onScreen().name()));

    QVERIFY(QApplication::font("QMdiSubWindowTitleBar").bold());
}

namespace {

// An entry's caption without the short-cut that Qt writes after a tab.
QStringList captions(const QMenu *menu)
{
    QStringList result;
    const auto actions = menu->actions();
    for (const QAction *a : actions) {
        if (!a->isSeparator() && a->isVisible())
            result.append(a->text().section(QLatin1Char('\t'), 0, 0));
    }
    return result;
}

} // namespace

// What Qt itself writes, the command line's standard menu and an MDI child's system menu,
// comes from Qt's Spanish catalogue; key names stay as the client writes them.
void TestFidelity::qtsOwnTextsAreSpanish()
{
    QMdiSubWindow *sub = testing::openStatusWindow();
    auto *edit = testing::findChild<tk::LineEdit>(sub->widget(), "Edit1");
    QVERIFY(edit);
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10),
                            edit->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(edit, &press);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QStringList standard = captions(menu);
    menu->close();
    QVERIFY2(standard.contains(QStringLiteral("&Deshacer")),
             qPrintable(standard.join(QLatin1Char(','))));
    QVERIFY(standard.contains(QStringLiteral("&Pegar")));
    QVERIFY(standard.contains(QStringLiteral("Seleccionar todo")));
    for (const char *english :
         {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        QVERIFY2(!standard.contains(QLatin1String(english)), english);

    const QStringList system = captions(sub->systemMenu());
    QVERIFY2(system.contains(QStringLiteral("&Restaurar")),
             qPrintable(system.join(QLatin1Char(','))));
    QVERIFY(system.contains(QStringLiteral("&Cerrar")));
    for (const char *english : {"&Restore", "&Move", "&Size", "Ma&ximize", "&Close"})
        QVERIFY2(!system.contains(QLatin1String(english)), english);
    // Minimise and stay-on-top are hidden whatever their language.
    QCOMPARE(system.size(), 5);

    // The Help menu's key names are the client's own.
    QAction *search = testing::action(QStringLiteral("Search1"));
    QVERIFY(search);
    QCOMPARE(search->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Shift+F1"));
}

// The client's author is credited by the tutorial's invented name, as every other credit; the
// script's author has one name wherever the program names them.
void TestFidelity::creditsNameOneAuthorEach()
{
    tk::Form *about = nullptr;
    for (tk::Form *form : everyWindow()) {
        if (form->objectName() == QLatin1String("TForm6"))
            about = form;
    }
    QVERIFY(about);
    const QString client = testing::findChild<QLabel>(about, "Label1")->text();
    QCOMPARE(
        client.section(QStringLiteral(" desarrollado por "), 1).section(QStringLiteral(" ["), 0, 0),
        QStringLiteral("Ulises Marbán"));

    const QString script = testing::findChild<QLabel>(about, "Label2")->text();
    const QString author
        = script.section(QStringLiteral(" creado por "), 1).section(QStringLiteral(" ["), 0, 0);
    QCOMPARE(author, QStringLiteral("Nevada"));

    QWidget *status = testing::mdiChildren().first()->widget();
    const QString credit
        = testing::findChild<QPlainTextEdit>(status, "Memo1")->document()->firstBlock().text();
    QCOMPARE(credit.section(QStringLiteral(" por "), 1).section(QStringLiteral(" - "), 0, 0),
             author);
}

namespace {

// The rows that hold ink (pixels unlike colour) in part of a picture.
std::pair<int, int> inkRows(const QImage &img, const QRect &part, QRgb background)
{
    int top = -1, bottom = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (img.pixel(x, y) != background) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    return {top, bottom};
}

} // namespace

// The phone's "*" key shows a star as tall as the digits and centred on them, not a raised
// speck; the banner's author name keeps off the picture's top row.
void TestFidelity::picturesDrawTheirMarksClearly()
{
    const QImage phone
        = QImage(QStringLiteral(":/assets/phone.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!phone.isNull());
    const QRgb paper = qRgb(255, 255, 255);
    // The keypad's last row: "*", "0" and "#", 42 pixels apart, 11 pixels high inside.
    const int row = 238 + 3 * 13;
    const auto star = inkRows(phone, QRect(20 + 4, row + 2, 10, 8), paper);
    const auto zero = inkRows(phone, QRect(62 + 4, row + 2, 10, 8), paper);
    QVERIFY(star.first >= 0 && zero.first >= 0);
    QVERIFY2(star.second - star.first + 1 >= 5,
             qPrintable(QStringLiteral("star rows %1-%2").arg(star.first).arg(star.second)));
    QVERIFY(std::abs((star.first + star.second) - (zero.first + zero.second)) <= 2);

    const QImage banner
        = QImage(QStringLiteral(":/assets/banner.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!banner.isNull());
    const QRgb black = qRgb(0, 0, 0);
    const auto author = inkRows(banner, QRect(0, 0, 70, 11), black);
    QVERIFY(author.first >= 0);
    QVERIFY2(author.first >= 1, qPrintable(QString::number(author.first)));
}

NEVGUIA_TEST_MAIN(TestFidelity)
#include "tst_fidelity.moc"
