// Controls that explain themselves: each row's handler names its control and its event, the
// controls that share it say the same, and a row that names nothing is reported by name.
#include "support/fixture.h"

#include "toolkit/kernel/explain.h"
#include "toolkit/widgets/edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// A window of its own with one control of each kind the rows can name.
struct Window
{
    // The member initialisers below have already made every control when this body runs. The
    // object names matter most, since the rows find their controls by them; the geometries do not
    // overlap, so a click lands on one control only.
    Window()
    {
        top.setObjectName(QStringLiteral("TFormTest"));
        top.resize(300, 200);
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(0, 0, 80, 25);
        twin->setObjectName(QStringLiteral("Button2"));
        twin->setGeometry(0, 30, 80, 25);
        check->setObjectName(QStringLiteral("CheckBox1"));
        check->setGeometry(0, 60, 80, 20);
        edit->setObjectName(QStringLiteral("Edit1"));
        edit->setGeometry(0, 90, 80, 21);
        combo->setObjectName(QStringLiteral("ComboBox1"));
        // Editable, so that a test can type into it and change its text one key at a time.
        combo->setEditable(true);
        combo->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        combo->setGeometry(100, 0, 100, 21);
        list->setObjectName(QStringLiteral("ListBox1"));
        list->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        list->setGeometry(100, 30, 100, 80);
        top.show();
    }

    // Must stay the first member: the controls take it as their parent while they are being
    // initialised, and its destructor deletes them.
    QWidget top;
    QPushButton *button = new QPushButton(QStringLiteral("&Uno"), &top);
    QPushButton *twin = new QPushButton(QStringLiteral("&Dos"), &top);
    QCheckBox *check = new QCheckBox(QStringLiteral("&Tres"), &top);
    tk::LineEdit *edit = new tk::LineEdit(&top);
    QComboBox *combo = new QComboBox(&top);
    QListWidget *list = new QListWidget(&top);
    // What the callback was given, oldest first; a test clears it between steps so that each
    // comparison covers one step.
    QStringList said;
};

// A handler is a control's object name followed by an event: "Button1Click" is Click on Button1.
// The optional third part lists controls that share the line, so here Button2 says "botón" as
// well.
const tk::Explanation kRows[] = {
    {"Button1Click", "botón", {"Button2"}},
    {"CheckBox1Click", "casilla"},
    {"Edit1Click", "campo"},
    {"ComboBox1Change", "tema"},
    {"ListBox1Click", "lista"},
};

} // namespace

class TestExplain : public QObject
{
    Q_OBJECT

private slots:
    void eachControlSaysItsLine()
    {
        Window w;
        // The callback holds w by reference, so the window has to live as long as its controls can
        // still fire.
        tk::explainThemselves(&w.top, kRows, [&w](const QString &line) { w.said.append(line); });
        testing::click(w.button);
        testing::click(w.twin);
        QCOMPARE(w.said, QStringList({QStringLiteral("botón"), QStringLiteral("botón")}));
        w.said.clear();
        testing::click(w.check);
        // Saying a line must not replace what the control does by itself: the box is still ticked.
        QVERIFY(w.check->isChecked());
        testing::click(w.edit);
        QCOMPARE(w.said, QStringList({QStringLiteral("casilla"), QStringLiteral("campo")}));
        w.said.clear();
        w.combo->setFocus();
        // Two keys give two lines, because Change comes with every edit of the text and not once
        // at the end.
        QTest::keyClicks(w.combo, QStringLiteral("ab"));
        QCOMPARE(w.said, QStringList({QStringLiteral("tema"), QStringLiteral("tema")}));
        w.said.clear();
        // A list item reached with the keyboard says its line too.
        w.list->setFocus();
        w.list->setCurrentRow(0);
        QCOMPARE(w.said, QStringList{QStringLiteral("lista")});
    }

    // One row for each way to fail: the control is missing, the ending is no known event, or the
    // event is known but that control lacks it.
    void aRowThatNamesNothingIsReported_data()
    {
        QTest::addColumn<QByteArray>("handler");
        QTest::addColumn<QString>("message");
        QTest::newRow("misspelt control")
            << QByteArray("Edti1Click")
            << QStringLiteral("TFormTest: no control Edti1 for handler Edti1Click");
        QTest::newRow("unknown event")
            << QByteArray("Edit1Clik")
            << QStringLiteral("TFormTest: handler Edit1Clik names no event this toolkit knows "
                              "(Click, Change)");
        QTest::newRow("no such event on the control")
            << QByteArray("Edit1Change")
            << QStringLiteral("TFormTest: Edit1 has no Change event for handler Edit1Change");
    }

    void aRowThatNamesNothingIsReported()
    {
        QFETCH(QByteArray, handler);
        QFETCH(QString, message);
        Window w;
        // constData() points into handler, which is a local of this test and so outlives the rows.
        const tk::Explanation rows[] = {{handler.constData(), "nada"}};
        // Has to come before the call that warns. It is also the check itself: Qt Test fails the
        // test if this exact message never arrives.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        tk::explainThemselves(&w.top, rows, [&w](const QString &line) { w.said.append(line); });
        testing::click(w.edit);
        QVERIFY(w.said.isEmpty());
    }
};

NEVGUIA_TEST_MAIN(TestExplain)
#include "tst_explain.moc"
