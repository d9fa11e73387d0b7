#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace tk {

// One thing drawn on a picture, as the picture's "accessibleParts" property lists it
// ("left,top,width,height name"), in the picture's own pixels.
struct PicturePart
{
    QRect area;
    QString name;
};

QList<PicturePart> picturePartsOf(const QWidget *picture);

// Which of them the keyboard is on: -1 for the whole picture. Setting it repaints the picture.
int currentPartIndex(const QWidget *picture);
void setCurrentPartIndex(QWidget *picture, int index);

// The area of the one the keyboard is on; an empty rectangle for the whole picture.
QRect currentPartOf(const QWidget *picture);

} // namespace tk
