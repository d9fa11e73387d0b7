#include "dialogs/options_symbol.h"

#include "toolkit/styles/type.h"
#include "toolkit/util/qtdetails.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace dialogs {

namespace {

constexpr char32_t kCode = 0xD5;
// Qt reaches a symbol font's characters below 0x100 through the private-use block.
constexpr char32_t kSymbolCode = 0xF000 + kCode;

// The symbol's cell, sized like a 24-pixel glyph in the 31×25 button.
constexpr int kWidth = 19;
constexpr int kHeight = 17;

// Three stacked server cabinets, each with its light on the left and two slots on the right:
// the saved servers that the button lists.
QImage serverListImage(const QColor &ink)
{
    QImage pm(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int i = 0; i < 3; ++i) {
        const QRect unit(1, 1 + i * 5, kWidth - 2, 5);
        p.fillRect(QRect(unit.left(), unit.top(), unit.width(), 1), ink);
        p.fillRect(QRect(unit.left(), unit.top(), 1, unit.height()), ink);
        p.fillRect(QRect(unit.right(), unit.top(), 1, unit.height()), ink);
        p.fillRect(QRect(unit.left() + 2, unit.top() + 2, 2, 2), ink);
        p.fillRect(QRect(unit.left() + 8, unit.top() + 2, 6, 1), ink);
    }
    // The last cabinet's floor.
    p.fillRect(QRect(1, 1 + 3 * 5, kWidth - 2, 1), ink);
    return pm;
}

// The symbol for any density: drawn once in pixels, each pixel taking the device pixels nearest
// to it (no smoothing, no colour the symbol lacks), for as many device pixels as are asked.
class ServerListIcon : public QIconEngine
{
public:
    explicit ServerListIcon(const QImage &image)
        : m_image(image)
    {}

    QIconEngine *clone() const override { return new ServerListIcon(m_image); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(rect, m_image);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        QPixmap pm = QPixmap::fromImage(
            m_image.scaled(tk::qtdetails::iconRequestInDevicePixels(size, scale),
                           Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

private:
    QImage m_image;
};

} // namespace

void setServerListCaption(QAbstractButton *button)
{
    const QString family = tk::webdingsFamily();
    if (!family.isEmpty()) {
        QFont font(family);
        font.setPixelSize(24);
        // A font that is not really Webdings would answer for its own glyphs.
        if (QFontInfo(font).family() == family) {
            const QFontMetrics metrics(font);
            const char32_t code = metrics.inFontUcs4(kCode) ? kCode
                : metrics.inFontUcs4(kSymbolCode)           ? kSymbolCode
                                                            : 0;
            if (code) {
                button->setFont(font);
                button->setText(QString::fromUcs4(&code, 1));
                return;
            }
        }
    }
    const QPalette pal = button->palette();
    button->setIcon(QIcon(new ServerListIcon(serverListImage(pal.color(QPalette::WindowText)))));
    button->setIconSize(QSize(kWidth, kHeight));
}

} // namespace dialogs
