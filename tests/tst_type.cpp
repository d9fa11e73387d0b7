// The program's type: every window drawn at twice the density looks like its normal rendering
// enlarged pixel for pixel, bold samples are bold, and the colours dialog's close mark is drawn
// at the height it asks for.
//
// The high-density rendering is made by this same program run again as a child process with
// QT_SCALE_FACTOR=2 and "--render <folder>"; it opens the windows the same way and saves them.

#include "support/fixture.h"

#include "dialogs/Unit5.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using testing::openEveryWindow;
using testing::pictureAreas;
using testing::renderEveryWindow;
using testing::rendering;
using Window = testing::ShownWindow;

// Pixels in the text colour (black) inside a widget's rendering.
int ink(QWidget *w)
{
    const QImage image = rendering(w);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qGray(line[x]) < 0x40;
    }
    return count;
}

// Rows of a rendering that hold ink.
int inkHeight(const QImage &image)
{
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 0x40) {
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return bottom < 0 ? 0 : bottom - top + 1;
}

bool isInk(QRgb c) { return qGray(c) < 0x30; }

constexpr int kShade = 24;

bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kShade && std::abs(qGreen(a) - qGreen(b)) <= kShade
        && std::abs(qBlue(a) - qBlue(b)) <= kShade;
}

// How a high-density rendering differs from the normal one enlarged two times with
// nearest-neighbour, outside the pictures.
struct Difference
{
    // Share of the pixels whose colour is none of those within two device pixels of the same spot
    // of the enlargement. Looking two device pixels around forgives what the toolkit places at
    // half a pixel (text centred in an odd width) and the style's frame lines, which stay one
    // device pixel thin; colours count as the same when no channel differs by more than
    // kShade, which forgives the in-between steps of a gradient drawn at the finer grid.
    double colours = 0;
    // Text ink (black pixels) in the high-density rendering per ink pixel of the enlargement:
    // 1 when every glyph is drawn at twice the size.
    double ink = 0;
    // Share of the ink of either rendering with no ink of the other within one device pixel.
    double inkAstray = 0;
};

Difference compare(const QImage &normal, const QImage &dense, const QList<QRect> &pictures)
{
    const QImage enlarged
        = normal.scaled(normal.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    auto inPicture = [&](int x, int y) {
        const QPoint at(x / 2, y / 2);
        return std::any_of(pictures.begin(), pictures.end(),
                           [at](const QRect &r) { return r.contains(at); });
    };
    auto near = [](const QImage &image, int x, int y, int reach, auto &&accept) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height()
                    && accept(image.pixel(nx, ny)))
                    return true;
            }
        }
        return false;
    };
    qint64 compared = 0, differing = 0, denseInk = 0, enlargedInk = 0, astray = 0;
    for (int y = 0; y < dense.height(); ++y) {
        for (int x = 0; x < dense.width(); ++x) {
            if (inPicture(x, y))
                continue;
            const QRgb d = dense.pixel(x, y), e = enlarged.pixel(x, y);
            ++compared;
            differing += !near(enlarged, x, y, 2, [d](QRgb c) { return alike(c, d); });
            if (isInk(d)) {
                ++denseInk;
                astray += !near(enlarged, x, y, 1, isInk);
            }
            if (isInk(e)) {
                ++enlargedInk;
                astray += !near(dense, x, y, 1, isInk);
            }
        }
    }
    Difference diff;
    if (compared)
        diff.colours = double(differing) / double(compared);
    diff.ink = enlargedInk ? double(denseInk) / double(enlargedInk) : denseInk ? 0.0 : 1.0;
    if (denseInk + enlargedInk)
        diff.inkAstray = double(astray) / double(denseInk + enlargedInk);
    return diff;
}

// The stated tolerance: at most this share of a window's pixels may differ in colour, its ink
// may be this much more or less, and this share of it may lie astray. Text drawn with glyphs of
// the normal size, as a bitmap font is, has about a third of the ink.
constexpr double kColourTolerance = 0.02;
constexpr double kInkTolerance = 0.05;
constexpr double kAstrayTolerance = 0.02;

} // namespace

class TypeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::Session> m_session;
    QList<Window> m_windows;
    QTemporaryDir m_dense;
    QString m_childOutput;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dense.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        // A screen with room for every window at twice the size: on a smaller one the windows
        // would be cut down to fit it.
        const QString screens = QDir(m_dense.path()).filePath(QStringLiteral("screens.json"));
        QFile config(screens);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3200, )"
                     R"("height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
        config.close();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + screens);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--render"), m_dense.path()});
        QVERIFY(child.waitForFinished(300000));
        m_childOutput = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(m_childOutput));

        m_session = std::make_unique<testing::Session>();
        m_windows = openEveryWindow();
        QVERIFY(m_windows.size() >= 13);
    }

    void cleanupTestCase()
    {
        m_windows.clear();
        m_session.reset();
    }

    void doubleDensityIsTheSameEnlarged_data()
    {
        QTest::addColumn<QString>("name");
        for (const Window &w : std::as_const(m_windows))
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void doubleDensityIsTheSameEnlarged()
    {
        QFETCH(QString, name);
        const auto it = std::find_if(m_windows.cbegin(), m_windows.cend(),
                                     [&](const Window &w) { return w.name == name; });
        QVERIFY(it != m_windows.cend());
        const QImage normal = rendering(it->widget);
        QImage dense(QDir(m_dense.path()).filePath(name + QStringLiteral(".png")));
        QVERIFY2(!dense.isNull(), "the high-density rendering of this window is missing");
        dense = dense.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(dense.size(), normal.size() * 2);
        // Pictures are the assets' bitmaps, enlarged by the toolkit with smoothing; they are left
        // out of the comparison, which is about what the program draws itself.
        const Difference diff = compare(normal, dense, pictureAreas(it->widget));
        const QString report = QStringLiteral("%1: colours %2 % differ, ink %3 %, %4 % astray")
                                   .arg(name)
                                   .arg(diff.colours * 100.0, 0, 'f', 3)
                                   .arg(diff.ink * 100.0, 0, 'f', 1)
                                   .arg(diff.inkAstray * 100.0, 0, 'f', 3);
        qInfo("%s", qPrintable(report));
        QVERIFY2(diff.colours <= kColourTolerance, qPrintable(report));
        QVERIFY2(std::abs(diff.ink - 1.0) <= kInkTolerance, qPrintable(report));
        QVERIFY2(diff.inkAstray <= kAstrayTolerance, qPrintable(report));
    }

    void boldSamplesCarryMoreInk_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ListBox1") << QByteArray("ListBox1");
        QTest::newRow("ListBox2") << QByteArray("ListBox2");
        QTest::newRow("Edit1") << QByteArray("Edit1");
        QTest::newRow("Edit2") << QByteArray("Edit2");
    }
    void boldSamplesCarryMoreInk()
    {
        QFETCH(QByteArray, name);
        QWidget *sample = testing::findChild<QWidget>(Form5, name);
        QVERIFY(sample);
        QVERIFY(sample->font().bold());
        const int bold = ink(sample);
        const QFont asked = sample->font();
        QFont regular = asked;
        regular.setBold(false);
        sample->setFont(regular);
        const int plain = ink(sample);
        sample->setFont(asked);
        QVERIFY(plain > 0);
        // Over-striking one pixel to the right adds a column to every stroke.
        QVERIFY2(bold * 10 >= plain * 13,
                 qPrintable(QStringLiteral("bold %1 pixels, regular %2").arg(bold).arg(plain)));
    }

    void closeMarkIsAsTallAsAsked()
    {
        auto *mark = testing::findChild<QLabel>(Form5, "Label3");
        QVERIFY(mark);
        QCOMPARE(mark->text(), QStringLiteral("X"));
        // Height -13 asks for characters 13 pixels high: the 10-point face, its line 16 high.
        const QFontMetrics metrics(mark->font());
        QCOMPARE(metrics.ascent(), 13);
        QCOMPARE(metrics.height(), 16);

        mark->parentWidget()->setVisible(true);
        const int drawn = inkHeight(rendering(mark));
        // The same X at the window's height -11 is smaller.
        QLabel small(QStringLiteral("X"));
        QFont font = QApplication::font();
        font.setBold(true);
        small.setFont(font);
        small.resize(mark->size());
        const int smaller = inkHeight(rendering(&small));
        QVERIFY2(drawn > smaller,
                 qPrintable(
                     QStringLiteral("X of -13: %1 rows, of -11: %2").arg(drawn).arg(smaller)));
        // The capital fills the face's capital height.
        QCOMPARE(drawn, metrics.tightBoundingRect(QStringLiteral("X")).height());
    }
};

int main(int argc, char **argv)
{
    testing::useTheTestsFonts();
    if (argc == 3 && std::strcmp(argv[1], "--render") == 0) {
        QApplication app(argc, argv);
        shell::setUpApplication(app);
        return renderEveryWindow(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    TypeTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_type.moc"
