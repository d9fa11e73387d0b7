// What the program says when one of its windows is not as the toolkit expects: a frame property
// it does not know, a value it does not know, an MDI child with no area to live in. Every
// window of the program is built once with such reports failing the test.
#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace {

// A form built in code the way the .ui files build them: dynamic properties, then applyFrame.
class PropertyForm : public tk::Form
{
public:
    // Sets the pairs in list order. fromLatin1 copies each value, so the caller's strings need
    // only last until the constructor returns.
    explicit PropertyForm(const QList<std::pair<const char *, const char *>> &properties)
    {
        // The expected messages in this file all begin with "TFormTest: ", so the name has to be
        // in place before applyFrame can report anything.
        setObjectName(QStringLiteral("TFormTest"));
        setCentralWidget(new QWidget);
        // unknownValueIsNamed expects this size back from designClientSize(), so the two must be
        // changed together.
        resize(200, 120);
        for (const auto &[name, value] : properties)
            setProperty(name, QString::fromLatin1(value));
        // Comes last because it works on the name, size and properties set above.
        applyFrame();
    }
};

// The tail of both unknown-property messages. ignoreMessage compares a plain string in full, so a
// frame property added to the toolkit's list has to be added here too, in the same place.
const QString kKnownProperties
    = QStringLiteral("(known: tkKind, tkBorder, tkButtons, tkPlacement, tkSizeIs)");

} // namespace

class TestDiagnostics : public QObject
{
    Q_OBJECT

private slots:
    // Builds the start-up windows and both MDI children under one warning trap, then counts them
    // by object name so that a window which was never built cannot pass unnoticed.
    void everyWindowHasAKnownFrame()
    {
        // Set before the session exists, because windows are built from there on. The pattern
        // matches anywhere in a message, so it catches unknown properties and unknown values
        // alike, and it lapses when this test function ends.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("frame property")));
        testing::Session session;
        // The windows built on demand: the status window and the channel window it opens.
        testing::openStatusWindow();
        QCOMPARE(testing::mdiChildren().size(), 1);
        auto *command
            = testing::findChild<tk::LineEdit>(testing::mdiChildren().first()->widget(), "Edit1");
        // Return in the status window's command line opens the channel window, which brings the
        // count of MDI children from one to two.
        QTest::keyClick(command, Qt::Key_Return);
        QCOMPARE(testing::mdiChildren().size(), 2);
        QStringList built;
        const auto windows = shell::Program::startUpWindows();
        for (tk::Form *form : windows)
            built.append(form->objectName());
        // The two MDI children are added to the start-up windows: 11 + 2 gives the 13 expected
        // below.
        for (QMdiSubWindow *sub : testing::mdiChildren())
            built.append(sub->widget()->objectName());
        // "TForm1" is a prefix of names such as "TForm11", so it sorts ahead of them and has to
        // come first.
        built.sort();
        QCOMPARE(built.size(), 13);
        QCOMPARE(built.first(), QStringLiteral("TForm1"));
    }

    // An empty message marks a row that must pass without any report.
    void misspeltPropertyIsNamed_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        // "+" binds tighter than "<<", so the known-properties tail is joined to the message
        // before the row receives it as one column.
        QTest::newRow("tkBordr") << QByteArray("tkBordr") << QByteArray("single")
                                 << QStringLiteral("TFormTest: unknown frame property tkBordr = "
                                                   "\"single\" ")
                + kKnownProperties;
        QTest::newRow("tkkind") << QByteArray("tkkind") << QByteArray("mdiChild") << QString();
        QTest::newRow("tkPlacment") << QByteArray("tkPlacment") << QByteArray("mdiDefault")
                                    << QStringLiteral("TFormTest: unknown frame property "
                                                      "tkPlacment = \"mdiDefault\" ")
                + kKnownProperties;
    }

    // The expectation is registered before the form is built, since the report comes during
    // construction. An expected message that never arrives fails the test as well.
    void misspeltPropertyIsNamed()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        // A property named tk followed by a small letter is not taken for a frame property.
        if (message.isEmpty())
            QTest::failOnWarning(QRegularExpression(QStringLiteral("frame property")));
        else
            QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        // Three valid properties go first, so only the fourth can cause a report. The pointers
        // stay valid because the fetched byte arrays outlive the form.
        PropertyForm form({{"tkKind", "stayOnTop"},
                           {"tkBorder", "dialog"},
                           {"tkButtons", "close"},
                           {name.constData(), value.constData()}});
        // An unknown property must not disturb the valid ones beside it.
        QCOMPARE(form.kind(), tk::Kind::StayOnTop);
    }

    // Each row gives one real property a value just off a known one. The message must quote that
    // value and list the accepted ones in the toolkit's order.
    void unknownValueIsNamed_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind") << QByteArray("tkKind") << QByteArray("stayOnTopp")
                              << QStringLiteral("TFormTest: frame property tkKind has the unknown "
                                                "value \"stayOnTopp\" (known: mdiFrame, mdiChild, "
                                                "stayOnTop)");
        QTest::newRow("border") << QByteArray("tkBorder") << QByteArray("sizable")
                                << QStringLiteral("TFormTest: frame property tkBorder has the "
                                                  "unknown value \"sizable\" (known: single, "
                                                  "sizeable, dialog)");
        // The value is a comma-separated list, and only the entry that is wrong is quoted. The
        // valid systemMenu still counts, as the titleButtons() check shows.
        QTest::newRow("button") << QByteArray("tkButtons") << QByteArray("systemMenu, clsoe")
                                << QStringLiteral("TFormTest: frame property tkButtons has the "
                                                  "unknown value \"clsoe\" (known: systemMenu, "
                                                  "minimize, maximize, close)");
        QTest::newRow("placement") << QByteArray("tkPlacement") << QByteArray("center")
                                   << QStringLiteral("TFormTest: frame property tkPlacement has "
                                                     "the unknown value \"center\" (known: "
                                                     "screenCentre, mdiDefault)");
        QTest::newRow("size") << QByteArray("tkSizeIs") << QByteArray("inner")
                              << QStringLiteral("TFormTest: frame property tkSizeIs has the "
                                                "unknown value \"inner\" (known: client, outer)");
    }

    void unknownValueIsNamed()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        // The base values equal the fallbacks checked at the end, so one set of checks serves
        // every row, whichever property is spoilt.
        QList<std::pair<const char *, const char *>> properties
            = {{"tkKind", "stayOnTop"}, {"tkBorder", "dialog"}, {"tkButtons", "systemMenu"}};
        bool replaced = false;
        for (auto &p : properties) {
            // QByteArray compares the characters here, not the pointers. The loop variable is a
            // reference, so the new value lands in the list itself.
            if (property == p.first) {
                p.second = value.constData();
                replaced = true;
            }
        }
        // Reached by the tkPlacement and tkSizeIs rows, whose properties are not in the base list.
        // tkKind, tkBorder and tkButtons are replaced in place.
        if (!replaced)
            properties.append(std::pair(property.constData(), value.constData()));
        PropertyForm form(properties);
        // What the toolkit falls back to: a stay-on-top dialog, centred, sized by its client.
        QCOMPARE(form.kind(), tk::Kind::StayOnTop);
        QCOMPARE(form.border(), tk::Border::Dialog);
        QCOMPARE(form.titleButtons(), int(tk::SystemMenu));
        QCOMPARE(form.placement(), tk::Placement::ScreenCentre);
        QCOMPARE(form.designClientSize(), QSize(200, 120));
    }

    // Asks for an MDI child while no main window exists, and checks that the form becomes a usable
    // window instead of staying without a parent area.
    void mdiChildWithoutAnAreaIsNamed()
    {
        // The precondition of the test: the session of the first test is local to it and must have
        // left no area behind.
        QVERIFY(!tk::Form::mdiArea());
        QTest::ignoreMessage(QtWarningMsg,
                             "TFormTest: an MDI child needs the main window's MDI area, and there "
                             "is none yet; it opens as a window of its own");
        PropertyForm form(
            {{"tkKind", "mdiChild"}, {"tkBorder", "sizeable"}, {"tkButtons", "close"}});
        // The kind itself changes from the one asked for, so code that asks kind() later treats
        // the form as a separate window, in line with the null subWindow().
        QCOMPARE(form.kind(), tk::Kind::StayOnTop);
        QVERIFY(!form.subWindow());
        form.showForm();
        QVERIFY(form.isVisible());
    }
};

NEVGUIA_TEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
