#include "toolkit/styles/type.h"

#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <array>
#include <cstdlib>

namespace tk {

namespace {

struct Strike
{
    int cellHeight;      // the bitmap strike the faces were drawn from
    int characterHeight; // the cell less its internal leading: the em of the faces
};

// Windows' MS Sans Serif raster sizes at 96 dpi: 8, 10 and 12 points.
constexpr std::array<Strike, 3> kStrikes = {{{13, 11}, {16, 13}, {20, 16}}};

struct Faces
{
    std::array<QString, kStrikes.size()> families; // empty when the build made no faces
    QString fallback;
};

QString addFace(const QString &resource)
{
    const QResource res(resource);
    if (!res.isValid())
        return {};
    // The faces are stored uncompressed: the font database reads them in place.
    const QByteArray data = res.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(res.data()), res.size())
        : res.uncompressedData();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

const Faces &faces()
{
    static const Faces loaded = [] {
        Faces f;
        for (std::size_t i = 0; i < kStrikes.size(); ++i) {
            const QString base
                = QStringLiteral(":/fonts/ms_sans_serif_%1").arg(kStrikes[i].cellHeight);
            const QString regular = addFace(base + QStringLiteral(".ttf"));
            const QString bold = addFace(base + QStringLiteral("_bold.ttf"));
            if (!regular.isEmpty() && bold == regular)
                f.families[i] = regular;
        }
        if (f.families[0].isEmpty()) {
            f.families = {};
            f.fallback = loadWineFont(QStringLiteral("ms_sans_serif.ttf"));
        }
        return f;
    }();
    return loaded;
}

// Windows picks the raster size nearest to the asked height, the smaller one on a tie.
std::size_t nearestStrike(int characterHeight)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < kStrikes.size(); ++i) {
        if (std::abs(kStrikes[i].characterHeight - characterHeight)
            < std::abs(kStrikes[best].characterHeight - characterHeight))
            best = i;
    }
    return best;
}

} // namespace

void setCharacterHeight(QFont &font, int characterHeight)
{
    const Faces &f = faces();
    const QString &family = f.families[nearestStrike(characterHeight)];
    if (!family.isEmpty()) {
        font.setFamily(family);
        // The outlines are squares on the pixel grid; Windows draws raster type unsmoothed,
        // and so stays crisp at in-between scales too.
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
    } else if (!f.fallback.isEmpty()) {
        font.setFamily(f.fallback);
    } else {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(characterHeight);
}

QFont classicFont(int characterHeight)
{
    QFont font;
    setCharacterHeight(font, characterHeight);
    return font;
}

QString loadWineFont(const QString &fileName)
{
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + fileName;
    if (!QFile::exists(path))
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

QString webdingsFamily()
{
    static const QString family = loadWineFont(QStringLiteral("webdings.ttf"));
    return family;
}

} // namespace tk
