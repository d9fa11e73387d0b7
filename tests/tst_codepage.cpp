// Every text the program shows must be representable in the Windows-1252 code page, as the
// depicted program stores them. This walks whatever the windows hold, so it keeps covering
// windows as they are filled in.
#include "support/fixture.h"

#include "common/Unit4.h"
#include "dialogs/Unit7.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabBar>

namespace {

using testing::leaves;

// The characters that Windows-1252 gives to the bytes 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D stand for nothing.
constexpr char16_t kHighHalf[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
};
// The range has 32 bytes, and 32 less the five unused ones is 27. A dropped or doubled entry stops
// the build; a mistyped value does not.
static_assert(std::size(kHighHalf) == 27);

// ASCII and 0xA0 to 0xFF have the same numbers in Unicode and in the code page, so just the gap
// between them needs the table. U+20AC passes through the table; U+0081 lies in the gap and is
// refused.
bool inWindows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(std::begin(kHighHalf), std::end(kHighHalf), c) != std::end(kHighHalf);
}

// The first character that the code page cannot hold, or -1. Checked against the table, and
// also through Qt's codec where Qt has one (it maps the five unused bytes to C1 controls, which
// the table refuses).
qsizetype firstOutside1252(const QString &text)
{
    // The loop goes by UTF-16 units. A character beyond U+FFFF appears as two surrogates and the
    // first of them is refused, so the index returned is the start of the pair.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!inWindows1252(text.at(i).unicode()))
            return i;
    }
    QStringEncoder encoder("windows-1252");
    if (encoder.isValid()) {
        const QByteArray bytes = encoder.encode(text);
        QStringDecoder decoder("windows-1252");
        const QString back = decoder.decode(bytes);
        // A failed round trip does not tell which character was lost, so the start of the text is
        // reported.
        if (encoder.hasError() || decoder.hasError() || back != text)
            return 0;
    }
    return -1;
}

// Climbs from the object to its outermost parent, prepending as it goes, so the path reads from
// the outside in. An unnamed QLabel directly under a parentless object named Form7 gives
// "Form7/QLabel".
QString describe(const QObject *o)
{
    QStringList path;
    for (; o; o = o->parent())
        path.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                               : o->objectName());
    return path.join(QLatin1Char('/'));
}

// Gathers failures instead of asserting, so one run lists the bad texts together with where they
// were found. The counts and the set of texts let a test prove that the walk reached something.
class Walker
{
public:
    void check(const QString &where, const QString &text)
    {
        ++m_seen;
        if (text.contains(QChar(u'á')) || text.contains(QChar(u'é')) || text.contains(QChar(u'ó')))
            ++m_accented;
        m_all.insert(text);
        const qsizetype at = firstOutside1252(text);
        if (at >= 0) {
            m_failures.append(QStringLiteral("%1: U+%2 in \"%3\"")
                                  .arg(where)
                                  .arg(text.at(at).unicode(), 4, 16, QLatin1Char('0'))
                                  .arg(text));
        }
    }

    // Takes what a property or a model role returns. A list is checked line by line; other types,
    // such as the invalid value of a role without data, are passed over and do not count in
    // m_seen.
    void check(const QString &where, const QVariant &value)
    {
        if (value.typeId() == QMetaType::QString) {
            check(where, value.toString());
        } else if (value.typeId() == QMetaType::QStringList) {
            const QStringList lines = value.toStringList();
            for (const QString &line : lines)
                check(where, line);
        }
    }

    void object(const QObject *o)
    {
        const QString where = describe(o);
        const QMetaObject *meta = o->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.isReadable())
                continue;
            // The declared type is tested before reading, so the getters of other properties are
            // not run.
            const int type = p.metaType().id();
            if (type == QMetaType::QString || type == QMetaType::QStringList)
                check(where + QLatin1Char('.') + QLatin1String(p.name()), p.read(o));
        }
        // Help texts kept next to their controls in the forms.
        const auto dynamic = o->dynamicPropertyNames();
        // Dynamic properties have no declared type to test first, so the value goes to the
        // QVariant overload, which sorts out the types.
        for (const QByteArray &name : dynamic)
            check(where + QLatin1Char('.') + QLatin1String(name), o->property(name.constData()));

        // Item texts live in the model, not in properties of the control: currentText tells
        // nothing of the other items. The invalid index stands for the top level of the model.
        if (auto *combo = qobject_cast<const QComboBox *>(o))
            model(where, combo->model(), QModelIndex());
        else if (auto *view = qobject_cast<const QAbstractItemView *>(o))
            model(where, view->model(), QModelIndex());
        // Tab texts are neither properties of the bar nor child objects, so they are fetched by
        // index.
        if (auto *tabs = qobject_cast<const QTabBar *>(o)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(where + QStringLiteral(".tab"), tabs->tabText(i));
                check(where + QStringLiteral(".tabToolTip"), tabs->tabToolTip(i));
            }
        }
    }

    void model(const QString &where, const QAbstractItemModel *m, const QModelIndex &parent)
    {
        if (!m)
            return;
        for (int row = 0; row < m->rowCount(parent); ++row) {
            for (int column = 0; column < m->columnCount(parent); ++column) {
                const QModelIndex index = m->index(row, column, parent);
                for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::StatusTipRole),
                                 int(Qt::WhatsThisRole), int(Qt::AccessibleTextRole),
                                 int(Qt::AccessibleDescriptionRole)})
                    check(where + QStringLiteral(".item"), m->data(index, role));
                // By Qt's convention child rows hang from column 0. Descending from the other
                // columns as well could walk the same rows again in a model that ignores the
                // column.
                if (column == 0)
                    model(where, m, index);
            }
        }
    }

    void window(const QWidget *w)
    {
        object(w);
        // The search goes through the whole depth but leaves out w itself, hence the separate call
        // above. Asking for QObject and not QWidget brings in actions too.
        const auto children = w->findChildren<QObject *>();
        for (const QObject *child : children)
            object(child);
    }

    void everyWindow()
    {
        // Hidden windows are in this list as well, so forms that are not open get walked. MDI
        // windows are not top level; they are reached as descendants of the form that holds them.
        const auto tops = QApplication::topLevelWidgets();
        for (const QWidget *w : tops) {
            if (qobject_cast<const tk::Form *>(w))
                window(w);
        }
    }

    QStringList failures() const { return m_failures; }
    int seen() const { return m_seen; }
    int accented() const { return m_accented; }
    bool saw(const QString &text) const { return m_all.contains(text); }

private:
    QStringList m_failures;
    QSet<QString> m_all;
    int m_seen = 0;
    int m_accented = 0;
};

} // namespace

class TestCodePage : public testing::SessionTest
{
    Q_OBJECT

private slots:
    void init()
    {
        beginSession();
        // Activation arrives through the event loop, so this waits for it before a test sends
        // clicks or keys.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    void theCheckItself()
    {
        for (const char *fits :
             {"á é í ó ú ñ Ñ ¿ ¡ ü", "€ … – — “ ” ‘ ’ • ™ Œ œ Š š Ž ž Ÿ ƒ ˆ ˜ ‰ † ‡ ‹ ›",
              "ÿ × ÷ © ® ° ±", "\t\r\n"}) {
            QVERIFY2(firstOutside1252(QString::fromUtf8(fits)) < 0, fits);
        }
        // U+0081 and U+009D are unused bytes that a codec may accept, so they show that the table
        // decides. U+2212 is the minus sign, which is easily taken for the en dash that fits.
        for (const char *outside : {"✓", "中", "→", "ő", "Ā", "\u0081", "\u009d", "\u2212"})
            QVERIFY2(firstOutside1252(QString::fromUtf8(outside)) >= 0, outside);
    }

    // Every window as it is at start, with the status window open and the channel window that
    // its command line opens.
    void everyWindowAtStart()
    {
        testing::click(testing::findChild<QPushButton>(Form1, "Button1"));
        // Also guards the first() below, which needs a list that is not empty.
        QCOMPARE(testing::mdiChildren().size(), 1);
        auto *line
            = testing::findChild<tk::LineEdit>(testing::mdiChildren().first()->widget(), "Edit1");
        line->setFocus();
        QTest::keyClicks(line, QStringLiteral("/join #Tertulia"));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(testing::mdiChildren().size(), 2);
        // Delivers what opening the windows has queued, so the walk meets them in their settled
        // state.
        QCoreApplication::sendPostedEvents();

        Walker walker;
        walker.everyWindow();
        walker.check(QStringLiteral("application name"), QCoreApplication::applicationName());
        QVERIFY2(walker.failures().isEmpty(),
                 qPrintable(walker.failures().join(QLatin1Char('\n'))));

        // The walk saw the windows' texts, not nothing.
        QVERIFY(walker.seen() > 500);
        QVERIFY(walker.accented() > 10);
        QVERIFY(walker.saw(QStringLiteral("Panel Gráfico /pg")));
        QVERIFY(walker.saw(QStringLiteral("Conexión /xconn")));
        QVERIFY(walker.saw(QStringLiteral("&Panel gráfico")));
        QVERIFY(walker.saw(QStringLiteral("Teclea el nombre del canal:")));
    }

    // Every entry of the menu bar, chosen: what it writes into the info window and the prompts it
    // gives the input request dialog; then every window once more.
    void everyMenuEntryChosen()
    {
        Walker walker;
        int chosen = 0;
        const auto all = leaves(testing::menuNamed("Ventisca1"));
        QList<QAction *> entries;
        const auto tops = Form1->menuBar()->actions();
        for (QAction *top : tops)
            entries += leaves(top->menu());
        // The entries of the whole menu bar must outnumber those of this single menu, which shows
        // that the other menus were gathered too.
        QVERIFY(entries.size() > all.size());
        for (QAction *a : std::as_const(entries)) {
            // Left out of the round, since the test ends by checking that the program is still
            // running.
            if (a->objectName() == QLatin1String("Exit1"))
                continue;
            a->trigger();
            ++chosen;
            // Read after each entry, because a later one may replace what is shown. The label is
            // read whether or not this entry used the dialog, so a prompt can be checked more than
            // once.
            const QStringList shown = testing::infoLines();
            for (const QString &line : shown)
                walker.check(QStringLiteral("info window after ") + a->objectName(), line);
            walker.check(QStringLiteral("prompt after ") + a->objectName(),
                         testing::findChild<QLabel>(Form7, "Label1")->text());
        }
        QVERIFY(chosen > 100);
        walker.everyWindow();
        QVERIFY2(walker.failures().isEmpty(),
                 qPrintable(walker.failures().join(QLatin1Char('\n'))));
        QVERIFY(walker.saw(QStringLiteral("Abre la búsqueda de la ayuda en el mIRC.")));
        QVERIFY(walker.saw(QStringLiteral("Escribe el nick:")));
        QVERIFY(!tk::programEnded());
    }
};

NEVGUIA_TEST_MAIN(TestCodePage)
#include "tst_codepage.moc"
