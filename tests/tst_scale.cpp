// Every window at every density is its normal look made bigger pixel for pixel. At two and three
// device pixels per pixel each window is exactly its normal rendering enlarged (each pixel a
// block of 2×2 or 3×3), frames, bevels, check marks, scroll bars, type and pictures included;
// only the colours of a caption's gradient may differ. On desktops at 125, 150 and 175 %
// (which hand the program 120, 144 and 168 dots per inch) every thin line and every gap between
// letters of the normal rendering is still there and no picture gets a colour it lacks.
//
// The other densities are rendered by this same program run again as child processes, each on
// an offscreen screen with room for every window ("--render <folder>").

#include "support/fixture.h"

#include "dialogs/Unit12.h"
#include "shell/Unit1.h"
#include "toolkit/styles/look.h"
#include "toolkit/styles/scale.h"
#include "toolkit/widgets/edit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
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

// The caption bars of the MDI children shown in a window, in its pixels: their gradient may be
// drawn finer at a higher density.
QList<QRect> captionAreas(QWidget *window)
{
    QList<QRect> areas;
    QList<QMdiSubWindow *> subs = window->findChildren<QMdiSubWindow *>();
    if (auto *self = qobject_cast<QMdiSubWindow *>(window))
        subs.append(self);
    for (QMdiSubWindow *sub : std::as_const(subs)) {
        if (!sub->isVisible())
            continue;
        const int frame
            = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        areas.append(QRect(sub->mapTo(window, QPoint(0, 0)), QSize(sub->width(), title + frame)));
    }
    return areas;
}

// A colour of the active or inactive caption's gradient.
bool onCaptionGradient(QRgb c)
{
    auto between = [c](QRgb from, QRgb to) {
        auto in = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
        return in(qRed(c), qRed(from), qRed(to)) && in(qGreen(c), qGreen(from), qGreen(to))
            && in(qBlue(c), qBlue(from), qBlue(to));
    };
    return between(qRgb(0x0A, 0x24, 0x6A), qRgb(0xA6, 0xCA, 0xF0))
        || between(qRgb(0x80, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0));
}

bool inAny(const QList<QRect> &areas, QPoint at)
{
    return std::any_of(areas.begin(), areas.end(), [at](const QRect &r) { return r.contains(at); });
}

// The device pixels whose centres lie in a pixel of the normal rendering, at ratio.
QRect footprint(int x, int y, double ratio)
{
    const int left = int(std::ceil(x * ratio - 0.5));
    const int top = int(std::ceil(y * ratio - 0.5));
    const int right = int(std::ceil((x + 1) * ratio - 0.5));
    const int bottom = int(std::ceil((y + 1) * ratio - 0.5));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

struct Screen
{
    const char *name;
    QByteArray scaleFactor; // QT_SCALE_FACTOR, or empty
    int dpi;                // the screen's dots per inch, as a desktop at that scale hands them
};

const Screen kScreens[] = {
    {"2x", "2", 96},
    {"3x", "3", 96},
    {"desktop at 125 %", {}, 120},
    {"desktop at 150 %", {}, 144},
    {"desktop at 175 %", {}, 168},
};

} // namespace

class ScaleTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testing::Session> m_session;
    QList<Window> m_windows;
    QTemporaryDir m_renderings;
    QHash<QString, double> m_ratios;

    QString folderOf(const QString &screen) const
    {
        return QDir(m_renderings.path())
            .filePath(QString(screen).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    QImage dense(const QString &screen, const QString &window)
    {
        QImage image(QDir(folderOf(screen)).filePath(window + QStringLiteral(".png")));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    const Window *window(const QString &name) const
    {
        const auto it = std::find_if(m_windows.cbegin(), m_windows.cend(),
                                     [&](const Window &w) { return w.name == name; });
        return it == m_windows.cend() ? nullptr : &*it;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_renderings.isValid());
        for (const Screen &screen : kScreens) {
            const QString folder = folderOf(QLatin1String(screen.name));
            QVERIFY(QDir().mkpath(folder));
            const QString config = QDir(folder).filePath(QStringLiteral("screens.json"));
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral(R"({"screens": [{"name": "big", "x": 0, "y": 0, )"
                                      R"("width": 4000, "height": 3000, "logicalDpi": %1, )"
                                      R"("logicalBaseDpi": 96}]})")
                           .arg(screen.dpi)
                           .toUtf8());
            file.close();
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("QT_SCALE_FACTOR"));
            if (!screen.scaleFactor.isEmpty())
                env.insert(QStringLiteral("QT_SCALE_FACTOR"),
                           QString::fromLatin1(screen.scaleFactor));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--render"), folder});
            QVERIFY(child.waitForFinished(300000));
            const QString output = QString::fromLocal8Bit(child.readAll());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(output));
            QFile ratio(QDir(folder).filePath(QStringLiteral("ratio")));
            QVERIFY(ratio.open(QIODevice::ReadOnly));
            m_ratios.insert(QLatin1String(screen.name), ratio.readAll().toDouble());
            qInfo("%s: %g device pixels per pixel", screen.name,
                  m_ratios.value(QLatin1String(screen.name)));
        }
        m_session = std::make_unique<testing::Session>();
        m_windows = openEveryWindow();
        QVERIFY(m_windows.size() >= 13);
    }

    void cleanupTestCase()
    {
        m_windows.clear();
        m_session.reset();
    }

    void wholeScaleIsTheNormalLookEnlarged_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        for (const char *screen : {"2x", "3x"}) {
            for (const Window &w : std::as_const(m_windows))
                QTest::addRow("%s %s", screen, qPrintable(w.name))
                    << QString::fromLatin1(screen) << w.name;
        }
    }
    void wholeScaleIsTheNormalLookEnlarged()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        const Window *w = window(name);
        QVERIFY(w);
        const int ratio = qRound(m_ratios.value(screen));
        QCOMPARE(m_ratios.value(screen), double(ratio));
        const QImage normal = rendering(w->widget);
        const QImage big = dense(screen, name);
        QVERIFY2(!big.isNull(), "the rendering at this density is missing");
        QCOMPARE(big.size(), normal.size() * ratio);
        const QImage enlarged
            = normal.scaled(normal.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QList<QRect> captions = captionAreas(w->widget);
        const QList<QRect> pictures = pictureAreas(w->widget);
        int differing = 0, inPictures = 0;
        QRect where;
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x) {
                const QRgb b = big.pixel(x, y), e = enlarged.pixel(x, y);
                if (b == e)
                    continue;
                const QPoint at(x / ratio, y / ratio);
                if (inAny(captions, at) && onCaptionGradient(b) && onCaptionGradient(e))
                    continue;
                ++differing;
                inPictures += inAny(pictures, at);
                where |= QRect(at, QSize(1, 1));
            }
        }
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 device pixels differ from the enlargement (%2 in "
                                           "pictures), within %3,%4 %5×%6 of the window")
                                .arg(differing)
                                .arg(inPictures)
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())));
    }

    // The options dialog's server-list symbol (drawn by the program where Webdings lacks it) is
    // asked of its icon at each density as a button asks for it: it keeps its pixels whole.
    void serverListSymbolStaysCrisp_data()
    {
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.25, 1.5, 1.75, 2.0, 3.0})
            QTest::addRow("%g", ratio) << ratio;
    }
    void serverListSymbolStaysCrisp()
    {
        QFETCH(double, ratio);
        auto *button = testing::findChild<QPushButton>(Form12, "Button2");
        if (button->icon().isNull())
            QSKIP("Webdings draws the symbol");
        const QSize size = button->iconSize();
        const QImage one
            = button->icon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage big
            = button->icon().pixmap(size, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(one.size(), size);
        QCOMPARE(big.size(), QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
        QSet<QRgb> own;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x)
                own.insert(one.pixel(x, y));
        }
        int foreign = 0;
        for (int y = 0; y < big.height(); ++y) {
            for (int x = 0; x < big.width(); ++x)
                foreign += !own.contains(big.pixel(x, y));
        }
        QCOMPARE(foreign, 0);
        if (ratio == std::floor(ratio)) {
            QImage enlarged = one.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            enlarged.setDevicePixelRatio(ratio);
            QCOMPARE(big, enlarged);
        }
    }

    // The normal look's small marks: an MDI child's caption shows the window's own 16×16
    // picture as it is, its buttons carry marks of one colour, a caption too long for its bar
    // ends in three dots, and a mnemonic is underlined one pixel thick.
    void captionAndMnemonicDetails()
    {
        const Window *channel = window(QStringLiteral("TForm2"));
        const Window *status = window(QStringLiteral("TForm3"));
        QVERIFY(channel && status);
        auto *sub = qobject_cast<QMdiSubWindow *>(status->widget);
        QVERIFY(sub);
        const QImage image = rendering(sub);
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.titleBarFlags = sub->windowFlags();
        bar.subControls = QStyle::SC_All;
        const int frame
            = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        bar.rect = QRect(frame, frame, sub->width() - 2 * frame,
                         sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));

        // The picture: every pixel of the icon's 16×16 image that is opaque, in place.
        const QRect button = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar,
                                                          QStyle::SC_TitleBarSysMenu, sub);
        const QImage icon = sub->windowIcon()
                                .pixmap(QSize(16, 16), 1.0)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(16, 16));
        const QPoint corner = button.center() - QRect(0, 0, 16, 16).center();
        int unlike = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb c = icon.pixel(x, y);
                if (qAlpha(c) == 255)
                    unlike += image.pixel(corner + QPoint(x, y)) != (c | 0xFF000000);
            }
        }
        QCOMPARE(unlike, 0);

        // The close button: its face, its bevel and a black mark, nothing in between.
        const QRect close = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar,
                                                         QStyle::SC_TitleBarCloseButton, sub);
        QSet<QRgb> colours;
        for (int y = close.top(); y <= close.bottom(); ++y) {
            for (int x = close.left(); x <= close.right(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
        const QSet<QRgb> classic = {0xD4D0C8, 0xFFFFFF, 0x808080, 0x404040, 0x000000};
        QVERIFY2(classic.contains(colours), qPrintable(QString::number(colours.size())));
        QVERIFY(colours.contains(0x000000));

        // The channel window's caption is too long: it ends in three dots of the bold face, two
        // pixels wide, two apart, not in one bar.
        auto *channelSub = qobject_cast<QMdiSubWindow *>(channel->widget);
        QVERIFY(channelSub);
        const QImage caption = rendering(channelSub);
        QStyleOptionTitleBar channelBar(bar);
        channelBar.rect.setWidth(channelSub->width() - 2 * frame);
        const QRect label = channelSub->style()->subControlRect(QStyle::CC_TitleBar, &channelBar,
                                                                QStyle::SC_TitleBarLabel,
                                                                channelSub);
        // Active captions write white, inactive ones in the button face's colour.
        auto text = [&caption](int x, int y) {
            const QRgb c = caption.pixel(x, y) & 0xFFFFFF;
            return c == 0xFFFFFF || c == 0xD4D0C8;
        };
        QPoint last(-1, -1);
        // (The label's last column is the first of the maximise button.)
        for (int x = label.right() - 1; x >= label.left() && last.x() < 0; --x) {
            for (int y = label.top(); y <= label.bottom(); ++y) {
                if (text(x, y)) {
                    last = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(last.x() > 0);
        QString row;
        for (int x = last.x() - 9; x <= last.x(); ++x)
            row += text(x, last.y()) ? QLatin1Char('#') : QLatin1Char('.');
        QCOMPARE(row, QStringLiteral("##..##..##"));

        // The mnemonic of the main window's File menu: one row of ink under the F.
        const QImage menu = rendering(Form1->menuWidget());
        int underline = 0;
        for (int y = menu.height() - 1; y >= 0; --y) {
            int ink = 0;
            for (int x = 0; x < 20; ++x)
                ink += qGray(menu.pixel(x, y)) < 0x40;
            if (ink >= 4)
                ++underline;
            else if (underline)
                break;
        }
        QCOMPARE(underline, 1);
    }

    void fractionalDesktopKeepsLinesGapsAndColours_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        for (const char *screen : {"desktop at 125 %", "desktop at 150 %", "desktop at 175 %"}) {
            for (const Window &w : std::as_const(m_windows))
                QTest::addRow("%s %s", screen, qPrintable(w.name))
                    << QString::fromLatin1(screen) << w.name;
        }
    }
    void fractionalDesktopKeepsLinesGapsAndColours()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        const Window *w = window(name);
        QVERIFY(w);
        const double ratio = m_ratios.value(screen);
        const QImage normal = rendering(w->widget);
        const QImage big = dense(screen, name);
        QVERIFY2(!big.isNull(), "the rendering at this density is missing");
        const QList<QRect> captions = captionAreas(w->widget);

        // A pixel unlike both its neighbours across is a line one pixel thin, a stem of a
        // letter or the gap between two: its colour must be found among the device pixels it
        // became.
        int lost = 0;
        QRect where;
        auto thin = [&](int x, int y) {
            const QRgb c = normal.pixel(x, y);
            const bool across = x > 0 && x + 1 < normal.width() && normal.pixel(x - 1, y) != c
                && normal.pixel(x + 1, y) != c;
            const bool down = y > 0 && y + 1 < normal.height() && normal.pixel(x, y - 1) != c
                && normal.pixel(x, y + 1) != c;
            return across || down;
        };
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                if (!thin(x, y))
                    continue;
                const QRgb c = normal.pixel(x, y);
                if (inAny(captions, QPoint(x, y)) && onCaptionGradient(c))
                    continue;
                const QRect device = footprint(x, y, ratio).intersected(big.rect());
                bool found = false;
                for (int dy = device.top(); !found && dy <= device.bottom(); ++dy) {
                    for (int dx = device.left(); !found && dx <= device.right(); ++dx)
                        found = big.pixel(dx, dy) == c;
                }
                if (!found) {
                    ++lost;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY2(lost == 0,
                 qPrintable(QStringLiteral("at %1 device pixels per pixel, %2 thin lines, stems "
                                           "or gaps of the normal rendering are gone, within "
                                           "%3,%4 %5×%6")
                                .arg(ratio)
                                .arg(lost)
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())));

        // Pictures get no colour they lack.
        for (const QRect &picture : pictureAreas(w->widget)) {
            QSet<QRgb> own;
            for (int y = picture.top(); y <= picture.bottom(); ++y) {
                for (int x = picture.left(); x <= picture.right(); ++x)
                    own.insert(normal.pixel(x, y));
            }
            const QRect device
                = QRect(footprint(picture.left(), picture.top(), ratio).topLeft(),
                        footprint(picture.right(), picture.bottom(), ratio).bottomRight())
                      .intersected(big.rect());
            int foreign = 0;
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x)
                    foreign += !own.contains(big.pixel(x, y));
            }
            QVERIFY2(foreign == 0,
                     qPrintable(QStringLiteral("the picture at %1,%2 has %3 device pixels of "
                                               "colours it lacks")
                                    .arg(picture.x())
                                    .arg(picture.y())
                                    .arg(foreign)));
        }
    }
};

int main(int argc, char **argv)
{
    testing::useTheTestsFonts();
    if (argc == 3 && std::strcmp(argv[1], "--render") == 0) {
        shell::prepareEnvironment();
        tk::chooseScaleRounding();
        QApplication app(argc, argv);
        shell::setUpApplication(app);
        return renderEveryWindow(QString::fromLocal8Bit(argv[2]));
    }
    tk::chooseScaleRounding();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    ScaleTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_scale.moc"
