/*
 * Reads the list of parts a picture widget carries in a dynamic property and keeps the index of
 * the current part in another property of the same widget. Nothing is cached: each query parses
 * the list again, so a changed list counts at once.
 */
#include "toolkit/widgets/pictureparts.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace tk {

namespace {
constexpr const char *kPart = "tkCurrentPart";
} // namespace

QList<PicturePart> picturePartsOf(const QWidget *picture)
{
    QList<PicturePart> parts;
    const QStringList listed = picture->property("accessibleParts").toStringList();
    for (const QString &part : listed) {
        const qsizetype blank = part.indexOf(QLatin1Char(' '));
        const QStringList numbers = part.left(blank).split(QLatin1Char(','));
        // A malformed entry is skipped and takes no index, so indexes count the accepted entries.
        // "10,20,30,40 Front door" gives the area (10, 20, 30, 40) and the name "Front door", as
        // only the first blank separates.
        if (blank < 0 || numbers.size() != 4)
            continue;
        parts.append(
            {QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()),
             part.mid(blank + 1)});
    }
    return parts;
}

int currentPartIndex(const QWidget *picture)
{
    const QVariant at = picture->property(kPart);
    return at.isValid() ? at.toInt() : -1;
}

void setCurrentPartIndex(QWidget *picture, int index)
{
    // Setting an invalid QVariant removes the dynamic property, which currentPartIndex() then
    // reads as -1.
    picture->setProperty(kPart, index < 0 ? QVariant() : QVariant(index));
    picture->update();
}

QRect currentPartOf(const QWidget *picture)
{
    const int at = currentPartIndex(picture);
    const QList<PicturePart> parts = picturePartsOf(picture);
    // The index may have outlived a longer list; out of range it counts as no part.
    return at >= 0 && at < parts.size() ? parts.at(at).area : QRect();
}

} // namespace tk
