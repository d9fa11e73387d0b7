// The phone window: its picture and screen memo, the buttons that explain themselves on the
// screen, and the double click on the picture that hides and shows the screen text.
#include "support/fixture.h"

#include "dialogs/Unit10.h"
#include "shell/Unit4.h"
#include "toolkit/memo.h"
#include "ui_Unit10.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString kReply = QStringLiteral("Respondes al nick con otro mensaje SMS-SenD.");
const QString kIgnore = QStringLiteral(
    "Te permite ignorar al nick que te ha enviado el SMS-SenD para que no te pueda envíar más.");

QStringList screen() { return tk::lines(Form10->ui->Memo1); }

// A point on the picture well away from the screen memo.
const QPoint kOnThePicture(80, 260);

} // namespace

class TestPhone : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_session = std::make_unique<testing::Session>();
        Form10->showForm();
        QTRY_COMPARE(QApplication::activeWindow(), Form10);
    }
    void cleanup() { m_session.reset(); }

    void controls()
    {
        const Ui::TForm10 &ui = *Form10->ui;
        QCOMPARE(Form10->windowTitle(), QStringLiteral("Nokia 6630"));
        QCOMPARE(ui.Image1->geometry(), QRect(2, 0, 167, 303));
        QVERIFY(!ui.Image1->hasScaledContents());
        QCOMPARE(ui.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(ui.Memo1->geometry(), QRect(34, 56, 101, 123));
        QVERIFY(ui.Memo1->isReadOnly());
        QCOMPARE(ui.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(ui.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(ui.Memo1->toPlainText().isEmpty());
        QVERIFY(ui.Memo1->isVisible());
        QCOMPARE(ui.Button1->geometry(), QRect(4, 306, 71, 23));
        QCOMPARE(ui.Button2->geometry(), QRect(80, 306, 53, 23));
        QCOMPARE(ui.Button3->geometry(), QRect(138, 306, 27, 23));
        QCOMPARE(ui.Button1->text(), QStringLiteral("&Responder"));
        QCOMPARE(ui.Button2->text(), QStringLiteral("&Ignorar"));
        QCOMPARE(ui.Button3->text(), QStringLiteral("&Ok"));
        // Tab order: the three buttons, then the memo.
        QCOMPARE(QApplication::focusWidget(), ui.Button1);
        for (QWidget *next : {static_cast<QWidget *>(ui.Button2), static_cast<QWidget *>(ui.Button3),
                              static_cast<QWidget *>(ui.Memo1), static_cast<QWidget *>(ui.Button1)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // The memo lies over the picture.
        const QPoint onScreen = ui.Memo1->geometry().center();
        QVERIFY(ui.Memo1->isAncestorOf(ui.centralwidget->childAt(onScreen))
                || ui.centralwidget->childAt(onScreen) == ui.Memo1);
        QVERIFY(!ui.Image1->accessibleName().isEmpty());
        QVERIFY(!ui.Memo1->accessibleName().isEmpty());
    }

    void pictureDrawnUnscaledFromTheCorner()
    {
        const QPixmap picture(QStringLiteral(":/assets/phone.png"));
        if (picture.isNull())
            QSKIP("the phone picture is not in the resources yet");
        QCOMPARE(picture.size(), QSize(164, 300));
        QCOMPARE(Form10->ui->Image1->pixmap().size(), QSize(164, 300));
    }

    void buttonsExplainOnTheScreen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Responder") << "Button1" << kReply;
        QTest::newRow("Ignorar") << "Button2" << kIgnore;
    }

    void buttonsExplainOnTheScreen()
    {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        tk::setLines(Form10->ui->Memo1, {QStringLiteral("nevadaGUIA Nokia 6630 = hola"),
                                         QStringLiteral("más")});
        auto *b = Form10->findChild<QPushButton *>(button);
        testing::click(b);
        QCOMPARE(screen(), QStringList{expected});
        testing::click(b);
        QCOMPARE(screen(), QStringList{expected});
        // The info window is not involved.
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form10->isVisible());
    }

    void mnemonicsPressTheButtons()
    {
        // A mnemonic presses its button the way a click animates it, a moment later.
        QTest::keyClick(Form10, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(screen(), QStringList{kIgnore});
        QTest::keyClick(Form10, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(screen(), QStringList{kReply});
        QTest::keyClick(Form10, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!Form10->isVisible());
    }

    void okClosesTheWindow()
    {
        tk::setLines(Form10->ui->Memo1, {QStringLiteral("texto")});
        testing::click(Form10->ui->Button3);
        QVERIFY(!Form10->isVisible());
        Form10->showForm();
        QCOMPARE(screen(), QStringList{"texto"});
    }

    void doubleClickOnThePictureTogglesTheScreenText()
    {
        tk::setLines(Form10->ui->Memo1, {QStringLiteral("mensaje")});
        testing::doubleClick(Form10->ui->Image1, kOnThePicture);
        QVERIFY(Form10->ui->Memo1->isHidden());
        testing::doubleClick(Form10->ui->Image1, QPoint(40, 100)); // where the memo was
        QVERIFY(!Form10->ui->Memo1->isHidden());
        QCOMPARE(screen(), QStringList{"mensaje"});
    }

    void doubleClickOnTheMemoDoesNotToggle()
    {
        testing::doubleClick(Form10->ui->Memo1);
        QVERIFY(Form10->ui->Memo1->isVisible());
    }

    void singleClickOnThePictureDoesNothing()
    {
        testing::click(Form10->ui->Image1, kOnThePicture);
        QVERIFY(Form10->ui->Memo1->isVisible());
    }

    void explanationsReplaceTheTextOfAHiddenMemo()
    {
        tk::setLines(Form10->ui->Memo1, {QStringLiteral("mensaje")});
        testing::doubleClick(Form10->ui->Image1, kOnThePicture);
        testing::click(Form10->ui->Button1);
        QVERIFY(Form10->ui->Memo1->isHidden());
        QCOMPARE(screen(), QStringList{kReply});
        testing::click(Form10->ui->Button2);
        QVERIFY(Form10->ui->Memo1->isHidden());
        QCOMPARE(screen(), QStringList{kIgnore});
    }

    void stateSurvivesHidingTheWindow()
    {
        testing::doubleClick(Form10->ui->Image1, kOnThePicture);
        testing::click(Form10->ui->Button2);
        QVERIFY(Form10->requestClose());
        QVERIFY(!Form10->isVisible());
        Form10->showForm();
        QVERIFY(Form10->ui->Memo1->isHidden());
        QCOMPARE(screen(), QStringList{kIgnore});
    }

private:
    std::unique_ptr<testing::Session> m_session;
};

NEVGUIA_TEST_MAIN(TestPhone)
#include "tst_phone.moc"
