// The pictures compiled into the program: sizes, colour depths and palettes as the windows that
// show them expect, the toolbar strip's separators at the columns the hot spots are laid out
// against, and the program icon in the format every window's title bar loads.

#include "support/fixture.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {

QByteArray resource(const QString &name)
{
    QFile f(QStringLiteral(":/assets/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

struct PngHeader
{
    bool valid = false;
    quint32 width = 0;
    quint32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool hasPalette = false;
    QList<QRgb> palette;
};

// Walks the chunks of a PNG file; only IHDR and PLTE matter here.
PngHeader parsePng(const QByteArray &data)
{
    PngHeader h;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (!data.startsWith(QByteArray(signature, 8)))
        return h;
    qsizetype pos = 8;
    bool sawHeader = false;
    while (pos + 12 <= data.size()) {
        const auto *p = reinterpret_cast<const uchar *>(data.constData() + pos);
        const quint32 length = qFromBigEndian<quint32>(p);
        const QByteArray type = data.mid(pos + 4, 4);
        if (pos + 12 + qsizetype(length) > data.size())
            return h;
        const uchar *body = p + 8;
        if (type == "IHDR" && length == 13) {
            h.width = qFromBigEndian<quint32>(body);
            h.height = qFromBigEndian<quint32>(body + 4);
            h.bitDepth = body[8];
            h.colourType = body[9];
            sawHeader = true;
        } else if (type == "PLTE") {
            h.hasPalette = true;
            for (quint32 i = 0; i + 2 < length; i += 3)
                h.palette.append(qRgb(body[i], body[i + 1], body[i + 2]));
        } else if (type == "IEND") {
            h.valid = sawHeader;
            return h;
        }
        pos += 12 + length;
    }
    return h;
}

quint16 le16(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(d.constData() + at));
}

quint32 le32(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(d.constData() + at));
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kStripBackground = qRgb(212, 208, 220);
const QRgb kSeparatorGrey = qRgb(128, 128, 148);

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void twoColourPictures_data();
    void twoColourPictures();
    void phoneScreen();
    void chartPicture();
    void toolbarStripFormat();
    void toolbarStripBackground();
    void toolbarSeparators_data();
    void toolbarSeparators();
    void toolbarIconColumns_data();
    void toolbarIconColumns();
    void iconFileLayout();
    void iconLoads();
};

void TestAssets::twoColourPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("phone") << "phone.png" << 164 << 300;
    QTest::newRow("connection banner") << "banner.png" << 210 << 40;
    QTest::newRow("graphic panel") << "graphicpanel.png" << 443 << 138;
}

// One bit per pixel, palette entry 0 black and entry 1 white, nothing else.
void TestAssets::twoColourPictures()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);

    const QByteArray data = resource(name);
    QVERIFY2(!data.isEmpty(), qPrintable(name));
    const PngHeader h = parsePng(data);
    QVERIFY(h.valid);
    QCOMPARE(h.width, quint32(width));
    QCOMPARE(h.height, quint32(height));
    QCOMPARE(h.bitDepth, 1);
    QCOMPARE(h.colourType, 3);
    QCOMPARE(h.palette, (QList<QRgb>{kBlack, kWhite}));

    const QImage img = QImage::fromData(data);
    QCOMPARE(img.size(), QSize(width, height));
    // A drawing, not a blank page: both colours are used.
    bool black = false, white = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            (img.pixel(x, y) == kBlack ? black : white) = true;
    QVERIFY(black && white);
}

// The phone's screen frame is where the window's memo lies over it: columns 30 to 132, rows 55
// to 180. With the memo hidden the screen art shows inside.
void TestAssets::phoneScreen()
{
    const QImage img(QStringLiteral(":/assets/phone.png"));
    QCOMPARE(img.size(), QSize(164, 300));
    for (int y = 55; y <= 180; ++y) {
        QCOMPARE(img.pixel(30, y), kBlack);
        QCOMPARE(img.pixel(31, y), kBlack);
        QCOMPARE(img.pixel(132, y), kBlack);
        QCOMPARE(img.pixel(29, y), kWhite);
        QCOMPARE(img.pixel(133, y), kWhite);
    }
    for (int x = 30; x <= 132; ++x) {
        QCOMPARE(img.pixel(x, 55), kBlack);
        QCOMPARE(img.pixel(x, 180), kBlack);
        QCOMPARE(img.pixel(x, 54), kWhite);
        QCOMPARE(img.pixel(x, 181), kWhite);
    }
    // The inside of the screen, which the memo covers, is mostly light with a drawing on it.
    int black = 0, all = 0;
    for (int y = 60; y <= 175; ++y)
        for (int x = 35; x <= 127; ++x, ++all)
            black += img.pixel(x, y) == kBlack;
    QVERIFY2(black > all / 50 && black < all / 2, qPrintable(QString::number(black)));
}

void TestAssets::chartPicture()
{
    const QByteArray data = resource(QStringLiteral("chart.png"));
    QVERIFY(!data.isEmpty());
    const PngHeader h = parsePng(data);
    QVERIFY(h.valid);
    QCOMPARE(h.width, 300u);
    QCOMPARE(h.height, 233u);
    QCOMPARE(h.bitDepth, 4);
    QCOMPARE(h.colourType, 3);
    QCOMPARE(h.palette.size(), 16);
    // Greys, lavenders and blues: no entry leans to red, green or yellow.
    for (QRgb c : h.palette) {
        QVERIFY2(qBlue(c) >= qRed(c) && qBlue(c) >= qGreen(c),
                 qPrintable(QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
    QCOMPARE(QImage::fromData(data).size(), QSize(300, 233));
}

void TestAssets::toolbarStripFormat()
{
    const QByteArray data = resource(QStringLiteral("toolbar.png"));
    QVERIFY(!data.isEmpty());
    const PngHeader h = parsePng(data);
    QVERIFY(h.valid);
    QCOMPARE(h.width, 493u);
    QCOMPARE(h.height, 22u);
    QCOMPARE(h.bitDepth, 8);
    QCOMPARE(h.colourType, 2); // truecolour: 24 bits per pixel
    QVERIFY(!h.hasPalette);
}

// Rows 0 and 20-21 lie outside every icon and separator; so do the gaps between groups.
void TestAssets::toolbarStripBackground()
{
    const QImage img(QStringLiteral(":/assets/toolbar.png"));
    QCOMPARE(img.size(), QSize(493, 22));
    for (int x = 0; x < img.width(); ++x) {
        QCOMPARE(img.pixel(x, 0), kStripBackground);
        QCOMPARE(img.pixel(x, 20), kStripBackground);
        QCOMPARE(img.pixel(x, 21), kStripBackground);
    }
    for (int y = 0; y < img.height(); ++y) {
        for (int x : {0, 1, 2, 3, 18, 27, 30, 37, 486, 492})
            QCOMPARE(img.pixel(x, y), kStripBackground);
    }
}

void TestAssets::toolbarSeparators_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("after Connect") << 28;
    QTest::newRow("after Options") << 63;
    QTest::newRow("after Scripts editor") << 151;
    QTest::newRow("after Colours") << 228;
    QTest::newRow("after DCC options") << 305;
    QTest::newRow("after URLs") << 411;
    QTest::newRow("after Cascade") << 464;
}

// Each separator: a grey column, then a white one, from row 1 to row 19.
void TestAssets::toolbarSeparators()
{
    QFETCH(int, column);
    const QImage img(QStringLiteral(":/assets/toolbar.png"));
    for (int y = 1; y <= 19; ++y) {
        QCOMPARE(img.pixel(column, y), kSeparatorGrey);
        QCOMPARE(img.pixel(column + 1, y), kWhite);
    }
    QCOMPARE(img.pixel(column, 0), kStripBackground);
    QCOMPARE(img.pixel(column, 20), kStripBackground);
    QCOMPARE(img.pixel(column - 1, 10), kStripBackground);
    QCOMPARE(img.pixel(column + 2, 10), kStripBackground);
}

void TestAssets::toolbarIconColumns_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("1 lightning bolt") << 4 << 17;
    QTest::newRow("3 favourites folder") << 70 << 84;
    QTest::newRow("8 crayons") << 207 << 221;
    QTest::newRow("14 notify card") << 366 << 380;
    QTest::newRow("18 yellow ball") << 475 << 483;
}

// An icon fills exactly its columns, within rows 3 to 18, so the hot spots over it line up.
void TestAssets::toolbarIconColumns()
{
    QFETCH(int, first);
    QFETCH(int, last);
    const QImage img(QStringLiteral(":/assets/toolbar.png"));
    auto columnDrawn = [&](int x) {
        for (int y = 3; y <= 18; ++y)
            if (img.pixel(x, y) != kStripBackground)
                return true;
        return false;
    };
    QVERIFY(columnDrawn(first));
    QVERIFY(columnDrawn(last));
    for (int y = 0; y < img.height(); ++y) {
        QCOMPARE(img.pixel(first - 1, y), kStripBackground);
        QCOMPARE(img.pixel(last + 1, y), kStripBackground);
    }
    for (int x = first; x <= last; ++x) {
        for (int y : {0, 1, 2, 19, 20, 21})
            QCOMPARE(img.pixel(x, y), kStripBackground);
    }
}

// The standard icon format: two images, 32x32 and 16x16, 256 colours each with an AND mask.
void TestAssets::iconFileLayout()
{
    const QByteArray ico = resource(QStringLiteral("nevguia.ico"));
    QCOMPARE(ico.size(), 3638);
    QCOMPARE(le16(ico, 0), quint16(0));
    QCOMPARE(le16(ico, 2), quint16(1)); // icon, not cursor
    QCOMPARE(le16(ico, 4), quint16(2));

    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int side = sizes[i];
        QCOMPARE(int(uchar(ico[entry])), side);
        QCOMPARE(int(uchar(ico[entry + 1])), side);
        QCOMPARE(int(uchar(ico[entry + 2])), 0); // 256 colours
        QCOMPARE(le16(ico, entry + 6), quint16(8));
        const quint32 bytes = le32(ico, entry + 8);
        const quint32 offset = le32(ico, entry + 12);
        QVERIFY(offset + bytes <= quint32(ico.size()));

        // BITMAPINFOHEADER, 256-entry palette, 8-bit XOR rows, 1-bit AND rows padded to 32 bits.
        QCOMPARE(le32(ico, offset), 40u);
        QCOMPARE(qint32(le32(ico, offset + 4)), side);
        QCOMPARE(qint32(le32(ico, offset + 8)), 2 * side);
        QCOMPARE(le16(ico, offset + 14), quint16(8));
        const quint32 andRow = ((side + 31) / 32) * 4;
        QCOMPARE(bytes, 40 + 256 * 4 + quint32(side * side) + andRow * side);
    }
}

void TestAssets::iconLoads()
{
    QByteArray ico = resource(QStringLiteral("nevguia.ico"));
    QBuffer buffer(&ico);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 2);

    const QIcon icon(QStringLiteral(":/assets/nevguia.ico"));
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY2(sizes.contains(QSize(32, 32)), qPrintable(QString::number(sizes.size())));
    QVERIFY(sizes.contains(QSize(16, 16)));
    for (int side : {32, 16}) {
        const QImage img = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(img.size(), QSize(side, side));
        QVERIFY(img.hasAlphaChannel());
        // Transparent around the picture, opaque in the middle where the gem sits.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(img.pixel(side - 1, side / 2)), 0);
        QCOMPARE(qAlpha(img.pixel(side / 2, side / 2)), 255);
        const QRgb gem = img.pixel(side / 2 - 2, side / 2 + 2);
        QVERIFY2(qBlue(gem) > qGreen(gem) + 60 && qRed(gem) > qGreen(gem) + 30,
                 "the gem is violet");
    }
}

NEVGUIA_TEST_MAIN(TestAssets)
#include "tst_assets.moc"
