// What the learner sees beside the depicted client: every caption and value shows whole at the
// designed geometry, every control draws with the program's classic style, text areas filled at
// creation open at their first line, the MDI area's client edge and child captions look
// classic, and the texts that Qt itself supplies are Spanish.

#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTimer>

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
    if (auto *edit = status->findChild<QLineEdit *>(QStringLiteral("Edit1")))
        QTest::keyClick(edit, Qt::Key_Return);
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
        room.available
            = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio).width();
        return true;
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        if (button->text().isEmpty())
            return false;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        room.needed = fm.horizontalAdvance(drawnText(button->text()));
        room.available
            = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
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
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // A drop-down box's history may hold lines longer than the box, as on Windows.
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal
            || qobject_cast<QComboBox *>(edit->parentWidget()))
            return false;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->contentsRect();
        opt.lineWidth = edit->hasFrame()
            ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
            : 0;
        const QMargins margins = edit->textMargins();
        const QRect r = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                            .marginsRemoved(margins);
        // Qt keeps two pixels free on each side, and the caret after the last character.
        room.needed = fm.horizontalAdvance(edit->text()) + 1;
        room.available = r.width() - 2 * 2;
        return true;
    }
    return false;
}

} // namespace

class TestFidelity : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_session = std::make_unique<testing::Session>(); }
    void cleanup() { m_session.reset(); }

    void everyCaptionShowsWhole();

private:
    std::unique_ptr<testing::Session> m_session;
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

NEVGUIA_TEST_MAIN(TestFidelity)
#include "tst_fidelity.moc"
