// What the program says when one of its windows is not as the toolkit expects: a frame property
// it does not know, a value it does not know, an MDI child with no area to live in, a word of
// the form (a pane, the control the hot spots follow, a part of a picture) that names nothing.
// Every window of the program is built once with such reports failing the test.
#include "support/fixture.h"

#include "shell/Unit1.h"
#include "toolkit/kernel/form.h"
#include "toolkit/widgets/edit.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// A form built in code the way the .ui files build them: dynamic properties, then applyFrame.
class PropertyForm : public tk::Form
{
public:
    // The order matters: name, contents, size and properties are in place before applyFrame(),
    // which reads them.
    explicit PropertyForm(const QList<std::pair<const char *, const char *>> &properties)
    {
        // The reports begin with this name, so the expected messages of the cases start with
        // "TFormTest:".
        setObjectName(QStringLiteral("TFormTest"));
        setCentralWidget(new QWidget);
        // unknownValueIsNamed expects this size back as the design client size.
        resize(200, 120);
        // Setting a name that the class does not declare creates a dynamic property without
        // complaint. That is how a misspelt name gets as far as applyFrame().
        for (const auto &[name, value] : properties)
            setProperty(name, QString::fromLatin1(value));
        applyFrame();
    }
};

// Keeps order and empty entries, so words({"", "Image1"}) has two elements. The expected lists
// need this for a pane that has lost its controls.
QStringList words(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *w : utf8)
        list.append(QString::fromUtf8(w));
    return list;
}

// A small window with words of its own: two buttons and a 100×60 picture.
class WordForm : public tk::Form
{
public:
    // The words under test go to two places: panes and hotSpotsAfter are properties of the form,
    // the parts a property of the picture. All are set before applyFrame().
    WordForm(const QString &panes, const QString &hotSpotsAfter, const QStringList &parts)
    {
        setObjectName(QStringLiteral("TForm99"));
        auto *client = new QWidget;
        setCentralWidget(client);
        resize(200, 120);
        // The object names are what the words refer to; "Buton1" therefore finds nothing.
        for (const char *name : {"Button1", "Button2"})
            (new QPushButton(client))->setObjectName(QLatin1String(name));
        auto *picture = new QLabel(client);
        picture->setObjectName(QStringLiteral("Image1"));
        // The size sets the limit for the parts: "50,30,50,30" ends exactly at the corner (100,
        // 60) and still fits.
        picture->setGeometry(0, 40, 100, 60);
        picture->setProperty("accessibleParts", parts);
        // A kind that needs no MDI area, so the reports of these cases are about the words alone.
        setProperty("tkKind", QStringLiteral("stayOnTop"));
        setProperty("panes", panes);
        setProperty("hotSpotsAfter", hotSpotsAfter);
        applyFrame();
    }

    // Gives one string per pane, with its controls joined by spaces. A pane that has lost its last
    // control stays as an empty string: "Buton1, Image1" gives "" and "Image1".
    QStringList paneNames() const
    {
        QStringList names;
        for (const auto &part : panes()) {
            QStringList members;
            for (const QWidget *w : part)
                members.append(w->objectName());
            names.append(members.join(QLatin1Char(' ')));
        }
        return names;
    }
    // Takes just the texts of the parts; their rectangles are not compared.
    QStringList partTexts() const
    {
        QStringList texts;
        const auto parts = tk::drawnParts(findChild<QLabel *>(QStringLiteral("Image1")));
        for (const tk::DrawnPart &part : parts)
            texts.append(part.text);
        return texts;
    }
};

// The end of each report about an unknown property. Messages are matched in full, so a new frame
// property in the toolkit has to be added here too.
const QString kKnownProperties
    = QStringLiteral("(known: tkKind, tkBorder, tkButtons, tkPlacement, tkSizeIs)");

} // namespace

// The cases build their forms directly and begin a session just where they need the whole program.
// Session and forms are local to a case, so they are gone before the next one starts.
class TestDiagnostics : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowHasAKnownFrame()
    {
        // Set before the session begins, since the windows built at start-up may report while they
        // are being built. Qt Test drops the setting when the case ends.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("frame property")));
        testing::Session session;
        // The windows built on demand: the status window and the channel window it opens.
        testing::openStatusWindow();
        QCOMPARE(testing::mdiChildren().size(), 1);
        // Return in the command field of the status window opens the channel window, which is the
        // second MDI child checked below.
        auto *command
            = testing::findChild<tk::LineEdit>(testing::mdiChildren().first()->widget(), "Edit1");
        QTest::keyClick(command, Qt::Key_Return);
        QCOMPARE(testing::mdiChildren().size(), 2);
        QStringList built;
        const auto windows = shell::Program::startUpWindows();
        for (tk::Form *form : windows)
            built.append(form->objectName());
        // The area holds each form inside a QMdiSubWindow, so the name is taken from the widget
        // within.
        for (QMdiSubWindow *sub : testing::mdiChildren())
            built.append(sub->widget()->objectName());
        // Sorted as text, "TForm1" comes before "TForm10". A form without a name would come before
        // both and fail the last check.
        built.sort();
        // Two of the 13 are the MDI children, so 11 come from the start-up windows. The number has
        // to follow when the program gains or loses a window.
        QCOMPARE(built.size(), 13);
        QCOMPARE(built.first(), QStringLiteral("TForm1"));
    }

    // An empty message means that the row expects no report at all.
    void misspeltPropertyIsNamed_data()
    {
        // Byte arrays rather than strings, because setProperty() takes the name as a const char
        // pointer.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("tkBordr") << QByteArray("tkBordr") << QByteArray("single")
                                 << QStringLiteral("TFormTest: unknown frame property tkBordr = "
                                                   "\"single\" ")
                + kKnownProperties;
        // Taken for tkKind, this would ask for an MDI child. The form must stay on top, which
        // shows that the property has no effect.
        QTest::newRow("tkkind") << QByteArray("tkkind") << QByteArray("mdiChild") << QString();
        QTest::newRow("tkPlacment") << QByteArray("tkPlacment") << QByteArray("mdiDefault")
                                    << QStringLiteral("TFormTest: unknown frame property "
                                                      "tkPlacment = \"mdiDefault\" ")
                + kKnownProperties;
    }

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
        // The three correct properties come first and the one of the row last. The pointers from
        // constData() stay valid because the byte arrays live until the end of the case.
        PropertyForm form({{"tkKind", "stayOnTop"},
                           {"tkBorder", "dialog"},
                           {"tkButtons", "close"},
                           {name.constData(), value.constData()}});
        // Whatever the row adds, the correctly spelt tkKind still decides.
        QCOMPARE(form.kind(), tk::Kind::StayOnTop);
    }

    // Each row spoils one property. The message names the wrong word and lists the known ones.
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
        // The value is a list separated by commas, and just the bad word is reported. "systemMenu"
        // still counts, which is why the check on the buttons holds for this row too.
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
        // Has to come before the form is built. It also fails the case if the message never
        // arrives, so no separate check is needed.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        // A correct form to start from. Its values equal the fallbacks, so one set of checks fits
        // all rows.
        QList<std::pair<const char *, const char *>> properties
            = {{"tkKind", "stayOnTop"}, {"tkBorder", "dialog"}, {"tkButtons", "systemMenu"}};
        bool replaced = false;
        for (auto &p : properties) {
            // Compares the characters, not the pointers. The "border" row turns "dialog" into
            // "sizable" here.
            if (property == p.first) {
                p.second = value.constData();
                replaced = true;
            }
        }
        // tkPlacement and tkSizeIs are not in the starting list, so their rows add a fourth
        // property instead.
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

    // The good case. Commas separate panes and spaces the controls within one, so "Button1, Image1
    // Button2" is two panes, the second with two controls. The second part ends exactly at the
    // picture's edge and is accepted.
    void wordsThatNameSomethingAreResolved()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("form word")));
        WordForm form(QStringLiteral("Button1, Image1 Button2"), QStringLiteral("Button2"),
                      {QStringLiteral("0,0,50,30 Tecla 1"), QStringLiteral("50,30,50,30 Tecla 2")});
        QCOMPARE(form.paneNames(), words({"Button1", "Image1 Button2"}));
        QCOMPARE(form.hotSpotsAfter()->objectName(), QStringLiteral("Button2"));
        QCOMPARE(form.partTexts(), words({"Tecla 1", "Tecla 2"}));
    }

    // A word that names nothing is named with its form and property, and left out: the rest of
    // the form works. Built in a session, such a report fails the test (the fixture's check).
    void wordThatNamesNothingIsNamed_data()
    {
        QTest::addColumn<QString>("panes");
        QTest::addColumn<QString>("hotSpotsAfter");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("panesLeft");
        QTest::addColumn<QStringList>("partsLeft");
        // Correct values for the rows that spoil something else, so that a row causes one report.
        const QString panes = QStringLiteral("Button1, Image1");
        const QStringList parts{QStringLiteral("0,0,50,30 Tecla 1")};
        // The first pane loses its one control but keeps its place, so Image1 stays in the second
        // pane.
        QTest::newRow("pane") << QStringLiteral("Buton1, Image1") << QString() << parts
                              << QStringLiteral("TForm99: form word \"Buton1\" in panes names no "
                                                "control of the window")
                              << words({"", "Image1"}) << words({"Tecla 1"});
        // Here the pane has another control, so it loses the unknown word and keeps Image1.
        QTest::newRow("control of a pane")
            << QStringLiteral("Button1, Image1 Buton2") << QString() << parts
            << QStringLiteral("TForm99: form word \"Buton2\" in panes names no control of the "
                              "window")
            << words({"Button1", "Image1"}) << words({"Tecla 1"});
        QTest::newRow("hot spots after")
            << panes << QStringLiteral("Buton2") << parts
            << QStringLiteral("TForm99: form word \"Buton2\" in hotSpotsAfter names no control "
                              "of the window")
            << words({"Button1", "Image1"}) << words({"Tecla 1"});
        // Three numbers where four are needed: the part is dropped and the correct one before it
        // remains.
        QTest::newRow("part without a place")
            << panes << QString() << (parts + words({"50,30,50 Tecla 2"}))
            << QStringLiteral("TForm99: form word \"50,30,50 Tecla 2\" in accessibleParts of "
                              "Image1 names no place (left,top,width,height and a text)")
            << words({"Button1", "Image1"}) << words({"Tecla 1"});
        // The place is complete, but nothing follows the space, so this part is dropped as well.
        QTest::newRow("part without a text")
            << panes << QString() << (parts + words({"50,30,50,30 "}))
            << QStringLiteral("TForm99: form word \"50,30,50,30 \" in accessibleParts of Image1 "
                              "names no place (left,top,width,height and a text)")
            << words({"Button1", "Image1"}) << words({"Tecla 1"});
        // The part would reach from 60 to 60 + 50 = 110 on a picture 100 wide. Unlike the other
        // bad words it is reported but kept, so both texts are expected.
        QTest::newRow("part off the picture")
            << panes << QString() << (parts + words({"60,30,50,30 Tecla 2"}))
            << QStringLiteral("TForm99: form word \"60,30,50,30 Tecla 2\" in accessibleParts of "
                              "Image1 names a place outside the picture")
            << words({"Button1", "Image1"}) << words({"Tecla 1", "Tecla 2"});
    }

    void wordThatNamesNothingIsNamed()
    {
        QFETCH(QString, panes);
        QFETCH(QString, hotSpotsAfter);
        QFETCH(QStringList, parts);
        QFETCH(QString, message);
        QFETCH(QStringList, panesLeft);
        QFETCH(QStringList, partsLeft);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        // Works together with the line above: the expected message is used up once, and a further
        // report about a form word, or the same one repeated, fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("form word")));
        WordForm form(panes, hotSpotsAfter, parts);
        QCOMPARE(form.paneNames(), panesLeft);
        // The column is empty or "Buton2" in the present rows, so a null pointer is expected. The
        // comparison is written so that a row with "Button2" would expect a control.
        QCOMPARE(form.hotSpotsAfter() != nullptr, hotSpotsAfter == QLatin1String("Button2"));
        QCOMPARE(form.partTexts(), partsLeft);
    }

    // What makes a misspelt word of a real window fail the suite: built in a session, the
    // window's report fails the case. The case runs again in a child process, which must fail.
    void wordThatNamesNothingFailsTheSession()
    {
        // The variable tells the two roles apart. The child must return before the code below, or
        // it would start a child of its own, and so on.
        if (qEnvironmentVariableIsSet("NEVGUIA_DIAGNOSTICS_CHILD")) {
            // The session comes first so that it is already watching when the form reports. Being
            // declared first, it also outlives the form.
            testing::Session session(false);
            WordForm form(QStringLiteral("Buton1"), QString(), {});
            return;
        }
        QProcess child;
        // Starts from a copy of the current environment, because the child needs the same display
        // and library settings as this process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NEVGUIA_DIAGNOSTICS_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        // Puts the child's error output and standard output into one stream, so that readAll()
        // returns both.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same program again. The function name as argument limits the child to this one
        // case.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("wordThatNamesNothingFailsTheSession")});
        // -1 means no time limit; a slow child is left to Qt Test's own limit for a case.
        QVERIFY(child.waitForFinished(-1));
        const QString output = QString::fromUtf8(child.readAll());
        // Qt Test returns the number of failures, so 1 means just this one. The exit status is
        // checked as well, because the exit code means nothing after a crash.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1,
                 qPrintable(output));
        // Exit code 1 alone could have another cause, so the output must name this case as the
        // failed one and, below, give the report itself. On failure the child's output is shown.
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : TestDiagnostics::"
                                                "wordThatNamesNothingFailsTheSession()")),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("TForm99: form word \"Buton1\" in panes names no "
                                                "control of the window")),
                 qPrintable(output));
    }

    // Asks for an MDI child while there is no main window to hold it.
    void mdiChildWithoutAnAreaIsNamed()
    {
        // The starting condition. It holds even after cases that ran a session, as their sessions
        // ended with them.
        QVERIFY(!tk::Form::mdiArea());
        QTest::ignoreMessage(QtWarningMsg,
                             "TFormTest: an MDI child needs the main window's MDI area, and there "
                             "is none yet; it opens as a window of its own");
        PropertyForm form(
            {{"tkKind", "mdiChild"}, {"tkBorder", "sizeable"}, {"tkButtons", "close"}});
        // Not the kind that was asked for: the form falls back to a window of its own, has no
        // sub-window and can still be shown.
        QCOMPARE(form.kind(), tk::Kind::StayOnTop);
        QVERIFY(!form.subWindow());
        form.showForm();
        QVERIFY(form.isVisible());
    }
};

// As the class is defined in this .cpp file, the moc include has to follow it here.
NEVGUIA_TEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
